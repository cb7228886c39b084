#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/TexturePages.h"

namespace {

using namespace engine;

// A picture whose every pixel says where it is (x, y in red and green), alpha 255.
std::unique_ptr<Texture2D> Numbered(int w, int h) {
    auto t = std::make_unique<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &t->pixels()[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return t;
}

// The page's pixel that texture point `uv` of the picture lands on.
const std::uint8_t* PagePixel(const TexturePages::Place& place, float u, float v) {
    float pu = u * place.scale.x + place.offset.x;
    float pv = v * place.scale.y + place.offset.y;
    auto x = static_cast<int>(std::floor(pu * TexturePages::kPageSize));
    auto y = static_cast<int>(std::floor(pv * TexturePages::kPageSize));
    return &place.page->pixels()[static_cast<std::size_t>((y * TexturePages::kPageSize + x) * 4)];
}

TEST(TexturePagesTest, APictureLandsInAPageFramedByItsOwnEdges) {
    TexturePages pages;
    auto a = Numbered(40, 24);
    auto b = Numbered(16, 16);
    TexturePages::Place pa, pb;
    ASSERT_TRUE(pages.Find(*a, &pa));
    ASSERT_TRUE(pages.Find(*b, &pb));
    EXPECT_EQ(pa.page, pb.page);
    EXPECT_EQ(pages.pageCount(), 1);
    // Pixel centres read back the picture's own pixels.
    for (auto [x, y] : {std::pair{0, 0}, {39, 23}, {17, 5}}) {
        const std::uint8_t* p = PagePixel(pa, (x + 0.5f) / 40.0f, (y + 0.5f) / 24.0f);
        EXPECT_EQ(p[0], x);
        EXPECT_EQ(p[1], y);
        EXPECT_EQ(p[2], 7);
    }
    // Just outside the picture the page repeats its edge (as clamping would), and a corner
    // its corner; no neighbour is ever read there.
    const float px = 1.0f / 40.0f, py = 1.0f / 24.0f;
    const std::uint8_t* left = PagePixel(pa, -3.5f * px, 10.5f * py);
    EXPECT_EQ(left[0], 0);
    EXPECT_EQ(left[1], 10);
    const std::uint8_t* corner = PagePixel(pa, 1.0f + 2.5f * px, 1.0f + 6.5f * py);
    EXPECT_EQ(corner[0], 39);
    EXPECT_EQ(corner[1], 23);
    // Pictures start on whole multiples of the frame's width.
    EXPECT_EQ(static_cast<int>(std::lround(pa.offset.x * TexturePages::kPageSize)) %
                  TexturePages::kPadding,
              0);
    EXPECT_EQ(static_cast<int>(std::lround(pb.offset.x * TexturePages::kPageSize)) %
                  TexturePages::kPadding,
              0);
}

TEST(TexturePagesTest, OnlySmallClampedFilteredColourPicturesAreTaken) {
    TexturePages pages;
    TexturePages::Place place;
    auto large = Numbered(TexturePages::kLargestSide + 1, 8);
    auto tiled = Numbered(8, 8);
    tiled->wrapMode = TextureWrapMode::Repeat;
    auto sharp = Numbered(8, 8);
    sharp->filterMode = FilterMode::Point;
    Texture2D glyphs(8, 8, TextureFormat::Alpha8);
    EXPECT_FALSE(pages.Find(*large, &place));
    EXPECT_FALSE(pages.Find(*tiled, &place));
    EXPECT_FALSE(pages.Find(*sharp, &place));
    EXPECT_FALSE(pages.Find(glyphs, &place));
    EXPECT_TRUE(pages.Find(*Numbered(TexturePages::kLargestSide, 8), &place));
}

TEST(TexturePagesTest, ChangedPixelsAreCopiedAgainAndThePageMarkedChanged) {
    TexturePages pages;
    auto t = Numbered(8, 8);
    TexturePages::Place place;
    ASSERT_TRUE(pages.Find(*t, &place));
    std::uint64_t version = place.page->version();
    ASSERT_TRUE(pages.Find(*t, &place));
    EXPECT_EQ(place.page->version(), version);  // unchanged: nothing copied
    t->SetPixel(3, 4, Color(1, 0, 0, 1));
    t->Apply();
    TexturePages::Place again;
    ASSERT_TRUE(pages.Find(*t, &again));
    EXPECT_EQ(again.offset, place.offset);
    EXPECT_GT(again.page->version(), version);
    EXPECT_EQ(PagePixel(again, 3.5f / 8, 4.5f / 8)[2], 0);
}

TEST(TexturePagesTest, FullPagesMakeRoomOnceTheirPicturesAreGone) {
    TexturePages pages;
    std::vector<std::unique_ptr<Texture2D>> pictures;
    TexturePages::Place place;
    // Pictures of the largest size until no page has room.
    for (;;) {
        pictures.push_back(Numbered(TexturePages::kLargestSide, TexturePages::kLargestSide));
        if (!pages.Find(*pictures.back(), &place))
            break;
    }
    EXPECT_EQ(pages.pageCount(), TexturePages::kMaxPages);
    auto late = Numbered(TexturePages::kLargestSide, TexturePages::kLargestSide);
    EXPECT_FALSE(pages.Find(*late, &place));
    pages.BeginFrame();  // every picture still there: nothing moves
    EXPECT_FALSE(pages.Find(*late, &place));

    pictures.clear();
    pages.BeginFrame();  // now they are gone: the pages are packed again
    ASSERT_TRUE(pages.Find(*late, &place));
    const float side = TexturePages::kLargestSide;
    EXPECT_EQ(PagePixel(place, 10.5f / side, 20.5f / side)[1], 20);
}

}  // namespace

/*
 * Packs small textures into shared page textures and tells callers where each one landed. Find
 * looks a texture up in entries_, and for a new or changed one reserves room through Allocate and
 * fills it through Copy before working out the scale and offset. Room is handed out on shelves and
 * is not given back piece by piece: once Allocate has failed it sets full_, and the next
 * BeginFrame that finds a dead texture in a page empties everything.
 */
#include "engine/render/TexturePages.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

namespace {

// Whole-number division drops the remainder, so adding step - 1 first rounds up: 66 with step 8
// gives 73 / 8 * 8 = 72, while 72 stays 72.
int RoundUp(int v, int step) {
    return (v + step - 1) / step * step;
}

}  // namespace

TexturePages::TexturePages() = default;
TexturePages::~TexturePages() = default;

void TexturePages::BeginFrame() {
    // Until an allocation has failed there is still room, so dead pictures cost nothing worth a
    // repack.
    if (!full_)
        return;
    // Repacking gains nothing while every placed picture is still alive, so the pages are left
    // alone. Entries without a page take no room and are skipped.
    bool anyDead = false;
    for (const auto& [id, entry] : entries_)
        anyDead = anyDead || (entry.page >= 0 && !entry.life->alive);
    if (!anyDead)
        return;
    full_ = false;
    // Packed again as the pictures are used; the pages keep their textures (and GPU copies).
    entries_.clear();
    // Clearing the pixels as well as the shelf positions keeps remains of old pictures out of gaps
    // that the new packing leaves.
    for (Page& page : pages_) {
        page.shelfY = page.shelfHeight = page.cursorX = 0;
        page.texture->Fill(Color::clear());
        page.texture->Apply();
    }
}

bool TexturePages::Allocate(int width, int height, Entry& entry) {
    // The frame is counted on both sides: a picture 50 wide needs 50 + 16 = 66, rounded to 72.
    // Since each reserved size is a multiple of kPadding, the cursor and shelves stay on multiples
    // too.
    const int w = RoundUp(width + 2 * kPadding, kPadding);
    const int h = RoundUp(height + 2 * kPadding, kPadding);
    // The index may equal pages_.size() once, which is the turn that adds a page; kMaxPages bounds
    // it.
    for (std::size_t i = 0; i <= pages_.size() && i < static_cast<std::size_t>(kMaxPages); ++i) {
        if (i == pages_.size()) {
            Page page;
            page.texture = std::make_unique<Texture2D>(kPageSize, kPageSize);
            page.texture->SetName("TexturePage" + std::to_string(i));
            page.texture->Fill(Color::clear());
            pages_.push_back(std::move(page));
        }
        Page& page = pages_[i];
        // A 256 picture reserves 272, so three fill a shelf to 816 and a fourth, reaching 1088,
        // moves up.
        if (page.cursorX + w > kPageSize) {  // the shelf is full: open the next one above it
            page.shelfY += page.shelfHeight;
            page.shelfHeight = 0;
            page.cursorX = 0;
        }
        if (page.shelfY + h > kPageSize)
            continue;
        entry.page = static_cast<int>(i);
        entry.x = page.cursorX + kPadding;
        entry.y = page.shelfY + kPadding;
        entry.width = width;
        entry.height = height;
        page.cursorX += w;
        page.shelfHeight = std::max(page.shelfHeight, h);
        return true;
    }
    full_ = true;
    return false;
}

void TexturePages::Copy(const Texture2D& texture, const Entry& entry) {
    Texture2D& page = *pages_[static_cast<std::size_t>(entry.page)].texture;
    const std::uint8_t* src = texture.pixels().data();
    std::uint8_t* dst = page.pixels().data();
    const int w = entry.width, h = entry.height;
    // Every pixel of the framed area takes the nearest pixel of the picture: inside, itself;
    // in the frame, the edge's.
    for (int y = -kPadding; y < h + kPadding; ++y) {
        int sy = std::clamp(y, 0, h - 1);
        const std::uint8_t* srcRow =
            src + static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) * 4;
        std::uint8_t* dstRow = dst + (static_cast<std::size_t>(entry.y + y) * kPageSize +
                                      static_cast<std::size_t>(entry.x)) *
                                         4;
        for (int x = -kPadding; x < 0; ++x)
            std::memcpy(dstRow + x * 4, srcRow, 4);
        std::memcpy(dstRow, srcRow, static_cast<std::size_t>(w) * 4);
        for (int x = w; x < w + kPadding; ++x)
            std::memcpy(dstRow + x * 4, srcRow + (w - 1) * 4, 4);
    }
    page.Apply();
}

bool TexturePages::Find(const Texture2D& texture, Place* out) {
    // A refused picture keeps its entry with page -1, so later calls with the same life and
    // version return false without checking it again.
    auto [it, added] = entries_.try_emplace(texture.GetInstanceID());
    Entry& entry = it->second;
    if (!added && entry.life == texture.life() && entry.version == texture.version()) {
        if (entry.page < 0)
            return false;
    } else {
        // Changed pixels of an unchanged size are copied over the old place, so geometry already
        // pointing there stays right. A new size needs a new place, and the old one stays occupied
        // until a repack.
        bool sameSize = !added && entry.life == texture.life() && entry.page >= 0 &&
                        entry.width == texture.width() && entry.height == texture.height();
        entry.life = texture.life();
        entry.version = texture.version();
        if (!sameSize) {
            entry.page = -1;
            bool taken = texture.format() == TextureFormat::RGBA32 &&
                         texture.filterMode == FilterMode::Bilinear &&
                         texture.wrapMode == TextureWrapMode::Clamp && texture.width() > 0 &&
                         texture.height() > 0 && texture.width() <= kLargestSide &&
                         texture.height() <= kLargestSide &&
                         texture.pixels().size() == static_cast<std::size_t>(texture.width()) *
                                                        static_cast<std::size_t>(texture.height()) *
                                                        4;
            if (!taken || !Allocate(texture.width(), texture.height(), entry))
                return false;
        }
        Copy(texture, entry);
    }
    // A picture 64 wide at x = 8 gets scale 64 / 1024 = 0.0625 and offset 8 / 1024 = 0.0078125.
    const float size = static_cast<float>(kPageSize);
    // The page texture is held by a unique_ptr, so this pointer stays valid when pages_ grows.
    out->page = pages_[static_cast<std::size_t>(entry.page)].texture.get();
    out->scale = {static_cast<float>(entry.width) / size, static_cast<float>(entry.height) / size};
    out->offset = {static_cast<float>(entry.x) / size, static_cast<float>(entry.y) / size};
    return true;
}

}  // namespace engine

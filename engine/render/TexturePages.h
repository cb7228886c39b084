#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Small pictures copied side by side into a few shared pages, so that geometry drawn with any
// of them goes out in one draw call: the interface's icons, panels and buttons become one batch
// between clip changes. A picture is copied on first use and again when its pixels change; each
// is framed by copies of its own edge pixels so that filtering (and the GPU's smaller mip levels)
// at its border reads what clamping at the edge of its own texture would. Only bilinear, clamped
// RGBA pictures up to kLargestSide on a side are taken; others are drawn from their own texture.
class TexturePages {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kLargestSide = 256;
    static constexpr int kMaxPages = 2;
    // Edge copies around each picture; pictures start on multiples of it, so that the first
    // smaller mip levels of a picture average the same pixels as those of its own texture.
    static constexpr int kPadding = 8;

    // Where a picture's texture coordinates land in its page: page uv = uv * scale + offset.
    struct Place {
        const Texture2D* page = nullptr;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };

    TexturePages();
    ~TexturePages();
    TexturePages(const TexturePages&) = delete;
    TexturePages& operator=(const TexturePages&) = delete;

    // The page holding `texture`, packing it now if it is not there yet; false when it is not
    // taken (too large, tiled, point-filtered, one channel) or the pages are full.
    bool Find(const Texture2D& texture, Place* out);
    // Before a frame's first Find: when the pages filled up and some of their pictures' textures
    // are gone, they are packed again from scratch (never in the middle of a frame, whose earlier
    // geometry already points into them).
    void BeginFrame();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Texture2D* page(int i) const { return pages_[static_cast<std::size_t>(i)].texture.get(); }

private:
    struct Entry {
        std::shared_ptr<const ObjectLife> life;
        std::uint64_t version = 0;
        int page = -1;  // -1: not taken
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Page {
        std::unique_ptr<Texture2D> texture;
        int shelfY = 0;       // bottom of the open shelf
        int shelfHeight = 0;  // its height so far
        int cursorX = 0;      // where the next picture goes on it
    };

    bool Allocate(int width, int height, Entry& entry);
    void Copy(const Texture2D& texture, const Entry& entry);

    std::vector<Page> pages_;
    std::unordered_map<int, Entry> entries_;
    bool full_ = false;
};

}  // namespace engine

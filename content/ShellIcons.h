#pragma once

namespace engine {
class Sprite;
}

namespace content {

// White icons of the interface shell (tint them with the image colour), drawn once per run from
// small shape tables and kept as assets.
enum class ShellIcon {
    Gear,
    Speaker,
    Note,
    Vibrate,
    Close,
    Star,
    ArrowUp,  // upgrade
    Bolt,     // speed
    Stretch,  // length: a two-headed arrow
    Exclaim,  // warning
    Play,     // advertisement
    Coins,    // income
    Moon,     // time away
    TrianglePiece,
    Bin,
};

engine::Sprite* GetShellIcon(ShellIcon icon);

}  // namespace content

#pragma once

namespace content {

// The screen-space shell around the farm. Named places that other parts of the game fill:
//   "Canvas/ShopPanel"     the shop's strip of slots and tools, above the banner strip
//   "Canvas/UpgradePanel"  the mill upgrades, in the same place, shown instead of the shop
//   "Canvas/TopBar"        level, money, settings
//   "Canvas/BannerArea"    the strip kept free for the advertising banner
// and, on a canvas of their own over everything, the toast and the settings panel.
void BuildShellCanvas();

}  // namespace content

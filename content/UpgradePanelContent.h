#pragma once

namespace content::UpgradePanelContent {

// The mill upgrades as the player sees them: the upgrade panel's two cards ("LENGTH" and
// "SPEED", each with its level, its price and the advertisement mark) in the place of the plant
// panel, and the entry that opens and closes the panel, resting above the shop with the warning
// icon that wobbles while an upgrade is affordable. Builds into "Canvas/UpgradePanel" and beside
// "Canvas/ShopPanel", so it runs after the shell canvas.
void Build();

}  // namespace content::UpgradePanelContent

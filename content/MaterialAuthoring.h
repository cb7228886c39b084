#pragma once

#include "game/framework/MaterialManager.h"

namespace content {

// Paints every material of the pieces and the grid: the piece in the shop, fitting, not
// fitting and faded, the grid cells in their three looks, and one tilled soil per plant kind.
void AuthorMaterials(Velmora::MaterialManager& materials);

}  // namespace content

#pragma once

#include "game/core/SpriteManager.h"

namespace content {

// Paints the interface's pictures: each plant kind's icon from its ripe model, and the trash
// bin open and closed.
void AuthorSprites(Velmora::SpriteManager& sprites);

}  // namespace content

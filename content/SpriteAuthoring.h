#pragma once

#include "game/framework/SpriteManager.h"

namespace content {

// Paints the interface's pictures: each plant kind's icon from its ripe crop (the part of the
// ripe plant that reads best at the size of a button), and the trash bin open and closed.
void AuthorSprites(Velmora::SpriteManager& sprites);

}  // namespace content

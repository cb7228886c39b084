#pragma once

namespace benchsupport {

// Writes over a block of memory larger than the processor's caches, so that what a frame reads
// next comes from main memory, as it does in a window where the graphics driver's threads and
// the display server run between the game's frames.
void EvictCaches();

}  // namespace benchsupport

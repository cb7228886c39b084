#pragma once

#include "engine/core/Color.h"
#include "game/core/GameEnums.h"

namespace content {

// The colours the content is painted with.
namespace Palette {

inline const engine::Color kSoil{0.60f, 0.40f, 0.25f};
inline const engine::Color kTilledSoil{0.50f, 0.32f, 0.20f};
inline const engine::Color kLeaf{0.36f, 0.72f, 0.28f};
inline const engine::Color kLeafDark{0.22f, 0.55f, 0.24f};
inline const engine::Color kSprout{0.55f, 0.85f, 0.33f};
inline const engine::Color kStem{0.42f, 0.66f, 0.26f};
inline const engine::Color kGrass{0.52f, 0.80f, 0.36f};

// The colour a plant kind is known by: its ripe crop.
engine::Color CropColor(tessel::PoolType plant);

}  // namespace Palette
}  // namespace content

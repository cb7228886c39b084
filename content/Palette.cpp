/*
 * Finds a plant kind's colour in the kinds' table, or white without a row.
 */
#include "content/Palette.h"

#include "content/PlantKinds.h"

namespace content::Palette {

engine::Color CropColor(tessel::PoolType plant) {
    const PlantKind* kind = FindPlantKind(plant);
    return kind != nullptr ? kind->colour : engine::Color::white();
}

}  // namespace content::Palette

/*
 * Looks up the colour of a plant's crop in a fixed table indexed by the plant's enum value.
 */
#include "content/Palette.h"

#include <array>

namespace content::Palette {

engine::Color CropColor(tessel::PoolType plant) {
    // The rows must follow the order of PoolType, counted from zero. A new kind needs its row at
    // the same position and a larger array size.
    static const std::array<engine::Color, 15> kCrops = {{
        {0.96f, 0.80f, 0.32f},  // Wheat
        {1.00f, 0.84f, 0.20f},  // Corn
        {0.92f, 0.22f, 0.18f},  // Tomato
        {1.00f, 0.52f, 0.12f},  // Carrot
        {0.96f, 0.30f, 0.52f},  // Tulip
        {1.00f, 0.55f, 0.10f},  // Pumpkin
        {1.00f, 0.80f, 0.10f},  // Sunflower
        {0.95f, 0.70f, 0.20f},  // PineApple
        {0.62f, 0.45f, 0.90f},  // Lavender
        {0.45f, 0.22f, 0.58f},  // EggPlant
        {0.86f, 0.16f, 0.38f},  // Raspberry
        {0.98f, 0.30f, 0.62f},  // DragonFruit
        {0.95f, 0.18f, 0.22f},  // Strawberry
        {0.58f, 0.84f, 0.42f},  // Cabbage
        {0.25f, 0.62f, 0.25f},  // WaterMelon
    }};
    // As an unsigned index a negative value turns huge, so the one comparison below catches both
    // ends and gives white.
    auto index = static_cast<std::size_t>(plant);
    return index < kCrops.size() ? kCrops[index] : engine::Color::white();
}

}  // namespace content::Palette

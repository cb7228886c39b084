/*
 * Creates the materials for field pieces and grid cells and stores them in the material manager.
 * Each goes through one helper that makes a lit material, gives it to the manager to own and
 * returns a plain pointer for the manager's fields. The soil materials are built in a loop over
 * the plant kinds, each tinted towards its crop's colour.
 */
#include "content/MaterialAuthoring.h"

#include <memory>
#include <string>

#include "content/Palette.h"

namespace content {

namespace {

using engine::Color;
using engine::Material;

// Black emission means no glow, and the emission property is then left unset. The returned pointer
// does not own the material; the manager does.
Material* Make(Velmora::MaterialManager& materials, const std::string& name, Color color,
               Color emission = Color::black(),
               engine::BlendMode blend = engine::BlendMode::Opaque) {
    auto material = std::make_unique<Material>(name, engine::Shading::Lit, blend);
    material->SetColor(color);
    if (emission != Color::black())
        material->SetColor("_EmissionColor", emission);
    return materials.Own(std::move(material));
}

// Moves from a to b by the share t: 0.5 and 1.0 with t = 0.10 give 0.55. The result is opaque
// whatever the alpha of the inputs.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

void AuthorMaterials(Velmora::MaterialManager& materials) {
    materials.defaultFieldMat = Make(materials, "DefaultFieldMat", Palette::kSoil);
    // The fit colours glow a little so that they stand out from grass, sand, sea and soil alike.
    materials.fieldFitMat =
        Make(materials, "FieldFitMat", {0.56f, 1.00f, 0.46f}, {0.20f, 0.40f, 0.12f});
    materials.fieldAlertMat =
        Make(materials, "FieldAlertMat", {1.00f, 0.34f, 0.30f}, {0.34f, 0.05f, 0.04f});
    materials.fieldFadeMat = Make(materials, "FieldFadeMat", {0.72f, 0.62f, 0.54f, 0.55f},
                                  Color::black(), engine::BlendMode::Transparent);
    // Empty cells are pale tiles on the lawn of an opened area, grey while a piece is dragged.
    materials.gridNormalMaterial = Make(materials, "GridNormalMaterial", {0.95f, 0.91f, 0.74f});
    materials.gridGreyMaterial = Make(materials, "GridGreyMaterial", {0.66f, 0.68f, 0.70f});
    materials.gridTutorialMaterial =
        Make(materials, "GridTutorialMaterial", {1.00f, 0.86f, 0.36f}, {0.28f, 0.20f, 0.02f});
    // Emptied first, so authoring again does not list a plant twice.
    materials.fieldMats.clear();
    // The cast needs the enum's values to run from 0 without gaps.
    for (int i = 0; i < tessel::EnumCount<tessel::PoolType>(); ++i) {
        auto plant = static_cast<tessel::PoolType>(i);
        Color soil = Mix(Palette::kTilledSoil, Palette::CropColor(plant), 0.10f);
        std::string name = "FieldMat " + std::string(tessel::EnumName(plant));
        materials.fieldMats.push_back({plant, Make(materials, name, soil)});
    }
}

}  // namespace content

/*
 * Finds templates in the catalogue by shape or plant kind and instantiates them under a given
 * parent. Requests for pieces share one lookup, FindField; a turned piece is first mapped to its
 * successor by RotatedShape and then made like an ordinary one. A shape without an entry yields
 * nullptr, whereas a plant without an entry and a missing mill template trip an assertion. The
 * Make functions and DestroyMade do the object handling for the header's templated functions,
 * which only add the component lookup.
 */
#include "game/framework/PrefabManager.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Velmora {

using tessel::FieldShape;

namespace {

// A family of shapes in turning order, by value range.
struct ShapeFamily {
    FieldShape first;
    FieldShape last;
};

// The enumerators of a family must have consecutive values from first to last, because
// RotatedShape steps through them by number. Dot and DotR are absent since that function swaps
// them directly.
constexpr ShapeFamily kFamilies[] = {
    {FieldShape::Hexa, FieldShape::Hexa}, {FieldShape::I0, FieldShape::I2},
    {FieldShape::IR0, FieldShape::IR2},   {FieldShape::L0, FieldShape::L5},
    {FieldShape::LR0, FieldShape::LR5},   {FieldShape::T0, FieldShape::T5},
    {FieldShape::Z0, FieldShape::Z2},     {FieldShape::ZR0, FieldShape::ZR2},
};

}  // namespace

FieldShape PrefabManager::RotatedShape(FieldShape shape) {
    if (shape == FieldShape::Dot)
        return FieldShape::DotR;
    if (shape == FieldShape::DotR)
        return FieldShape::Dot;
    int value = static_cast<int>(shape);
    for (const ShapeFamily& family : kFamilies) {
        int first = static_cast<int>(family.first);
        int last = static_cast<int>(family.last);
        // Wraps at the end of the family, so L5 goes back to L0. Hexa is a family of one and
        // therefore turns into itself.
        if (value >= first && value <= last)
            return static_cast<FieldShape>(value == last ? first : value + 1);
    }
    // Reached by None and by any value outside the families.
    return FieldShape::None;
}

const std::vector<tessel::FootprintTri>* PrefabManager::GetFootprint(FieldShape shape) const {
    const tessel::FieldPrefab* entry = FindField(shape);
    return entry != nullptr ? &entry->footprint : nullptr;
}

const tessel::FieldPrefab* PrefabManager::FindField(FieldShape shape) const {
    // The first matching entry wins. The result points into fieldPrefabs, as does the footprint
    // taken from it, so neither may be kept across a change to that vector.
    for (const tessel::FieldPrefab& entry : fieldPrefabs) {
        if (entry.fieldShape == shape)
            return &entry;
    }
    return nullptr;
}

engine::GameObject* PrefabManager::GetField(FieldShape shape, engine::Transform* parent) const {
    const tessel::FieldPrefab* entry = FindField(shape);
    if (entry == nullptr)
        return nullptr;
    return engine::Instantiate(entry->fieldPrefab, parent);
}

engine::GameObject* PrefabManager::GetRotatedField(FieldShape shape,
                                                   engine::Transform* parent) const {
    FieldShape next = RotatedShape(shape);
    // Stops before the lookup, so a catalogue entry filed under None is never used for a turned
    // piece.
    if (next == FieldShape::None)
        return nullptr;
    return GetField(next, parent);
}

std::vector<engine::GameObject*> PrefabManager::GetPlantPhases(tessel::PoolType plant,
                                                               engine::Transform* parent) const {
    std::vector<engine::GameObject*> phases;
    for (const tessel::PlantPhasePrefabs& entry : plants) {
        if (entry.plantType != plant)
            continue;
        phases.reserve(entry.phases.size());
        for (const std::string& phase : entry.phases) {
            engine::GameObject* created = engine::Instantiate(phase, parent);
            if (created != nullptr)
                created->transform()->SetLocalPosition(engine::Vector3::zero());
            // A look that could not be made stays in the list as nullptr, which keeps index and
            // growth phase in step; callers have to expect such gaps.
            phases.push_back(created);
        }
        // Only the first entry for the plant counts. An entry without phases returns an empty list
        // here and does not reach the assertion below.
        return phases;
    }
    ENGINE_ASSERT(false, "no growth looks for plant " + std::string(tessel::EnumName(plant)));
    return phases;
}

engine::GameObject* PrefabManager::MakeFieldBuyButton(engine::Transform* parent) const {
    if (fieldButButtonPrefab.empty())
        return nullptr;
    return engine::Instantiate(fieldButButtonPrefab, parent);
}

engine::GameObject* PrefabManager::MakeFarmMil(engine::Transform* parent) const {
    engine::World& world = engine::World::Current();
    // Checked before instantiating because CreateFarmMil uses the returned object without testing
    // it.
    ENGINE_ASSERT(!farmMilPrefab.empty() && world.HasTemplate(farmMilPrefab),
                  "CreateFarmMil: there is no mill template");
    return world.Instantiate(farmMilPrefab, parent);
}

void PrefabManager::DestroyMade(engine::GameObject* made) {
    engine::Object::Destroy(made);
}

}  // namespace Velmora

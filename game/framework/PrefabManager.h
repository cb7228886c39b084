#pragma once

#include <string>
#include <vector>

#include "game/core/FieldPrefab.h"
#include "game/core/GameEnums.h"
#include "game/core/PlantPhasePrefabs.h"
#include "game/framework/ScriptableBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tessel {
class FieldBuyButton;
class MillController;
struct Island;
}  // namespace tessel

namespace Velmora {

// Manager asset: the catalogue of templates. Pieces by shape, the growth looks and collectable
// of every plant kind, the plant panel's button and the mill. Every operation makes new scene
// objects, owned by the caller.
class PrefabManager : public ScriptableBase {
public:
    std::vector<tessel::FieldPrefab> fieldPrefabs;
    std::vector<tessel::PlantPhasePrefabs> plants;
    // Template names.
    std::string fieldButButtonPrefab;
    std::string farmMilPrefab;

    const std::vector<tessel::PlantPhasePrefabs>& Plants() const { return plants; }

    // A new piece of `shape` under `parent` (none: at the scene root); nullptr when the shape
    // has no template.
    engine::GameObject* GetField(tessel::FieldShape shape, engine::Transform* parent) const;
    // A new piece of the shape that follows `shape` when a piece is turned; nullptr for None.
    engine::GameObject* GetRotatedField(tessel::FieldShape shape, engine::Transform* parent) const;
    // One new object per growth look of `plant`, in growth order, each under `parent` at its
    // origin. Empty for a plant without an entry.
    std::vector<engine::GameObject*> GetPlantPhases(tessel::PoolType plant,
                                                    engine::Transform* parent) const;
    // The plant panel's button and the island's mill come with the shop and the mill.
    tessel::FieldBuyButton* GetFieldBuyButton(engine::Transform* parent) const;
    tessel::MillController* CreateFarmMil(engine::Transform* parent, tessel::Island* island) const;

    // The cells a piece of `shape` covers, anchor first; nullptr when the shape has no template.
    const std::vector<tessel::FootprintTri>* GetFootprint(tessel::FieldShape shape) const;

    // The shape a piece of `shape` turns into when tapped: the next of its family, None for
    // None.
    static tessel::FieldShape RotatedShape(tessel::FieldShape shape);

private:
    const tessel::FieldPrefab* FindField(tessel::FieldShape shape) const;
};

}  // namespace Velmora

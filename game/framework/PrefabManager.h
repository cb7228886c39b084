#pragma once

#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "game/core/FieldPrefab.h"
#include "game/core/GameEnums.h"
#include "game/core/PlantPhasePrefabs.h"
#include "game/framework/ScriptableBase.h"

namespace engine {
class Transform;
}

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
    // A new plant panel's button under `parent`; nullptr when there is no template or it has no
    // button. The button's class comes with the shop, which the catalogue builds on no more
    // than on the mill's: both are known where they are asked for.
    template <class Button = tessel::FieldBuyButton>
    Button* GetFieldBuyButton(engine::Transform* parent) const {
        engine::GameObject* created = MakeFieldBuyButton(parent);
        if (created == nullptr)
            return nullptr;
        auto* button = created->GetComponent<Button>();
        if (button == nullptr)
            DestroyMade(created);
        return button;
    }
    // The island's new mill under `parent`, given its island's record.
    template <class Mill = tessel::MillController>
    Mill* CreateFarmMil(engine::Transform* parent, tessel::Island* island) const {
        engine::GameObject* made = MakeFarmMil(parent);
        auto* mill = made->GetComponent<Mill>();
        ENGINE_ASSERT(mill != nullptr, "CreateFarmMil: the mill template has no mill");
        mill->Init(island);
        return mill;
    }

    // The cells a piece of `shape` covers, anchor first; nullptr when the shape has no template.
    const std::vector<tessel::FootprintTri>* GetFootprint(tessel::FieldShape shape) const;

    // The shape a piece of `shape` turns into when tapped: the next of its family, None for
    // None.
    static tessel::FieldShape RotatedShape(tessel::FieldShape shape);

private:
    const tessel::FieldPrefab* FindField(tessel::FieldShape shape) const;
    // The objects of the two templates above, before their components are looked for.
    engine::GameObject* MakeFieldBuyButton(engine::Transform* parent) const;
    engine::GameObject* MakeFarmMil(engine::Transform* parent) const;
    static void DestroyMade(engine::GameObject* made);
};

}  // namespace Velmora

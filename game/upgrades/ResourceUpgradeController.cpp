/*
 * Keeps a list of the field pieces placed on grids and rebuilds them with their grid's next plant
 * kind when the crop offer or the g key asks for it. AddLocatedField fills the list from
 * OnFieldLocated. UpgradeAllResources walks it in order and hands each piece that is still located
 * to UpgradeField, which builds the replacement, updates the saved record and destroys the old
 * piece. The replacements then form the new list, so the next upgrade starts from them.
 */
#include "game/upgrades/ResourceUpgradeController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/ActionManager.h"
#include "game/farming/PlantController.h"
#include "game/fields/FieldController.h"
#include "game/framework/AudioManager.h"
#include "game/framework/Log.h"
#include "game/framework/PrefabManager.h"
#include "game/framework/VelmoraManagers.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/Island.h"

namespace tessel {

namespace {

// Compared with a squared distance, so the tolerance is 1e-5 units: a gap of 0.000001 counts as
// the same cell, a gap of 0.001 does not.
constexpr float kSameCell = 1e-10f;

bool SameCell(engine::Vector2 a, engine::Vector2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy < kSameCell;
}

}  // namespace

void ResourceUpgradeController::Awake() {
    subscriptions_ +=
        ActionManager::OnFieldLocated.Subscribe<&ResourceUpgradeController::AddLocatedField>(this);
    subscriptions_ +=
        ActionManager::OnOfferRWActivated.Subscribe<&ResourceUpgradeController::OnOfferRWActivated>(
            this);
}

void ResourceUpgradeController::Update() {
    if (engine::Input::GetKeyDown("g"))
        UpgradeAllResources();
}

void ResourceUpgradeController::AddLocatedField(FieldController* field) {
    if (field == nullptr)
        return;
    // A piece may be reported more than once; a second entry for it would have it upgraded twice
    // in one pass.
    bool known = std::any_of(
        locatedFields.begin(), locatedFields.end(),
        [field](const engine::Ref<FieldController>& ref) { return ref.get() == field; });
    if (!known)
        locatedFields.emplace_back(field);
}

void ResourceUpgradeController::OnOfferRWActivated(OfferType offer) {
    if (offer == OfferType::UpgradeCropsOffer)
        UpgradeAllResources();
}

void ResourceUpgradeController::UpgradeAllResources() {
    std::vector<engine::Ref<FieldController>> pieces;
    // The loop runs over a local list, so a field located meanwhile is appended to the emptied
    // member and cannot invalidate the iteration.
    pieces.swap(locatedFields);
    std::vector<engine::Ref<FieldController>> upgraded;
    for (const engine::Ref<FieldController>& ref : pieces) {
        FieldController* old = ref.get();
        // Dug out since it was placed: gone, or shrinking away off the grid.
        if (old == nullptr || !old->IsLocated())
            continue;
        if (FieldController* replacement = UpgradeField(old))
            upgraded.emplace_back(replacement);
    }
    // The new plants grow in where the old ones stood; the sound says the whole farm changed.
    if (!upgraded.empty())
        Velmora::AudioManager::Play(AudioType::AreaOpened);
    // Pieces placed while the upgrade ran (none today) stay after the upgraded ones.
    upgraded.insert(upgraded.end(), locatedFields.begin(), locatedFields.end());
    locatedFields.swap(upgraded);
}

FieldController* ResourceUpgradeController::UpgradeField(FieldController* old) {
    PlayGridController* grid = old->ActiveGridController();
    if (prefabManager == nullptr) {
        if (Velmora::VelmoraManagers* managers = Velmora::VelmoraManagers::Instance())
            prefabManager = managers->PrefabManager();
    }
    if (grid == nullptr || prefabManager == nullptr)
        return nullptr;
    PoolType oldPlant = old->PlantType();
    PoolType nextPlant = grid->GetNextPlantType(oldPlant);

    engine::GameObject* piece = prefabManager->GetField(old->Shape(), nullptr);
    auto* field = piece != nullptr ? piece->GetComponent<FieldController>() : nullptr;
    if (field == nullptr) {
        // A prefab without a FieldController is useless here and would otherwise stay in the scene
        // as a stray object.
        if (piece != nullptr)
            Destroy(piece);
        return nullptr;
    }
    engine::Transform* oldTransform = old->transform();
    piece->transform()->SetParent(oldTransform->parent());
    piece->transform()->SetPosition(oldTransform->position());
    piece->transform()->SetRotation(oldTransform->rotation());

    // One state per plant, in plant order. A missing plant still adds an entry (Seed), so the
    // states after it keep their index.
    std::vector<GrowthState> states;
    for (const PlantController* plant : old->Plants())
        states.push_back(plant != nullptr ? plant->CurrentState() : GrowthState::Seed);
    field->Init(nullptr, nextPlant, grid, old->LocatedCellCoords(), states);

    Island* record = ActionManager::GetIslandData.Ask(grid->GetIslandType());
    if (record != nullptr) {
        // The record is looked up by cell and by the old plant kind, so this has to happen while
        // the old piece still exists and before the record's kind is overwritten.
        auto found =
            std::find_if(record->locatedFields.begin(), record->locatedFields.end(),
                         [old, oldPlant](const FieldData& data) {
                             return SameCell(data.locatedCellCoords, old->LocatedCellCoords()) &&
                                    data.plantType == oldPlant;
                         });
        if (found != record->locatedFields.end()) {
            found->plantType = nextPlant;
        } else {
            Velmora::Log::WarningMessage("No saved record for an upgraded piece");
        }
    }
    // Raised after the record has its new kind, so listeners that read the island data find the
    // upgraded plant.
    ActionManager::OnDataUpdated.Raise();
    // The old piece goes last, because its transform, plants and cell coordinates are read in the
    // steps above.
    Destroy(old->gameObject());
    return field;
}

}  // namespace tessel

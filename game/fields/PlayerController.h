#pragma once

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/GameEnums.h"
#include "game/framework/Singleton.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace tessel {

class DigButtonController;
class FieldController;
class FieldDigController;
class GridCell;
class RemoteManager;

// The player's finger on the island. It carries a piece dragged out of a shop slot over the grid,
// snaps it onto the cell one row above the finger where it fits, and drops it when the finger
// lifts: placed, thrown into the bin or sent back to its slot. While the dig tool is out it
// carries the pickaxe instead and digs out the piece under it. It also answers whether a piece is
// held, whether a full-screen panel is open and the income multiplier of the moment.
class PlayerController : public Velmora::Singleton<PlayerController> {
public:
    // What the pointer rays can hit: the grid cells (and placed pieces while digging) and the
    // colliders of the shop, the bin and the dig button; never the "Default" layer.
    int rayLayer = 0;
    engine::Ref<engine::Camera> mainCam;
    // Where the last pointer ray hit.
    engine::Vector3 hitPoint;
    engine::Ref<FieldController> activeField;
    engine::Ref<DigButtonController> digController;
    RemoteManager* remoteManager = nullptr;
    // The cell the dragged piece is aimed at.
    engine::Ref<GridCell> lastHitCell;
    // The placed piece marked under the pickaxe.
    engine::Ref<FieldDigController> lastHitDigController;
    bool mouseUp = false;
    bool vibrated = false;
    bool digMode = false;
    bool alertedDiggingField = false;
    bool hasActiveUI = false;
    // How many modal panels are open now (see SetActiveUIPanel).
    int openPanels_ = 0;
    int incomeMultiplier = 1;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The piece the pointer carries from now on; none when it has been placed.
    void SetSelectedField(FieldController* field);
    void SetActiveUIPanel(bool active);
    void OnOfferRWActivated(OfferType type);
    void OnOfferRWCompleted(OfferType type);
    void CheckInterAD();
    // The object under the pointer (through `mainCam`, against `rayLayer`), or none.
    engine::GameObject* GetHitObject();
    // The placed piece straight below the pickaxe, or none.
    FieldDigController* GetDiggable() const;

    // Whether the dragged piece sits snapped where it fits (for the state dump).
    bool HeldFits() const { return heldFits_; }
    FieldController* ActiveField() const { return activeField.get(); }
    GridCell* LastHitCell() const { return lastHitCell.get(); }
    bool DigMode() const { return digMode; }

private:
    void PressStep();
    void HoldStep();
    void DigHoldStep();
    void DragHoldStep();
    void ReleaseStep();
    void DigReleaseStep();
    void DragReleaseStep();
    // The cell a piece dragged over `hitObject` would be dropped on.
    static GridCell* NominatedCell(engine::GameObject* hitObject);
    // Where the dragged piece goes for the pointer now: the cell one row above the finger when
    // the piece fits there, else the nearest cell within about a cell's width on screen where it
    // fits, keeping the anchor it is snapped to until another is clearly nearer. Nullptr when
    // nothing in reach fits; `preferred` is then the cell one row above the finger, if any.
    GridCell* ChooseAnchor(FieldController* field, engine::GameObject* hitObject,
                           GridCell*& preferred);
    // What the pointer's ray meets on the farm behind the shop's table and buttons.
    engine::GameObject* FarmObjectUnderPointer(engine::Vector3& point) const;
    // Where the pointer's ray crosses the ground plane at `height`.
    bool PointerOnPlane(float height, engine::Vector3& point) const;
    // Over the shop's table or the dig button, where a piece shrinks back to slot size.
    static bool IsOverShopTools(engine::GameObject* hitObject);

    void ActivateDigMode();
    void DeactivateDigMode();
    FieldController* GetSelectedField() { return activeField.get(); }
    bool HasActiveUIPanel() { return hasActiveUI; }
    int IncomeMultiplier() { return incomeMultiplier; }
    bool MouseHeld() { return mouseHeld_; }

    bool heldFits_ = false;
    // The carried piece has been let go and OnSelectedItemLeaved raised for it.
    bool leaveRaised_ = false;
    bool mouseHeld_ = false;
    // The anchor the piece is snapped to, and the one the last pulse was for.
    engine::Ref<GridCell> snappedCell_;
    engine::Ref<GridCell> pulsedCell_;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel

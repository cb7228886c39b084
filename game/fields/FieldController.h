#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameEnums.h"
#include "game/grid/ISavedPiece.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace Velmora {
class VelmoraManagers;
}

namespace tessel {

class FieldTri;
class GridCell;
class IFieldSlot;
class ITrashArea;
class PlantController;
class PlayGridController;
class PlayerController;

// A field piece: a group of triangles carrying one plant kind, made from the template of its
// shape. The template sets the shape and the one mesh of the piece; its triangles (`FieldTri`)
// and plant spots (`PlantController`) are children of the piece.
//
// A piece waits in its shop slot, is carried by the pointer while the player drags it, and is
// placed on the grid (its plants growing, its cells filled, its record saved) until it is dug out;
// one that is let go where it does not fit flies back to its slot.
class FieldController : public engine::Behaviour, public ISavedPiece {
public:
    // How high a dragged piece floats over the cell it is snapped to.
    static constexpr float kSnapLift = 0.1f;
    // The draw layer of a carried piece and its shadow: over the mill, the price tags and every
    // other piece.
    static constexpr int kCarriedDrawLayer = 1;

    FieldShape shape = FieldShape::Dot;
    // The one mesh of the piece; its material shows the piece's state.
    engine::Ref<engine::MeshRenderer> fieldMeshRenderer;
    // Where the piece sits inside its slot, and how it is turned there; it flies back there.
    engine::Vector3 defaultLocalPos;
    engine::Quaternion defaultLocalRot;
    // The soft shadow under a held piece (hidden otherwise).
    engine::Ref<engine::GameObject> fieldShadow;
    PoolType plantType = PoolType::Wheat;
    std::vector<FieldTri*> childTris;
    // Grid coordinates of the anchor cell once placed.
    engine::Vector2 locatedCellCoords;
    PlayerController* playerController = nullptr;
    Velmora::VelmoraManagers* managers = nullptr;
    // The slot that made the piece; none for a piece rebuilt from the saved game.
    IFieldSlot* connectedButtonController = nullptr;
    engine::Ref<PlayGridController> activeGridController;
    std::vector<PlantController*> plants;

    FieldShape Shape() const { return shape; }
    void SetShape(FieldShape value) { shape = value; }
    PoolType PlantType() const { return plantType; }
    void SetPlantType(PoolType value) { plantType = value; }
    PlayGridController* ActiveGridController() const { return activeGridController.get(); }
    engine::MeshRenderer* FieldMeshRenderer() const { return fieldMeshRenderer.get(); }
    engine::Vector2 LocatedCellCoords() const { return locatedCellCoords; }
    const std::vector<PlantController*>& Plants() const { return plants; }
    // The slot, while it lives and still counts the piece as its own.
    IFieldSlot* ConnectedSlot() const;
    // Placed on the grid (or rebuilt there from the saved game).
    bool IsLocated() const { return located_; }

    void Start() override;

    // Binds a fresh piece: to its slot (`slot`), or, without one, to the grid as a placed piece
    // whose plants start in `growthStates` (Seed for each plant the list does not cover).
    void Init(IFieldSlot* slot, PoolType plant, PlayGridController* grid,
              engine::Vector2 anchorCoords = {}, const std::vector<GrowthState>& growthStates = {});
    // A saved piece rebuilt on its island: Init without a slot, then OnFieldLocated.
    void Restore(PoolType plant, PlayGridController* grid, engine::Vector2 anchorCoords) override;
    // Places the dragged piece with its anchor on `cell`, or sends it back when it does not fit
    // there or the grid is not the active island's.
    void PlaceField(GridCell* cell, int layerMask);
    // Every triangle fits over the cell below it.
    bool CheckPlacable() const;
    // The cell straight below the piece's origin, or none.
    engine::GameObject* GetParent(int layerMask) const;
    void GetBackShop();
    void DestroyTrash(ITrashArea* trashArea);
    void DigField();
    void MakeDiggable();
    void SetLayerDiggable();
    void SetLayerDefault();
    void FadeOut();
    void FadeIn();
    void FadeColor(bool fade);
    void Alert(bool notSuitable, bool located = false, bool returnToDefault = true,
               bool fit = false);
    // The player has dragged the piece out of its slot: the pointer carries it from now on.
    void SetSelected();
    // The mesh's local scale becomes `scale`, keeping each axis's mirroring.
    void SetMeshScale(engine::Vector3 scale);
    // How a held piece looks: lifted off the ground (`raised`) with its shadow on the ground at
    // height `groundY` below it (`shadowShown`), or flat and without shadow. Lifted or with its
    // shadow, it is drawn on top of the farm.
    void ShowHeldLook(bool raised, bool shadowShown, float groundY);
    void ClearHeldLook();

    // The material shown now (for the state dump and tests).
    engine::Material* CurrentMaterial() const;

private:
    void SetMaterial(engine::Material* material);
    // The piece, its shadow and everything on it drawn over the farm, or among it again.
    void DrawOnTop(bool onTop);
    engine::Material* PlantMaterial() const;
    void GatherPlants();
    int PlantSellPrice() const;
    void ActivatePlants(const std::vector<GrowthState>& growthStates);
    void ListenToGrid(PlayGridController* grid);
    void StopListening(PlayGridController* grid);
    void ListenToDigging();
    void StopListeningToDigging();
    void SetMeshLayer(const char* layerName);
    int TweenId() const;

    void SetSlot(IFieldSlot* slot);
    void OnOtherFieldPlaced(FieldController* field);

    std::shared_ptr<const engine::ObjectLife> slotLife_;
    bool located_ = false;
    bool listeningToGrid_ = false;
    bool listeningToDigging_ = false;
    bool drawnOnTop_ = false;
    // Its grid's piece events and the dig tool's, while it stands on the grid.
    engine::Subscriptions gridEvents_;
    engine::Subscriptions digging_;
};

}  // namespace tessel

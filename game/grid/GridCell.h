#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/core/GameEnums.h"
#include "game/grid/IGridCell.h"
#include "game/grid/ITriangleCell.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Velmora {
class MaterialManager;
}

namespace tessel {

class FieldController;
class PlayGridController;

// One triangle of an island's grid. It is closed until its area opens; open, it is empty or
// covered by a piece. An open empty cell shows its triangle and greys it while a piece is
// dragged; a covered one is hidden and recorded in the island's saved filled cells.
class GridCell : public engine::Behaviour, public IGridCell, public ITriangleCell {
public:
    Velmora::MaterialManager* materialManager = nullptr;
    // Covered from the start (under the mill); never offered for pieces.
    bool startGrid = false;
    TriDirection direction = TriDirection::Up;
    // Whole numbers.
    engine::Vector2 coords;
    // The visible triangle, on a child object so that it can rise on its own.
    engine::Ref<engine::MeshRenderer> gridRenderer;
    float incomeMultiplier = 1.0f;
    bool isEmpty = true;
    bool isActive = false;
    PlayGridController* gridController = nullptr;

    engine::Vector2 Coords() const { return coords; }
    bool IsEmpty() const { return isEmpty; }
    void SetIsEmpty(bool empty) { isEmpty = empty; }
    TriDirection Direction() const { return direction; }
    bool IsActive() const { return isActive; }
    PlayGridController* GridController() const { return gridController; }
    // The rise of a just-bought cell is under way.
    bool IsRising() const { return rising_; }

    // Binds the cell to its island and area and reads whether the saved game covers it.
    void OnStart(PlayGridController* controller, float multiplier);
    // Opens the cell: at once when restored (`initial`), after a one-second rise when bought.
    void ActivateCell(bool initial);
    // Gives the cell its pointer collider, once.
    void ActivateCollider();

    GridCell* OnMouseOverGridCell() override;
    float GetIncomeMultiplier() override { return incomeMultiplier; }
    bool CheckSuitablity(TriDirection triDirection) override;

    void FillCell();
    void EmptyCell();
    void SetMaterial(engine::Material* material);

private:
    void OpenNow();
    void ShowTriangle(bool shown);
    void SubscribeLook();
    void UnsubscribeLook();
    void FadeColor(bool fade);
    void OnFieldStartedDragging();
    void OnFieldPlaced(FieldController* field);
    void OnFieldTrashed();
    void OnFieldGotBackShop();

    bool rising_ = false;
    // The grid's four piece events, followed while the cell is open and empty.
    std::array<engine::Subscription, 4> look_;
};

}  // namespace tessel

/*
 * Ties a piece's triangle to the grid cell beneath it by a downward ray. The fit test and the
 * filling or emptying share this lookup and store no cell, so each acts on whatever lies below at
 * that moment.
 */
#include "game/fields/FieldTri.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/framework/Log.h"
#include "game/grid/GridCell.h"

namespace tessel {

namespace {

// The ray starts this high above the triangle and reaches this far down.
constexpr float kRayLift = 10.0f;
// Counted from the lifted origin, so the ray ends 100 - 10 = 90 units below the triangle.
constexpr float kRayLength = 100.0f;

}  // namespace

GridCell* FieldTri::CellBelow(bool* hitSomething) const {
    engine::RaycastHit hit;
    engine::Vector3 origin = transform()->position() + engine::Vector3::up() * kRayLift;
    bool hitAny =
        engine::Physics::Raycast(origin, engine::Vector3::down(), hit, kRayLength, gridLayer);
    // Set before the early return, because a miss and a hit on an object without a GridCell both
    // give nullptr.
    if (hitSomething != nullptr)
        *hitSomething = hitAny;
    if (!hitAny)
        return nullptr;
    return hit.collider->gameObject()->GetComponent<GridCell>();
}

bool FieldTri::CheckSutability() const {
    GridCell* cell = CellBelow();
    return cell != nullptr && cell->CheckSuitablity(direction);
}

void FieldTri::PlaceTri(bool locate) const {
    bool hitSomething = false;
    GridCell* cell = CellBelow(&hitSomething);
    if (!hitSomething) {
        Velmora::Log::Message("There's something wrong");
        return;
    }
    if (cell == nullptr) {
        Velmora::Log::Message("GridCell nnull");
        return;
    }
    // Suitability is not tested here; CheckSutability is a separate call.
    if (locate) {
        cell->FillCell();
    } else {
        cell->EmptyCell();
    }
}

void FieldTri::ShowTriMesh(bool shown) const {
    if (transform()->childCount() > 0)
        transform()->GetChild(0)->gameObject()->SetActive(shown);
}

}  // namespace tessel

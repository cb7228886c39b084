/*
 * Checks the layout tools of HexagonArea on small scenes built by hand. One test sizes a trigger
 * volume, lets frames pass so that it collects the marked cells it touches, and then moves those
 * under a new group object. The other removes marked objects from the hierarchy below a volume. In
 * both, a GridID component is what makes an object a marked cell.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/grid/GridID.h"
#include "game/grid/HexagonArea.h"
#include "tests/support/TestWorld.h"

using namespace tessel;

namespace {

class LayoutToolsTest : public testing_support::WorldTest {
protected:
    engine::GameObject* MarkedCell(engine::Vector3 at, engine::Transform* parent = nullptr) {
        engine::GameObject* cell = engine::GameObject::Create("Cell", parent);
        cell->transform()->SetPosition(at);
        cell->AddComponent<GridID>();
        return cell;
    }
};

TEST_F(LayoutToolsTest, AnAreaVolumeGroupsTheMarkedCellsItTouches) {
    engine::GameObject* volume = engine::GameObject::Create("Volume");
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    volume->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* area = volume->AddComponent<HexagonArea>();
    area->radius = 2;
    area->SetRadius();
    // SetRadius turns the radius into a scale: 2 gives 7.5 along x and z. The cell at z = 3 counts
    // as inside, the one at x = 9 as outside.
    EXPECT_EQ(volume->transform()->localScale(), engine::Vector3(7.5f, 10.0f, 7.5f));

    engine::GameObject* inside[] = {MarkedCell({0, 0, 0}), MarkedCell({1, 0, 1}),
                                    MarkedCell({-2, 0, 3})};
    engine::GameObject* outside = MarkedCell({9, 0, 0});
    Frames(1);
    area->ActivateInteraction();
    // Touching cells are gathered while frames run, so the count is read only after these.
    Frames(3);
    ASSERT_EQ(area->interactedCells.size(), 3u);

    engine::GameObject* group = area->GroupCells();
    EXPECT_EQ(group->name(), "Area2");
    EXPECT_FALSE(group->activeSelf());
    for (engine::GameObject* cell : inside)
        EXPECT_EQ(cell->transform()->parent(), group->transform());
    EXPECT_EQ(outside->transform()->parent(), nullptr);
    // Grouping uses up the collected cells, so a later group starts from an empty list.
    EXPECT_TRUE(area->interactedCells.empty());
}

TEST_F(LayoutToolsTest, DeletingMarkersRemovesEveryMarkedObjectBelowTheVolume) {
    engine::GameObject* volume = engine::GameObject::Create("Volume");
    auto* area = volume->AddComponent<HexagonArea>();
    engine::GameObject* parent = MarkedCell({0, 0, 0}, volume->transform());
    // A marked cell under another marked cell, so the removal has to cope with a child whose
    // parent goes too.
    MarkedCell({1, 0, 0}, parent->transform());
    engine::GameObject* plain = engine::GameObject::Create("Plain", volume->transform());
    area->DeleteGridIDs();
    // No frame runs after the call, so the removal must already show in the child count.
    ASSERT_EQ(volume->transform()->childCount(), 1);
    EXPECT_EQ(volume->transform()->GetChild(0)->gameObject(), plain);
}

}  // namespace

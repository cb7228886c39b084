/*
 * Checks how a parent's position, rotation and scale carry over to its children, and what
 * reparenting keeps or changes. Each test builds a small hierarchy and reads it back at once, with
 * no frame stepped in between. Sibling order, Euler angle conversion and the active state taken
 * from a parent are covered too.
 */
#include <gtest/gtest.h>

#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::ExpectNear;

namespace {

class TransformTest : public testing_support::WorldTest {};

TEST_F(TransformTest, WorldQueriesFollowParentPlacement) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child", parent)->transform();
    // The offset of 1 along z is doubled by the scale, turned to +x and added to the parent's
    // position: (1 + 2, 2, 3).
    child->SetLocalPosition({0, 0, 1});

    // Turning 90 degrees about y points local +z at world +x.
    ExpectNear(child->position(), {3, 2, 3});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnlessAskedNotTo) {
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({10, 0, 0});
    a->SetRotation(Quaternion::Euler(0, 45, 0));
    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({1, 1, 1});

    b->SetParent(a);
    ExpectNear(b->position(), {1, 1, 1});
    // Detaching leaves b at (1, 1, 1) in the world. Joining again with false keeps those numbers
    // as local values, so this time b moves in the world.
    b->SetParent(nullptr);
    b->SetParent(a, false);
    ExpectNear(b->localPosition(), {1, 1, 1});
    EXPECT_EQ(a->GetChild(0), b);
    EXPECT_EQ(a->GetChild(1), nullptr);
    EXPECT_EQ(a->Find("b"), b);
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c0 = GameObject::Create("c0", p)->transform();
    Transform* c1 = GameObject::Create("c1", p)->transform();
    Transform* c2 = GameObject::Create("c2", p)->transform();
    c2->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c2);
    EXPECT_EQ(p->GetChild(1), c0);
    // Moving c2 to the front pushes c0 to 1 and c1 to 2.
    EXPECT_EQ(c1->GetSiblingIndex(), 2);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // Angles are written as they read back, between 0 and 360: a turn of -60 about x would return
    // as 300.
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(300, 45, 15)}) {
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e);
    }
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* thing = GameObject::Create("thing");
    thing->transform()->SetParent(off->transform());
    EXPECT_TRUE(thing->activeSelf());
    EXPECT_FALSE(thing->activeInHierarchy());
}

}  // namespace

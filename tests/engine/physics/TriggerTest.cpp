/*
 * Checks when trigger colliders report a meeting, by moving objects, running physics steps and
 * comparing what was heard. Objects made through the fixture's Object() carry a Listener that
 * writes into one shared log, and TakeLog() empties that log as it reads, so a check covers just
 * the steps since the last one. The usual order is to change a transform or collider, step the
 * world, then take the log. The mill test records laps in a map instead, through components that
 * point at storage owned by the test body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Writes "<own object> met <other object>" for every trigger event it hears.
class Listener : public Behaviour {
public:
    explicit Listener(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override {
        log_->push_back(gameObject()->name() + " met " + other.gameObject()->name());
    }

private:
    std::vector<std::string>* log_;
};

class TriggerTest : public testing_support::WorldTest {
protected:
    // The method shares its name with the engine's class. Object::DestroyImmediate in the tests
    // still means the class, because name lookup before :: skips functions.
    GameObject* Object(const std::string& name, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<Listener>(&log);
        return go;
    }
    // Runs physics steps (one per 0.02 s frame).
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world->Step(0.02f);
    }
    // Hands the entries over and leaves the log empty, so a later check for silence is not spoiled
    // by meetings already accounted for.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

TEST_F(TriggerTest, EnterOncePerOverlapBeginAndAgainAfterLeaving) {
    GameObject* wall = Object("wall", {0, 0, 0});
    // The wall fills x from -0.5 to 0.5 and y and z from -2 to 2; the positions below are chosen
    // against those faces.
    wall->AddComponent<BoxCollider>()->SetSize({1, 4, 4});
    GameObject* ball = Object("ball", {-3, 0, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    // Both sides hear of a meeting, the trigger and the plain collider alike. The log is sorted
    // before comparing, so the test does not depend on which side is told first.
    const std::vector<std::string> meeting = {"ball met wall", "wall met ball"};
    auto sortedLog = [&] {
        auto l = TakeLog();
        std::sort(l.begin(), l.end());
        return l;
    };

    Steps(3);
    EXPECT_TRUE(TakeLog().empty());
    // The centre is 0.1 from the wall's face at x -0.5, so the sphere reaches into the box
    // although its centre is still outside.
    ball->transform()->SetPosition({-0.6f, 0, 0});  // touching
    Steps(1);
    EXPECT_EQ(sortedLog(), meeting);
    ball->transform()->SetPosition({0.3f, 0, 0});  // still inside
    Steps(5);
    EXPECT_TRUE(TakeLog().empty());
    ball->transform()->SetPosition({3, 0, 0});  // apart
    // This step sees the two apart and ends the overlap. Without it the ball would go from one
    // place inside the wall to another, which counts as staying.
    Steps(1);
    ball->transform()->SetPosition({0, 1, 0});  // back in
    Steps(1);
    EXPECT_EQ(sortedLog(), meeting);

    // Switching a collider off and on again counts as a new meeting.
    sphere->SetEnabled(false);
    // A step has to run while the collider is off, so that the old overlap is over before the
    // collider comes back at the same place.
    Steps(1);
    sphere->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(sortedLog(), meeting);

    // Without a trigger on either side nothing is reported; a size change that creates the
    // overlap is.
    sphere->SetIsTrigger(false);
    ball->transform()->SetPosition({3, 0, 0});
    Steps(1);
    ball->transform()->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_TRUE(TakeLog().empty());
    ball->transform()->SetPosition({3, 0, 0});
    Steps(1);
    // Turning the trigger flag on while the ball stands at x 3, clear of the wall, must report
    // nothing by itself.
    sphere->SetIsTrigger(true);
    Steps(1);
    EXPECT_TRUE(TakeLog().empty());
    // Nothing moves here: a radius of 3 around x 3 reaches to x 0, past the wall's face at 0.5, so
    // the growth alone makes the overlap.
    sphere->SetRadius(3.0f);
    Steps(1);
    EXPECT_EQ(sortedLog(), meeting);
}

TEST_F(TriggerTest, OwnObjectIsIgnoredAndBodiesHearOfTheirChildren) {
    GameObject* body = Object("body", {0, 0, 0});
    // The body has no collider of its own; it hears of the rock because the trigger on its child
    // belongs to this Rigidbody.
    body->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* part = Object("part", {0, 0, 0});
    part->transform()->SetParent(body->transform());
    part->AddComponent<SphereCollider>()->SetIsTrigger(true);
    part->AddComponent<BoxCollider>();  // same object: never meets its own trigger
    GameObject* rock = Object("rock", {0.5f, 0, 0});
    rock->AddComponent<BoxCollider>();
    Steps(1);
    auto l = TakeLog();
    // The rock is told of the part, whose collider it met, and not of the body. The exact list
    // also shows that the part's own sphere and box did not report each other.
    std::sort(l.begin(), l.end());
    // part's two colliders both overlap the rock, but only the trigger pairs with it.
    EXPECT_EQ(l, (std::vector<std::string>{"body met rock", "part met rock", "rock met part"}));
}

TEST_F(TriggerTest, DestroyingTheOtherObjectInTheCallbackIsSafe) {
    class Eater : public Behaviour {
    public:
        void OnTriggerEnter(Collider& other) override {
            ++eaten;
            // The other object, with its collider, is gone before the callback returns, while
            // meetings with the remaining crumbs from the same step may still be waiting to be
            // told.
            Object::DestroyImmediate(other.gameObject());
        }
        int eaten = 0;
    };
    GameObject* mouth = GameObject::Create("mouth");
    auto* eater = mouth->AddComponent<Eater>();
    mouth->AddComponent<SphereCollider>()->SetIsTrigger(true);
    // The crumbs stand at x 0, 0.1 and 0.2, all within the mouth's sphere from the start. Their
    // colliders are no triggers, so they do not pair with each other.
    for (int i = 0; i < 3; ++i) {
        GameObject* crumb = Object("crumb", {0.1f * i, 0, 0});
        crumb->AddComponent<SphereCollider>();
    }
    Steps(2);
    EXPECT_EQ(eater->eaten, 3);
    EXPECT_EQ(world->Find("crumb"), nullptr);
}

TEST_F(TriggerTest, MeshTriggersMeetBoxesSpheresAndMeshes) {
    // A flat 2 by 2 square in the plane y = 0, made of two triangles that share the diagonal from
    // (-1, -1) to (1, 1).
    auto square = std::make_shared<MeshData>();
    square->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    square->triangles = {0, 1, 2, 0, 2, 3};
    GameObject* cell = Object("cell", {0, 0, 0});
    auto* mesh = cell->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(square);
    mesh->SetIsTrigger(true);

    struct Case {
        const char* what;
        Vector3 position;
        Vector3 euler;
        int kind;  // 0 sphere, 1 box, 2 mesh
        bool meets;
    };
    // The near misses matter most. The sphere past the corner is 0.4 away along x and along z, so
    // a test of bounding boxes would call it a hit, but the true distance is 0.4 * 1.414 = 0.57. A
    // unit box reaches 0.5 below its centre, and 0.707 when turned 45 degrees about x: at height
    // 0.65 only the turned one touches the square.
    const Case cases[] = {
        {"sphere resting on it", {0.5f, 0.4f, 0.5f}, {}, 0, true},
        {"sphere above it", {0.5f, 0.6f, 0.5f}, {}, 0, false},
        {"sphere past its corner", {1.4f, 0, 1.4f}, {}, 0, false},
        {"box crossing it", {0.9f, 0.2f, 0}, {}, 1, true},
        {"box above it", {0, 0.6f, 0}, {}, 1, false},
        {"turned box reaching down", {0, 0.65f, 0}, {45, 0, 0}, 1, true},
        {"crossing mesh", {0, 0, 0}, {90, 0, 0}, 2, true},
        {"parallel mesh", {0, 0.1f, 0}, {}, 2, false},
    };
    for (const Case& c : cases) {
        GameObject* go = Object("probe", c.position);
        go->transform()->SetEulerAngles(c.euler);
        if (c.kind == 0)
            go->AddComponent<SphereCollider>();
        if (c.kind == 1)
            go->AddComponent<BoxCollider>();
        if (c.kind == 2)
            go->AddComponent<MeshCollider>()->SetSharedMesh(square);
        Steps(1);
        auto l = TakeLog();
        // Cell and probe both listen, so an entry from either side is enough to count as a
        // meeting.
        EXPECT_EQ(!l.empty(), c.meets) << c.what;
        // The probe must go before the next case, or it would still overlap the cell and the next
        // probe.
        Object::DestroyImmediate(go);
    }
}

// An arm turning once a second about a centre, as a mill does: a long, thin box trigger that
// sweeps 7.2 degrees (0.75 units at its tip) per physics step.
class Mill : public Behaviour {
public:
    // The angle is taken from the clock and not summed up frame by frame, so no error builds up
    // and each whole second starts a lap at angle 0. At 2.25 s it is 810 degrees, wrapped to 90.
    void Update() override {
        transform()->SetLocalEulerAngles({0, Mathf::Repeat(Time::time() * 360.0f, 360.0f), 0});
    }
};

// Which laps (whole seconds) each plant was met in.
class Plant : public Behaviour {
public:
    // The map belongs to the test and must outlive the plants that point at it.
    explicit Plant(std::map<std::string, std::vector<int>>* laps) : laps_(laps) {}
    void OnTriggerEnter(Collider&) override {
        (*laps_)[gameObject()->name()].push_back(static_cast<int>(std::floor(Time::time())));
    }

private:
    std::map<std::string, std::vector<int>>* laps_;
};

TEST_F(TriggerTest, FastArmMeetsEveryPlantInReachOncePerLap) {
    struct Layout {
        const char* what;
        bool armOnChild;
    };
    for (Layout layout : {Layout{"collider on the turning object", false},
                          Layout{"collider on a child of it", true}}) {
        std::map<std::string, std::vector<int>> laps;
        GameObject* mill = GameObject::Create("mill");
        mill->AddComponent<Mill>();
        GameObject* arm = mill;
        if (layout.armOnChild) {
            // With the child 3 along z and its box centred on it, the box covers z 0 to 6, just as
            // the box centred at 3 on the mill itself does. Both layouts sweep the same space, but
            // here the collider moves through its parent's transform.
            arm = GameObject::Create("arm", mill->transform());
            arm->transform()->SetLocalPosition({0, 0, 3});
        }
        auto* box = arm->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({0.25f, 2, 6});
        box->SetCenter({0, 0, layout.armOnChild ? 0.0f : 3.0f});

        std::vector<std::string> inReach, outOfReach;
        for (int i = 0; i < 40; ++i) {
            float radius = 0.4f + 0.15f * i;  // 0.4 .. 6.25; the arm reaches 6
            // The angles run from 40 to 313 degrees, away from the turn of the lap at 0. Plant 0,
            // the nearest, is touched about 31 degrees early (sine 0.205 / 0.4), at 9 degrees, so
            // its meeting still falls in the same whole second.
            float angle = (40.0f + 7.0f * i) * Mathf::Deg2Rad;
            std::string name = "plant" + std::to_string(i);
            GameObject* plant = GameObject::Create(name);
            plant->transform()->SetPosition(
                {radius * std::sin(angle), 0.2f, radius * std::cos(angle)});
            auto* sphere = plant->AddComponent<SphereCollider>();
            // Two triggers do meet, so the plants must not touch each other or they would log
            // extra laps. The closest pair, plants 0 and 1, is 0.1606 apart, just over the two
            // radii of 0.16.
            sphere->SetRadius(0.08f);
            sphere->SetIsTrigger(true);
            plant->AddComponent<Plant>(&laps);
            (radius - 0.08f < 6.0f ? inReach : outOfReach).push_back(name);
        }
        const int kLaps = 30;
        std::vector<int> eachLap;
        // The second layout starts with the clock near 30 s, not 0. Rounding takes out the small
        // error of the summed frame times.
        int firstLap = Mathf::RoundToInt(Time::time());
        for (int lap = 0; lap < kLaps; ++lap)
            eachLap.push_back(firstLap + lap);
        world->Advance(static_cast<float>(kLaps));
        // Comparing the whole list catches a lap that was missed as well as one that was counted
        // twice. Plants 0 to 37 are in reach; 38, at radius 6.1, starts 0.02 beyond the arm's end.
        for (const std::string& name : inReach)
            EXPECT_EQ(laps[name], eachLap) << layout.what << " " << name;
        for (const std::string& name : outOfReach)
            EXPECT_TRUE(laps[name].empty()) << layout.what << " " << name;
        // The plants point into laps, which ends with this round, and the next layout needs a
        // world without the old arm.
        for (GameObject* go : world->RootObjects())
            Object::DestroyImmediate(go);
    }
}

}  // namespace

// A collider is looked at again whenever its placement changes, however that comes about: by
// its own transform or an ancestor's, with the transforms in between read or not since, while
// it was switched off, or beside another collider of the same object going away.
TEST_F(TriggerTest, EveryWayAColliderCanBeMovedIsSeen) {
    struct Case {
        const char* name;
        // Moves the ball, standing apart from the wall, onto it.
        void (*move)(Transform* top, Transform* middle, Transform* ball, Collider* spare);
    };
    // The ball starts at x -4 + 0 + 0, z -20 + 0 + 20 in the world, and each move brings its
    // centre to the wall. The third gives x -4 + 2 + 2 = 0, the fourth -4 + 1 + 3 = 0, and the
    // scale -4 * 0.05 = -0.2.
    const Case cases[] = {
        {"its own transform",
         [](Transform*, Transform*, Transform* ball, Collider*) {
             ball->SetLocalPosition({0, 0, -20});
         }},
        {"the top ancestor",
         [](Transform* top, Transform*, Transform*, Collider*) {
             top->SetPosition({4, 0, 20});
         }},
        {"the top ancestor after the middle one changed unread",
         [](Transform* top, Transform* middle, Transform*, Collider*) {
             middle->SetLocalPosition({2, 0, 0});
             top->SetPosition({2, 0, 20});
         }},
        {"the top ancestor after the ball was read",
         [](Transform* top, Transform* middle, Transform* ball, Collider*) {
             middle->SetLocalPosition({1, 0, 0});
             (void)ball->position();
             top->SetPosition({3, 0, 20});
         }},
        {"a scale of the middle ancestor",
         [](Transform*, Transform* middle, Transform*, Collider*) {
             middle->SetLocalScale({0.05f, 1, 1});
         }},
        {"while switched off",
         [](Transform* top, Transform*, Transform* ball, Collider*) {
             Collider* own = ball->gameObject()->GetComponent<SphereCollider>();
             own->SetEnabled(false);
             top->SetPosition({4, 0, 20});
             own->SetEnabled(true);
         }},
        {"after its neighbour on the object went",
         [](Transform* top, Transform*, Transform*, Collider* spare) {
             Object::DestroyImmediate(spare);
             top->SetPosition({4, 0, 20});
         }},
    };
    // Frames a little longer than a physics step: each has at least one.
    auto Frames = [this](int n) {
        for (int i = 0; i < n; ++i)
            world->Step(0.025f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = Object("wall", {0, 0, 0});
        wall->AddComponent<BoxCollider>()->SetSize({1, 4, 4});
        GameObject* top = GameObject::Create("top");
        top->transform()->SetPosition({0, 0, 20});
        GameObject* middle = GameObject::Create("middle", top->transform());
        GameObject* ball = Object("ball", {0, 0, 0});
        ball->transform()->SetParent(middle->transform(), false);
        ball->transform()->SetLocalPosition({-4, 0, -20});
        ball->AddComponent<SphereCollider>()->SetIsTrigger(true);
        auto* spare = ball->AddComponent<SphereCollider>();
        spare->SetIsTrigger(true);
        spare->SetRadius(0.1f);
        // Standing apart, 4 to the left of the wall.
        Frames(2);
        // If the ball touched the wall already, the meeting looked for below would prove nothing
        // about the move.
        ASSERT_TRUE(TakeLog().empty());
        c.move(top->transform(), middle->transform(), ball->transform(), spare);
        Frames(1);
        const Vector3 at = ball->transform()->position();
        // Checks the transform apart from the trigger, so a failure tells a ball that was not
        // moved from a move that the physics did not notice.
        const bool onWall = std::fabs(at.x) < 1.0f && std::fabs(at.z) < 2.5f;
        auto l = TakeLog();
        EXPECT_TRUE(onWall) << at.x << " " << at.z;
        // The spare sphere is a trigger on the same ball and can add entries of its own, so the
        // line is searched for instead of comparing the whole log.
        EXPECT_NE(std::find(l.begin(), l.end(), "ball met wall"), l.end());
        Object::DestroyImmediate(wall);
        Object::DestroyImmediate(top);
        Frames(1);
        TakeLog();
    }
}

// A ball inside a big trigger volume meets it once, whichever of the two moves, in turns or in the
// same step, while the volume holds many other contacts.
TEST_F(TriggerTest, StayingInsideAVolumeIsOneMeetingWhicheverOfTheTwoMoves) {
    GameObject* ball = Object("ball", {0, 0, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
    GameObject* volume = Object("volume", {0, 0, 0});
    auto* box = volume->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({20, 20, 20});
    // The pebbles lie in a row from x -5 to 4.8 at height 3, inside the volume, and log meetings
    // of their own. That is why met() counts one exact line.
    for (int i = 0; i < 50; ++i)
        Object("pebble", {-5.0f + 0.2f * static_cast<float>(i), 3, 0})
            ->AddComponent<SphereCollider>()
            ->SetRadius(0.05f);
    auto met = [&] {
        auto l = TakeLog();
        return std::count(l.begin(), l.end(), "ball met volume");
    };
    Steps(1);
    EXPECT_EQ(met(), 1);
    const struct {
        const char* name;
        Vector3 ball, volume;
    } moves[] = {
        {"the ball", {1, 0, 0}, {0, 0, 0}},
        {"the volume", {1, 0, 0}, {0.5f, 0, 0}},
        {"both", {2, 1, 0}, {1, 1, 0}},
        {"both again", {3, 1, 1}, {2, 0, 1}},
        {"the volume again", {3, 1, 1}, {2.5f, 0.5f, 1}},
    };
    // Each row is set against the one before it: where the ball's position repeats, only the
    // volume moves. The volume reaches 10 from its centre, so the ball stays well inside
    // throughout.
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        ball->transform()->SetPosition(m.ball);
        volume->transform()->SetPosition(m.volume);
        Steps(2);
        EXPECT_EQ(met(), 0);
    }
    // x 30 is far beyond the volume's edge at 12.5. After a step out there, coming back counts as
    // a new meeting.
    ball->transform()->SetPosition({30, 0, 0});
    Steps(1);
    ball->transform()->SetPosition({2, 0, 1});
    Steps(1);
    EXPECT_EQ(met(), 1);
}

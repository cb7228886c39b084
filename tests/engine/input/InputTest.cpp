/*
 * Feeds raw pointer and key events through InputFeed, or scripted gestures through SimulatedInput,
 * then runs frames and checks what game code would see. Nothing fed is visible until Frames runs,
 * so the tests queue events first, advance, and then read. Input keeps the state of the last frame
 * run, which is why it can be queried directly after Frames returns. Where one call runs several
 * frames, a behaviour in the world records them instead: PointerProbe polls in Update, Pressable
 * logs the mouse hooks. The hook tests share one log between colliders and the global finger
 * events, so the order between the two is checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/input/Input.h"
#include "engine/input/SimulatedInput.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Samples the per-frame pointer state in Update, where game code polls it.
class PointerProbe : public Behaviour {
public:
    // In the frame of a press both down and held are true; in the frame of a release up is true
    // and held is already false.
    struct Frame {
        bool down, held, up;
        Vector3 position;
        int touches;
    };
    // Sampling here keeps one record per frame, so the index into frames is the number of frames
    // run since the probe was made.
    void Update() override {
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                          Input::GetMouseButtonUp(0), Input::mousePosition(), Input::touchCount()});
    }
    std::vector<Frame> frames;
};

class InputTest : public testing_support::WorldTest {
protected:
    // Create the probe before feeding and running frames: earlier frames leave no record and the
    // indices would shift.
    PointerProbe* Probe() { return GameObject::Create("probe")->AddComponent<PointerProbe>(); }
};

TEST_F(InputTest, PressHoldAndReleaseEachShowForTheirOwnFrames) {
    PointerProbe* probe = Probe();
    InputFeed::PointerDown(0, {100, 200});
    // Both events are waiting when the first frame starts. The release is held back to the second
    // frame, and the third shows the idle state.
    InputFeed::PointerUp(0, {100, 200});  // a press and release between two frames
    Frames(3);
    InputFeed::PointerDown(0, {10, 20});
    Frames(1);
    InputFeed::PointerMove(0, {30, 40});
    Frames(1);
    InputFeed::PointerUp(0, {50, 60});
    Frames(1);

    struct Expect {
        bool down, held, up;
        Vector3 position;
        int touches;
    };
    // Six rows for 3 + 1 + 1 + 1 frames. The idle third row still has position {100, 200}: the
    // mouse stays where the last pointer was lifted.
    const Expect expected[] = {
        {true, true, false, {100, 200}, 1},   // the press gets a frame of its own
        {false, false, true, {100, 200}, 1},  // the lifted pointer is listed once more
        {false, false, false, {100, 200}, 0}, {true, true, false, {10, 20}, 1},
        {false, true, false, {30, 40}, 1},    {false, false, true, {50, 60}, 1},
    };
    // Stops the test on a mismatch, because the loop below indexes frames by the size of expected.
    ASSERT_EQ(probe->frames.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& f = probe->frames[i];
        const Expect& e = expected[i];
        EXPECT_EQ(f.down, e.down) << "frame " << i;
        EXPECT_EQ(f.held, e.held) << "frame " << i;
        EXPECT_EQ(f.up, e.up) << "frame " << i;
        EXPECT_EQ(f.position, e.position) << "frame " << i;
        EXPECT_EQ(f.touches, e.touches) << "frame " << i;
    }
}

TEST_F(InputTest, TouchesHavePhasesAndOnlyTheFirstPointerIsPrimary) {
    // The ids start at 1 here to keep them apart from the index: GetTouch(0) returns the finger
    // with id 1.
    InputFeed::PointerDown(1, {100, 100});
    Frames(1);
    InputFeed::PointerDown(2, {500, 500});
    // From {100, 100} to {110, 90} gives the delta (10, -10), while startPosition stays at the
    // point of the press.
    InputFeed::PointerMove(1, {110, 90});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
    EXPECT_EQ(first.fingerId, 1);
    EXPECT_EQ(first.phase, TouchPhase::Moved);
    EXPECT_EQ(first.deltaPosition, Vector2(10, -10));
    EXPECT_EQ(first.startPosition, Vector2(100, 100));
    EXPECT_EQ(second.phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 90, 0));

    // The ended touch is still listed in the next frame, so the second finger keeps index 1 there.
    // It drops out one frame later, leaving a count of 1.
    InputFeed::PointerUp(1, {110, 90});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frames(1);
    // The second finger does not take over as the mouse.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, LosingTheFocusLiftsEveryPointerWhereItIsAndReleasesHeldKeys) {
    PointerProbe* probe = Probe();
    InputFeed::PointerDown(0, {100, 200});
    InputFeed::PointerDown(3, {400, 400});
    InputFeed::KeyDown("space");
    InputFeed::LiftAll();  // in the same frame as the presses: they still get a frame
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey("space"));
    // The lift was queued at {100, 200} by LiftAll. This later move is fed before the frame that
    // shows the lift, yet must not shift its position.
    InputFeed::PointerMove(0, {120, 210});
    Frames(1);
    ASSERT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0)) << "lifted before the later move";
    EXPECT_TRUE(Input::GetKeyUp("space"));
    // Both lifted pointers are listed for their last frame, so index 1 is valid for the phase
    // check.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey("space"));

    // Nothing pressed: nothing happens, and the next press is an ordinary one.
    InputFeed::LiftAll();
    InputFeed::PointerDown(0, {5, 5});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(probe->frames.back().position, Vector3(5, 5, 0));
}

TEST_F(InputTest, KeysByNameGoDownHeldAndUp) {
    // Key names ignore case: the press comes in as "Escape", the release as "escape", and one
    // query asks for "ESCAPE". As with pointers, a release fed in the same frame as its press
    // shows one frame later.
    InputFeed::KeyDown("Escape");
    InputFeed::KeyUp("escape");
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("ESCAPE"));
    EXPECT_FALSE(Input::GetKeyUp("escape"));
    Frames(1);
    EXPECT_FALSE(Input::GetKey("escape"));
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKeyDown("space"));
}

// Logs the pointer hooks its object receives.
class Pressable : public Behaviour {
public:
    // The log is borrowed from the fixture and has to outlive the hooks that write to it.
    explicit Pressable(std::vector<std::string>* log) : log_(log) {}
    void OnMouseDown() override { Write("down"); }
    void OnMouseDrag() override { Write("drag"); }
    void OnMouseUp() override { Write("up"); }

private:
    void Write(const char* what) { log_->push_back(gameObject()->name() + " " + what); }
    std::vector<std::string>* log_;
};

class PointerHookTest : public InputTest {
protected:
    // The camera looks straight down from y 10. LookAt gets forward as its up vector because the
    // usual up would be parallel to the view direction and leave the roll undefined.
    PointerHookTest() {
        GameObject* cam = GameObject::Create("camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 10, 0});
        cam->transform()->LookAt({0, 0, 0}, Vector3::forward());
        camera = cam->AddComponent<Camera>();
        Input::fingerDown().Add([this](const Finger&) { log.push_back("finger down"); });
        Input::fingerUp().Add([this](const Finger&) { log.push_back("finger up"); });
    }
    // Hooks reach an object through its collider, so a button needs both components.
    GameObject* Button(const std::string& name, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Pressable>(&log);
        return go;
    }
    // Hands over the entries and leaves the log empty, so the next check sees just what came after
    // this one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    Camera* camera = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerHookTest, UpGoesToTheColliderThatTookTheDown) {
    Button("left", {-2, 0, 0});
    Button("right", {2, 0, 0});
    // The gesture is queued and plays out over frames: press in frame 1, wait in 2 and 3, move in
    // 4 and 5, release in 6. Frames 2 to 5 give the four drags. The pointer ends over "right", but
    // the drags and the up still go to "left"; the seventh frame logs nothing.
    SimulatedInput::PressAt({-2, 0, 0});
    SimulatedInput::Wait(2);
    SimulatedInput::MoveTo({2, 0, 0}, 2);
    SimulatedInput::Release();
    Frames(7);
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"left down", "finger down", "left drag", "left drag",
                                        "left drag", "left drag", "left up", "finger up"}));

    // A press on empty ground reaches no collider; a tap on one gives down, then up.
    SimulatedInput::Tap(SimulatedInput::ScreenPointOf({0, 0, 0}));
    // The taps play one after the other, two frames each, so four of the five frames carry events.
    SimulatedInput::TapAt({2, 0, 0});
    Frames(5);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"finger down", "finger up", "right down",
                                                   "finger down", "right up", "finger up"}));
}

TEST_F(PointerHookTest, RaysFollowTheCullingMaskAndSurviveAPressedObjectGoingAway) {
    GameObject* hidden = Button("hidden", {0, 0, 0});
    hidden->SetLayer(LayerMask::NameToLayer("UI"));
    // The button is right under the tap, but its layer is masked out of the camera, so the pointer
    // ray passes it by. The finger events do not depend on a collider and still arrive.
    camera->cullingMask = ~LayerMask::GetMask({"UI"});
    SimulatedInput::TapAt({0, 0, 0});
    Frames(3);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"finger down", "finger up"}));

    GameObject* doomed = Button("doomed", {3, 0, 0});
    SimulatedInput::PressAt({3, 0, 0});
    SimulatedInput::Wait(1);
    Frames(2);
    // The object goes while the pointer is down on it. The release then has no collider to report
    // to, so "finger up" comes without a "doomed up".
    Object::DestroyImmediate(doomed);
    SimulatedInput::Release();
    Frames(3);
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"doomed down", "finger down", "doomed drag", "finger up"}));
}

TEST_F(PointerHookTest, SimulatedDragGlidesFrameByFrameToItsTarget) {
    PointerProbe* probe = Probe();
    Vector2 from{100, 300}, to{600, 800};
    SimulatedInput::Press(from);
    SimulatedInput::Move(to, 5);
    SimulatedInput::Release();
    // One frame for the press, five for the move, one for the release and one idle.
    Frames(8);
    std::vector<Vector3> positions;
    for (const auto& f : probe->frames)
        positions.push_back(f.position);
    std::vector<Vector3> expected;
    // Step 0 is the press itself; each further step adds (100, 100), from {100, 300} to {600,
    // 800}.
    for (int i = 0; i <= 5; ++i)
        expected.push_back(Vector3(Vector2::Lerp(from, to, i / 5.0f)));
    // The release frame and the idle frame after it both stay at the target.
    expected.push_back(Vector3(to));
    expected.push_back(Vector3(to));
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(positions[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(positions[i].y, expected[i].y, 1e-3f) << i;
    }
    // Index 6 is the release: the press is 0 and the moves are 1 to 5.
    EXPECT_TRUE(probe->frames[6].up);
    EXPECT_FALSE(SimulatedInput::Busy());
}

TEST_F(PointerHookTest, TouchInputComponentReportsFingersWhileEnabled) {
    GameObject* go = GameObject::Create("touch");
    auto* touch = go->AddComponent<TouchInput>();
    std::vector<Vector2> downs;
    int ups = 0;
    touch->onFingerDown.Add([&](const Finger& f) { downs.push_back(f.screenPosition); });
    touch->onFingerUp.Add([&](const Finger&) { ++ups; });
    SimulatedInput::Tap({10, 20});
    // Two frames cover the down and the up, so the first tap is complete before the component is
    // switched off.
    Frames(2);
    touch->SetEnabled(false);
    SimulatedInput::Tap({30, 40});
    Frames(2);
    EXPECT_EQ(downs, (std::vector<Vector2>{{10, 20}}));
    EXPECT_EQ(ups, 1);
}

}  // namespace

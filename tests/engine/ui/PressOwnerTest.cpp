#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/TestWorld.h"

// A press belongs either to the interface or to the world, decided where it lands: one on an
// element that takes touches is the interface's from press to release and no collider hears of
// it; one beside every element goes to the colliders only.

using namespace engine;

namespace {

// Logs the pointer hooks of its object; `onDown` runs from its press.
class Hooked : public Behaviour {
public:
    explicit Hooked(std::vector<std::string>* log) : log_(log) {}
    void OnMouseDown() override {
        log_->push_back("world down");
        if (onDown)
            onDown();
    }
    void OnMouseDrag() override {
        if (log_->empty() || log_->back() != "world drag")
            log_->push_back("world drag");
    }
    void OnMouseUp() override { log_->push_back("world up"); }
    std::function<void()> onDown;

private:
    std::vector<std::string>* log_;
};

class PressOwnerTest : public testing_support::WorldTest {
protected:
    PressOwnerTest() {
        Screen::Set(1080, 1920, 160);
        GameObject* cam = GameObject::Create("camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 10, 0});
        cam->transform()->LookAt({0, 0, 0}, Vector3::forward());
        cam->AddComponent<Camera>();
        // A big collider under the whole middle of the screen.
        GameObject* ground = GameObject::Create("ground");
        ground->AddComponent<BoxCollider>()->SetSize({6, 0.1f, 6});
        world_ = ground->AddComponent<Hooked>(&log);

        canvas = UIFactory::CreateCanvas();
        // A button in the middle of the screen and a veil over all of it, hidden.
        button = UIFactory::CreateButton("Button", canvas->transform(), "OK", Color::white(),
                                         Color::black(), 40);
        UIFactory::Place(button->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f},
                         {0.5f, 0.5f}, {0, 0}, {200, 100});
        button->onClick.AddListener([this] { log.push_back("button click"); }, button);
        veil = UIFactory::CreateImage("Veil", canvas->transform(), nullptr, Color(0, 0, 0, 0.5f));
        UIFactory::Stretch(veil->rectTransform());
        veil->gameObject()->SetActive(false);
        Frames(1);
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    static constexpr Vector2 kMiddle{540, 960};
    static constexpr Vector2 kBeside{540, 760};  // over the ground, beside the button

    std::vector<std::string> log;
    Hooked* world_ = nullptr;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    Image* veil = nullptr;
};

TEST_F(PressOwnerTest, APressOnTheInterfaceNeverReachesTheColliderUnderIt) {
    SimulatedInput::Tap(kMiddle);
    Frames(4);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"button click"});

    // A drag that starts on the button and ends beside it stays the interface's.
    SimulatedInput::Press(kMiddle);
    SimulatedInput::Move(kBeside, 5);
    SimulatedInput::Release();
    Frames(9);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});

    // The veil takes every touch it covers, also one beside the button.
    veil->gameObject()->SetActive(true);
    SimulatedInput::Tap(kBeside);
    SimulatedInput::Tap(kMiddle);
    Frames(6);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{}) << "the veil lies over the button too";

    // A veil that goes away under a held finger leaves the press the interface's.
    SimulatedInput::Press(kBeside);
    Frames(2);
    EXPECT_TRUE(Input::PressTakenByUI());
    veil->gameObject()->SetActive(false);
    Frames(2);
    SimulatedInput::Release();
    Frames(2);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST_F(PressOwnerTest, APressTheWorldTookStaysTheWorldsWhenAPanelOpensUnderTheFinger) {
    SimulatedInput::Tap(kBeside);
    Frames(4);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"world down", "world up"}));
    EXPECT_FALSE(Input::PressTakenByUI());

    // The collider's press opens the veil; the same press ends as the world's, and the next one
    // is the veil's.
    world_->onDown = [this] { veil->gameObject()->SetActive(true); };
    SimulatedInput::Press(kBeside);
    SimulatedInput::Move(kMiddle, 4);
    SimulatedInput::Release();
    Frames(8);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"world down", "world drag", "world up"}));
    SimulatedInput::Tap(kBeside);
    Frames(4);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

}  // namespace

/*
 * Drives simulated touches through a canvas and checks what the event system, buttons and a
 * snapping scroll list make of them. PointerTest builds the screen and canvas, and the two
 * fixtures derived from it add a button with a click counter, or a masked list of five buttons
 * that record what was clicked and snapped. Input is queued first and takes effect as frames run,
 * so a test must step frames between a gesture and its checks. Counters and list positions carry
 * over from one step of a test to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SimulatedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// A 1080x1920 screen (canvas scale 1): canvas units are pixels, centre at (540, 960).
class PointerTest : public testing_support::WorldTest {
protected:
    // The screen size is set before the canvas is created, so the canvas is built for 1080x1920
    // and the pixel positions in the tests hold.
    PointerTest() {
        Screen::Set(1080, 1920, 160);
        canvas = UIFactory::CreateCanvas();
    }

    Image* Box(const char* name, Transform* parent, Vector2 center, Vector2 size) {
        Image* img = UIFactory::CreateImage(name, parent);
        // Anchors and pivot all sit at the middle, so `center` is an offset from the parent's
        // centre: {0, 600} under the canvas lands at (540, 1560).
        UIFactory::Place(img->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center,
                         size);
        return img;
    }

    Canvas* canvas;
};

TEST_F(PointerTest, PointerOverUIAsksEveryRaycastTarget) {
    Transform* root = canvas->transform();
    Box("Panel", root, {0, 600}, {400, 200});  // x 340..740, y 1460..1660
    Box("Decoration", root, {0, 0}, {200, 200})->raycastTarget = false;
    Image* grouped = Box("Faded", root, {0, -600}, {200, 200});
    grouped->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Box("Hidden", root, {300, 0}, {100, 100})->gameObject()->SetActive(false);
    // A viewport 200 wide that clips a child 600 wide.
    Image* viewport = Box("Viewport", root, {-300, -300}, {200, 100});
    // The viewport gives up its own raycasts, so a hit inside it can come from the row alone.
    viewport->raycastTarget = false;
    viewport->gameObject()->AddComponent<RectMask>();
    // The viewport spans x 140..340 and the row x -60..540, so x = 400 is on the row but outside
    // the mask.
    Box("Row", viewport->transform(), {0, 0}, {600, 100});
    Text* label = UIFactory::CreateText("Label", root, "Hi");
    UIFactory::Place(label->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300},
                     {100, 100});
    Frames(1);

    struct Case {
        const char* what;
        Vector2 point;
        bool over;
    };
    // Each point isolates one reason for a hit or a miss. The panel's lower left corner (340,
    // 1460) counts as inside, while x = 330 is ten pixels off it.
    const Case cases[] = {
        {"inside the panel", {540, 1560}, true},
        {"on the panel's edge", {340, 1460}, true},
        {"just outside the panel", {330, 1560}, false},
        {"over a decoration", {540, 960}, false},
        {"over a group that blocks nothing", {540, 360}, false},
        {"over an inactive box", {840, 960}, false},
        {"over the row inside the viewport", {240, 660}, true},
        {"over the row, clipped by the viewport", {400, 660}, false},
        {"over a text", {540, 1260}, true},
        {"empty screen", {100, 100}, false},
    };
    EventSystem& events = EventSystem::current();
    for (const Case& c : cases)
        EXPECT_EQ(events.IsPointerOverUI(c.point), c.over) << c.what;

    // The same question for the pointer as it stands, and the one input asks.
    SimulatedInput::Press({540, 1560});
    Frames(2);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_TRUE(Input::GetTouch(0).startedOverUI);
    // The finger stays down while it leaves the panel, so the answer has to follow the current
    // position and not the place where the touch began.
    SimulatedInput::Move({100, 100});
    Frames(2);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    SimulatedInput::Release();
    Frames(2);
}

class ButtonTest : public PointerTest {
protected:
    ButtonTest() {
        button = UIFactory::CreateButton("Play", canvas->transform(), "Play");
        UIFactory::Place(button->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f},
                         {0.5f, 0.5f}, {0, 0}, {400, 160});  // x 340..740, y 880..1040
        // Counts every click in the fixture, so later steps of a test compare against a running
        // total.
        button->onClick.AddListener([this] { ++clicks; });
    }

    Button* button;
    int clicks = 0;
};

TEST_F(ButtonTest, TapOnTheButtonClicksOnce) {
    SimulatedInput::Tap({540, 960});
    Frames(4);
    EXPECT_EQ(clicks, 1);
    // y = 1200 is past the button's top edge at 1040, so the total must stay at 1.
    SimulatedInput::Tap({540, 1200});  // above it
    Frames(4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressTintsAndReleasingElsewhereDoesNotClick) {
    Graphic* g = button->targetGraphic();
    SimulatedInput::Press({540, 960});
    Frames(2);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(g->stateTint(), button->pressedColor);
    // (900, 300) is right of and below the button. The press began on it, but the release does
    // not, and that must cancel the click and take the tint back to normal.
    SimulatedInput::Move({900, 300}, 3);
    SimulatedInput::Release();
    Frames(6);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(g->stateTint(), button->normalColor);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableOrCovered) {
    button->SetInteractable(false);
    SimulatedInput::Tap({540, 960});
    Frames(4);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->targetGraphic()->stateTint(), button->disabledColor);

    // Enabled again first, so that the canvas group is the one thing left that can stop the next
    // tap.
    button->SetInteractable(true);
    button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    SimulatedInput::Tap({540, 960});
    Frames(4);
    EXPECT_EQ(clicks, 0);
    // The group is restored for the same reason: from here just the cover stands in the way.
    button->GetComponent<CanvasGroup>()->interactable = true;

    // A panel drawn over the button takes the tap.
    Box("Cover", canvas->transform(), {0, 0}, {800, 800});
    // The cover spans x 140..940 and y 560..1360, which hides the whole button, and it was created
    // after the button under the same parent.
    SimulatedInput::Tap({540, 960});
    Frames(4);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, DestroyedListenerOwnerIsSkipped) {
    GameObject* owner = GameObject::Create("Owner");
    int owned = 0;
    // The second argument ties this listener to `owner`; the fixture's own listener has no owner
    // and goes on counting.
    button->onClick.AddListener([&owned] { ++owned; }, owner);
    button->Press();
    Object::DestroyImmediate(owner);
    // The first press raises both counters to 1. With the owner gone this one raises just
    // `clicks`, to 2.
    button->Press();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(clicks, 2);
}

class ScrollListTest : public PointerTest {
protected:
    ScrollListTest() {
        Image* view = Box("Viewport", canvas->transform(), {0, 0}, {600, 200});
        view->SetColor(Color::clear());
        view->gameObject()->AddComponent<RectMask>();
        list = view->gameObject()->AddComponent<SnapScrollList>();
        RectTransform* content = UIFactory::CreateElement("Content", view->transform());
        list->SetContent(content);
        for (int i = 0; i < 5; ++i) {
            Button* b = UIFactory::CreateButton("Item", content->transform(), std::to_string(i));
            b->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
            b->onClick.AddListener([this, i] { clicked = i; });
        }
        list->onSnapped.AddListener([this](int i) { snapped = i; });
        // Collecting comes first because arranging works on the collected elements. Both are
        // called again after an element is hidden.
        list->CollectElements();
        list->ArrangeElements();
    }

    // Pixels across the screen. `index` counts the collected elements, so it shifts once a hidden
    // one is dropped.
    float ScreenCenterX(int index) { return list->element(index)->transform()->position().x; }

    SnapScrollList* list;
    int clicked = -1;
    int snapped = -1;
};

TEST_F(ScrollListTest, ArrangesElementsAndSnapsOnRequest) {
    ASSERT_EQ(list->elementCount(), 5);
    EXPECT_NEAR(ScreenCenterX(0), 540, 1e-3f);
    // Items are 200 wide and their centres 220 apart, which leaves a gap of 20.
    EXPECT_NEAR(ScreenCenterX(1) - ScreenCenterX(0), 220, 1e-3f);
    list->SnapTo(3);
    Advance(1.0f);
    EXPECT_EQ(snapped, 3);
    EXPECT_NEAR(ScreenCenterX(3), 540, 1e-3f);

    // Hide one and arrange again: the rest close up.
    list->element(1)->gameObject()->SetActive(false);
    list->CollectElements();
    list->ArrangeElements();
    EXPECT_EQ(list->elementCount(), 4);
    // With item 1 gone, items 2, 3 and 4 become elements 1, 2 and 3. The current index stays 3 but
    // now means the last item, which must be centred again.
    EXPECT_EQ(list->currentIndex(), 3);
    EXPECT_NEAR(ScreenCenterX(3), 540, 1e-3f);
    EXPECT_NEAR(ScreenCenterX(3) - ScreenCenterX(2), 220, 1e-3f);
}

TEST_F(ScrollListTest, DragScrollsToTheNearestElementAndClicksNothing) {
    SimulatedInput::Press({540, 960});  // on element 0's button
    // The finger ends at x = 90, outside the viewport's 240..840, and the drag must still count.
    // 450 pixels over a pitch of 220 is about 2.05 elements, so element 2 is nearest.
    SimulatedInput::Move({540 - 450, 960}, 10);
    SimulatedInput::Wait(20);
    SimulatedInput::Release();
    Advance(1.5f);
    EXPECT_EQ(clicked, -1);
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(snapped, 2);
    EXPECT_NEAR(ScreenCenterX(2), 540, 1e-3f);

    // A tap on the element in view still clicks it.
    SimulatedInput::Tap({540, 960});
    Frames(4);
    EXPECT_EQ(clicked, 2);

    // A drag that comes back to where it began is still a drag, not a click.
    clicked = -1;
    SimulatedInput::Press({540, 960});
    // Out by 100 pixels and back: the press starts and ends on the same button with no net
    // movement, so comparing the two end points would not tell this from a tap.
    SimulatedInput::Move({440, 960}, 5);
    SimulatedInput::Move({540, 960}, 5);
    SimulatedInput::Wait(20);
    SimulatedInput::Release();
    Advance(1.0f);
    EXPECT_EQ(clicked, -1);
    EXPECT_EQ(list->currentIndex(), 2);
}

}  // namespace

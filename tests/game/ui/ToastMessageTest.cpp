/*
 * Checks the life of a toast in the Main scene: it rises, waits, hides, and gives way to a newer
 * one. Messages enter through the ShowToastMessage event, as they do in the game, and the tests
 * follow the toast by its height, its text and the log of toasts shown. The timing checks add up
 * successive Advance calls, so changing one step shifts every later moment in that test.
 */
#include <gtest/gtest.h>

#include "content/MainScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/ui/ToastLog.h"
#include "game/ui/ToastMessage.h"
#include "tests/support/TestWorld.h"

using namespace tessel;

namespace {

class ToastMessageTest : public testing_support::WorldTest {
protected:
    // LoadSceneNow finishes before it returns, so the toast can be looked up on the next line. A
    // fatal assertion cannot be used in a constructor, so a null result is left for a test to
    // catch.
    ToastMessageTest() {
        content::RegisterMainScene(*world);
        world->LoadSceneNow("Main");
        toast = world->FindObjectOfType<ToastMessage>();
    }
    ~ToastMessageTest() override { engine::Preferences::Close(); }
    // Measured from startY, which is 0 until a test records the resting height; that must happen
    // before the first message moves the toast.
    float Rise() const { return toast->toastMessageGO->transform()->localPosition().y - startY; }
    std::string Text() const { return toast->toastMessageText->text(); }

    ToastMessage* toast = nullptr;
    float startY = 0.0f;
};

TEST_F(ToastMessageTest, RisesWaitsAndHidesOnRealTimeWhileTheGameIsPaused) {
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->isShowing()) << "hidden until a message comes";
    startY = toast->toastMessageGO->transform()->localPosition().y;
    engine::Time::SetTimeScale(0.0f);

    ActionManager::ShowToastMessage.Raise("Not enough money");
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(Text(), "Not enough money");

    Advance(0.25f);
    // 100 units in 0.25 s is 400 a second, so the tolerance of 8 allows for 0.02 s of frame
    // timing.
    EXPECT_NEAR(Rise(), 100.0f, 8.0f) << "linear: halfway up at half time";
    Advance(0.3f);
    EXPECT_FLOAT_EQ(Rise(), ToastMessage::kRise);
    EXPECT_TRUE(toast->isShowing()) << "waits at the top";
    // The clock now stands at 0.95 s, just before the end at 1.0 s; the next step takes it to 1.05
    // s, just after.
    Advance(0.4f);
    EXPECT_TRUE(toast->isShowing());
    Advance(0.1f);
    EXPECT_FALSE(toast->isShowing()) << "hidden 0.5 s after the rise ends";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ToastMessageTest, ASecondMessageReplacesTheFirstAndStartsAgain) {
    startY = toast->toastMessageGO->transform()->localPosition().y;
    ActionManager::ShowToastMessage.Raise("Not enough money");
    Advance(0.3f);
    ASSERT_GT(Rise(), 50.0f);

    ActionManager::ShowToastMessage.Raise("Storage is full");
    EXPECT_EQ(Text(), "Storage is full");
    EXPECT_FLOAT_EQ(Rise(), 0.0f) << "back at the default position";

    // The first toast's close (due at 1.0 s) must not hide the second one.
    Advance(0.75f);
    // The second toast began at 0.3 s, so this is 1.05 s, past the first one's close. The next two
    // checks fall at 1.25 s and 1.35 s, on either side of its own close.
    EXPECT_TRUE(toast->isShowing());
    Advance(0.2f);
    EXPECT_TRUE(toast->isShowing()) << "its own rise ended at 0.8 s; it waits until 1.3 s";
    Advance(0.1f);
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(ToastLog::Of(*world).texts(),
              (std::vector<std::string>{"Not enough money", "Storage is full"}));
}

// The log lists every toast in the order shown, the same text again and again included.
TEST_F(ToastMessageTest, TheDumpListsRepeatedToastsInOrder) {
    const std::vector<std::string> shown = {"Not enough money", "Not enough money",
                                            "Storage is full",  "Not enough money",
                                            "Not enough money", "Not enough money"};
    // Each message arrives while the one before is still rising. A log that noted only changes of
    // text would end with three entries instead of six.
    for (const std::string& text : shown) {
        ActionManager::ShowToastMessage.Raise(text);
        Advance(0.1f);
    }
    EXPECT_EQ(ToastLog::Of(*world).texts(), shown);
}

TEST_F(ToastMessageTest, AToastWithNoToastInTheSceneIsIgnored) {
    ASSERT_NE(toast, nullptr);
    // Other listeners may be subscribed as well, so the count is compared with its earlier value
    // and not with zero.
    std::size_t listeners = ActionManager::ShowToastMessage.size();
    engine::Object::DestroyImmediate(toast->gameObject());
    EXPECT_EQ(ActionManager::ShowToastMessage.size(), listeners - 1)
        << "the toast's handler went with it";
    ActionManager::ShowToastMessage.Raise("Max level");
    Frames(2);
    EXPECT_EQ(world->FindObjectOfType<ToastMessage>(), nullptr);
    // The log records what a toast displays, not what is raised, so a message that no toast
    // receives leaves no entry.
    EXPECT_TRUE(ToastLog::Of(*world).texts().empty()) << "nothing was shown";
}

}  // namespace

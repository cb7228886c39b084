/*
 * Checks the helpers that place interface elements and world objects by screen shape, and a button
 * that slides aside while a finger is down. A case sets the global screen first, then builds its
 * helpers and runs one frame, in which they read the screen and apply their layout; banner and
 * reset calls are then made on them directly. The button cases build on the same fixture, but
 * replace the global remote configuration before the button exists and drive it with simulated
 * touches and elapsed time.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/SimulatedInput.h"
#include "engine/input/TouchInput.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/ui/DeviceClass.h"
#include "game/ui/DynamicButton.h"
#include "game/ui/PositionSetter.h"
#include "game/ui/UISizeSetter.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/TestWorld.h"

using namespace tessel;
using engine::Vector3;

namespace {

// Shares its name with the engine's class, so calls that change the real screen need the engine::
// prefix. The device field is the class expected for that shape.
struct Screen {
    int width, height;
    float dpi;
    DeviceClass device;
};
// 16:9 phone, tall phone, tablet.
const Screen kScreens[] = {
    {1080, 1920, 420.0f, DeviceClass::LowPhone},
    {1125, 2436, 458.0f, DeviceClass::HighPhone},
    {1536, 2048, 264.0f, DeviceClass::Tablet},
};

class LayoutHelpersTest : public testing_support::WorldTest {
protected:
    // The remote configuration is global and Build replaces it, so a fresh one goes in here;
    // otherwise a later test would still see this test's dynamic_ui_button value.
    ~LayoutHelpersTest() override {
        engine::Preferences::Close();
        sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>());
    }
    // An element whose three layouts without banner are at y 1, 2, 3 and with banner 11, 12,
    // 13 (low phone, high phone, tablet), scaled alike.
    UISizeSetter* MakeElement(bool withBanner) {
        engine::GameObject* go = engine::GameObject::Create("Element");
        go->AddComponent<engine::RectTransform>();
        auto* sizer = go->AddComponent<UISizeSetter>();
        sizer->lowPhonePos = {0, 1, 0};
        sizer->highPhonePos = {0, 2, 0};
        sizer->iPadPos = {0, 3, 0};
        sizer->lowPhonePosDependsBanner = {0, 11, 0};
        sizer->highPhonePosDependsBanner = {0, 12, 0};
        sizer->iPadPosDependsBanner = {0, 13, 0};
        sizer->lowPhoneScale = {1, 1, 1};
        sizer->highPhoneScale = {2, 2, 2};
        sizer->iPadScale = {3, 3, 3};
        sizer->lowPhoneScaleDependsBanner = {11, 11, 11};
        sizer->highPhoneScaleDependsBanner = {12, 12, 12};
        sizer->iPadScaleDependsBanner = {13, 13, 13};
        sizer->isEffectFromBanner = withBanner;
        return sizer;
    }
    // Same numbering as MakeElement, but along x and without scales. The fields are filled in
    // after AddComponent and still count, because the layout is applied in the first frame.
    PositionSetter* MakeObject(bool withBanner) {
        auto* setter = engine::GameObject::Create("Object")->AddComponent<PositionSetter>();
        setter->lowPhonePos = {1, 0, 0};
        setter->highPhonePos = {2, 0, 0};
        setter->iPadPos = {3, 0, 0};
        setter->lowPhonePosDependsBanner = {11, 0, 0};
        setter->highPhonePosDependsBanner = {12, 0, 0};
        setter->iPadPosDependsBanner = {13, 0, 0};
        setter->isEffectFromBanner = withBanner;
        return setter;
    }
    static float Y(UISizeSetter* sizer) {
        return sizer->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }
};

TEST_F(LayoutHelpersTest, TheDeviceClassComesFromTheScreensShape) {
    for (const Screen& screen : kScreens) {
        engine::Screen::Set(screen.width, screen.height, screen.dpi);
        EXPECT_EQ(CurrentDeviceClass(), screen.device) << screen.width << "x" << screen.height;
    }
    EXPECT_TRUE(IsLowPhoneScreen(1080, 1920));
    // 1836 / 1080 is exactly 1.7, the excluded lower bound; 1920 / 1080 is about 1.78 and passes,
    // while 2436 / 1125 is about 2.17 and lies above the range.
    EXPECT_FALSE(IsLowPhoneScreen(1080, 1836)) << "1.7 itself is not inside";
    EXPECT_FALSE(IsLowPhoneScreen(1125, 2436));
}

TEST_F(LayoutHelpersTest, EachHelperTakesItsDevicesValuesAtStartAndItsBannerValuesOnABanner) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        engine::Screen::Set(screen.width, screen.height, screen.dpi);
        // Relies on the enum order low phone, high phone, tablet, counted from 0, matching the
        // values 1, 2, 3 in the helpers. A tablet gives 2 + 1 = 3, and 13 with a banner.
        float expected = static_cast<float>(static_cast<int>(screen.device) + 1);
        UISizeSetter* withBanner = MakeElement(true);
        UISizeSetter* withoutBanner = MakeElement(false);
        PositionSetter* object = MakeObject(true);
        Frames(1);
        EXPECT_FLOAT_EQ(Y(withBanner), expected);
        EXPECT_FLOAT_EQ(withBanner->transform()->localScale().x, expected);
        EXPECT_FLOAT_EQ(object->transform()->localPosition().x, expected);

        // A banner loads after start.
        withBanner->OnBannerLoaded();
        withoutBanner->OnBannerLoaded();
        object->OnBannerLoaded();
        EXPECT_FLOAT_EQ(Y(withBanner), expected + 10.0f);
        EXPECT_FLOAT_EQ(withBanner->transform()->localScale().x, expected + 10.0f);
        EXPECT_FLOAT_EQ(Y(withoutBanner), expected) << "keeps its layout";
        EXPECT_FLOAT_EQ(object->transform()->localPosition().x, expected + 10.0f);

        // The banner goes away.
        withBanner->SetSize();
        object->SetSize();
        EXPECT_FLOAT_EQ(Y(withBanner), expected);
        EXPECT_FLOAT_EQ(object->transform()->localPosition().x, expected);
    }
}

// 42 matches none of the layout values, so a layout applied by mistake would show. The flags are
// cleared before the first frame, while they can still have an effect.
TEST_F(LayoutHelpersTest, HelpersSetNotToApplyAtStartKeepTheirPlace) {
    UISizeSetter* sizer = MakeElement(false);
    sizer->setOnStart = false;
    sizer->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 42});
    PositionSetter* setter = MakeObject(false);
    setter->setOnWakeUp = false;
    setter->transform()->SetLocalPosition({42, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(Y(sizer), 42.0f);
    EXPECT_FLOAT_EQ(setter->transform()->localPosition().x, 42.0f);
}

class DynamicButtonTest : public LayoutHelpersTest {
protected:
    // Must run before X(), which dereferences the button. One frame passes before GameStart is
    // raised, so the button already exists in a running world when the event comes.
    void Build(bool remoteOn) {
        sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>(
            std::map<std::string, std::string, std::less<>>{
                {"dynamic_ui_button", remoteOn ? "true" : "false"}}));
        auto* touch = engine::GameObject::Create("Touch")->AddComponent<engine::TouchInput>();
        engine::GameObject* go = engine::GameObject::Create("Button");
        go->transform()->SetLocalPosition({100, 0, 0});
        button = go->AddComponent<DynamicButton>();
        button->touchInput = touch;
        button->buttonDirection = DynamicButtonDirection::Left;
        button->moveAmount = 80.0f;
        Frames(1);
        Velmora::GameManager::Instance()->GameStart.Raise();
    }
    float X() const { return button->transform()->localPosition().x; }
    DynamicButton* button = nullptr;
};

TEST_F(DynamicButtonTest, SlidesAsideWhileAFingerIsDownAndBackWhenItLifts) {
    Build(true);
    // Starting at 100 and moving left by 80 gives 20.
    EXPECT_FLOAT_EQ(button->targetMovePositionX, 20.0f);
    engine::SimulatedInput::Press({300, 300});
    // A wait of 0.1 s, then half of the 0.4 s move: 100 - 80 / 2 = 60. The tolerance absorbs the
    // extra 0.01 s and the frame steps.
    Advance(0.1f + 0.2f + 0.01f);
    EXPECT_NEAR(X(), 60.0f, 2.5f) << "halfway out after the wait and half the move time";

    engine::SimulatedInput::Release();
    Frames(1);
    float from = X();
    // From about 60, half the move time leads to about 80. A return at the outward speed would
    // already have reached 100 by now, so this tells the two apart.
    Advance(0.2f);
    EXPECT_NEAR(X(), from + (100.0f - from) * 0.5f, 2.5f)
        << "back from where it was, over the full move time";
    Advance(0.25f);
    EXPECT_FLOAT_EQ(X(), 100.0f);

    engine::SimulatedInput::Press({300, 300});
    // Longer than the 0.1 s wait plus the 0.4 s move, so the button rests exactly on its target.
    Advance(0.7f);
    EXPECT_FLOAT_EQ(X(), 20.0f);
    engine::SimulatedInput::Release();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(X(), 100.0f);
}

TEST_F(DynamicButtonTest, AQuickTapDoesNotMoveIt) {
    Build(true);
    engine::SimulatedInput::Tap({300, 300});
    // Looks at every frame, since a button that slid out and came back would pass a check made
    // only at the end.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(X(), 100.0f) << "frame " << i;
    }
}

TEST_F(DynamicButtonTest, StaysPutWhenSwitchedOffRemotely) {
    Build(false);
    engine::SimulatedInput::Press({300, 300});
    // Twice the 0.5 s that a switched-on button needs to get all the way out.
    Advance(1.0f);
    EXPECT_FLOAT_EQ(X(), 100.0f);
    engine::SimulatedInput::Release();
}

}  // namespace

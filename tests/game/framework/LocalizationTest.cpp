#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/LanguageAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/framework/LanguageInitializer.h"
#include "game/framework/LocalizationBase.h"
#include "game/framework/TextLanguageUpdater.h"
#include "tests/support/TestWorld.h"

using engine::SystemLanguage;
using Velmora::LanguageInitializer;
using Velmora::LocalizationBase;
using Velmora::TextLanguageUpdater;

namespace {

// Sets the locale variables for one test and puts them back afterwards.
class ScopedLocale {
public:
    ScopedLocale(const char* lcAll, const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        if (lcAll != nullptr)
            setenv("LC_ALL", lcAll, 1);
        if (lang != nullptr)
            setenv("LANG", lang, 1);
    }
    ~ScopedLocale() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

class LocalizationTest : public testing_support::WorldTest {
protected:
    LocalizationTest() { content::RegisterLanguageAssets(*world); }
};

struct LocaleCase {
    const char* lcAll;
    const char* lang;
    SystemLanguage expected;
};

TEST_F(LocalizationTest, TheDeviceLocalePicksItsLanguageAndFallsBackToEnglish) {
    const LocaleCase cases[] = {
        {nullptr, "de_DE.UTF-8", SystemLanguage::German},
        {nullptr, "es_MX", SystemLanguage::Spanish},
        {nullptr, "fr_CA.UTF-8", SystemLanguage::French},
        {nullptr, "en_GB.UTF-8", SystemLanguage::English},
        {"fr_FR.UTF-8", "de_DE.UTF-8", SystemLanguage::French},  // LC_ALL wins
        {nullptr, "fi_FI.UTF-8", SystemLanguage::English},       // no Finnish texts
        {nullptr, "C.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, SystemLanguage::English},
    };
    LanguageInitializer* selector = LanguageInitializer::Instance();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->ActiveLanguage(), nullptr) << "nothing is active before Init";
    for (const LocaleCase& c : cases) {
        ScopedLocale locale(c.lcAll, c.lang);
        selector->Init();
        ASSERT_NE(selector->ActiveLanguage(), nullptr) << (c.lang ? c.lang : "no locale");
        EXPECT_EQ(selector->ActiveLanguage()->Language(), c.expected)
            << (c.lang ? c.lang : "no locale");
    }
}

TEST_F(LocalizationTest, WithoutAnEnglishAssetAnUnservedLanguageGetsNothing) {
    auto german = std::make_unique<LocalizationBase>();
    german->language = SystemLanguage::German;
    LanguageInitializer* selector =
        engine::GameObject::Create("Selector")->AddComponent<LanguageInitializer>();
    selector->Languages = {german.get()};
    ScopedLocale locale(nullptr, "it_IT.UTF-8");
    selector->Init();
    EXPECT_EQ(selector->ActiveLanguage(), nullptr);

    // An asset given by name is taken whatever the device says.
    selector->Init(german.get());
    EXPECT_EQ(selector->ActiveLanguage(), german.get());
}

TEST_F(LocalizationTest, AskingWithoutASelectorMakesExactlyOneHoldingEveryLanguage) {
    LanguageInitializer* first = LanguageInitializer::Instance();
    LanguageInitializer* again = LanguageInitializer::Instance();
    EXPECT_EQ(first, again);
    EXPECT_EQ(world->FindObjectsOfType<LanguageInitializer>(true).size(), 1u);
    EXPECT_EQ(first->gameObject()->name(), "LanguageInitializer");
    ASSERT_EQ(first->Languages.size(), 4u);
    std::vector<SystemLanguage> served;
    for (LocalizationBase* asset : first->Languages)
        served.push_back(asset->Language());
    EXPECT_EQ(served,
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::German,
                                           SystemLanguage::Spanish, SystemLanguage::French}));
}

TEST_F(LocalizationTest, EveryLanguageHasATextForEveryKey) {
    for (LocalizationBase* asset : LanguageInitializer::Instance()->Languages) {
        for (const LocalizationBase::Key& key : LocalizationBase::Keys())
            EXPECT_FALSE((asset->*key.second).empty()) << asset->name() << " " << key.first;
    }
    LocalizationBase* english = LanguageInitializer::Instance()->Languages.front();
    EXPECT_EQ(*english->Find("TOAST_MESSAGE_AD"), "Ad is not ready!");
    EXPECT_EQ(english->Find("NOT_A_KEY"), nullptr);
}

// A component with one interface text and one text in the world.
class TextComponentTest : public testing_support::WorldTest {
protected:
    TextComponentTest() {
        content::RegisterLanguageAssets(*world);
        world->BeginBuild();
        engine::GameObject* holder = engine::GameObject::Create("Title");
        updater = holder->AddComponent<TextLanguageUpdater>();
        uiText = engine::UIFactory::CreateText("UiText", holder->transform(), "before");
        worldText = engine::UIFactory::CreateWorldLabel("WorldText", holder->transform(), "before");
        world->EndBuild();
    }

    TextLanguageUpdater* updater = nullptr;
    engine::Text* uiText = nullptr;
    engine::Text* worldText = nullptr;
};

TEST_F(TextComponentTest, ATextIsBrokenIntoAtMostTwoLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"PLAY", "PLAY"},  {"TAP;PLAY", "TAP\nPLAY"}, {"ONE;TWO;THREE", "ONE\nTWO"},
        {"ONE;", "ONE\n"}, {";TWO", "\nTWO"},         {"", ""},
    };
    updater->texts = {uiText};
    for (const auto& [given, written] : cases) {
        updater->SetNewTextContent(given);
        EXPECT_EQ(uiText->text(), written) << given;
    }
}

TEST_F(TextComponentTest, InterfaceTextsAreWrittenBeforeTextsInTheWorld) {
    updater->texts = {uiText};
    updater->textMeshes = {worldText};
    updater->SetNewTextContent("GET;FREE");
    EXPECT_EQ(uiText->text(), "GET\nFREE");
    EXPECT_FLOAT_EQ(uiText->lineSpacing, 0.85f);
    EXPECT_FLOAT_EQ(uiText->fontSizeMax, 55.0f);
    EXPECT_EQ(worldText->text(), "before") << "only the interface texts are written";

    updater->texts.clear();
    float largest = worldText->fontSizeMax;
    updater->SetNewTextContent("GET;FREE");
    EXPECT_EQ(worldText->text(), "GET\nFREE");
    EXPECT_FLOAT_EQ(worldText->lineSpacing, 0.85f);
    EXPECT_FLOAT_EQ(worldText->fontSizeMax, largest) << "world texts keep their size";
}

TEST_F(TextComponentTest, TheKeyedTextReachesEveryActiveComponentWhenTheLanguageIsApplied) {
    updater->textMeshes = {worldText};
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    auto* hiddenUpdater = hidden->AddComponent<TextLanguageUpdater>();
    engine::Text* hiddenText =
        engine::UIFactory::CreateText("HiddenText", hidden->transform(), "untouched");
    hiddenUpdater->texts = {hiddenText};
    hidden->SetActive(false);
    Frames(1);
    EXPECT_EQ(worldText->text(), "Default") << "written when the component starts";
    worldText->SetText("changed");

    LanguageInitializer* selector = LanguageInitializer::Instance();
    selector->UpdateActiveLanguage();
    EXPECT_EQ(worldText->text(), "Default");
    EXPECT_EQ(hiddenText->text(), "untouched");
    ASSERT_EQ(selector->textUpdaters.size(), 1u);
    EXPECT_EQ(selector->textUpdaters.front().get(), updater);
    ASSERT_NE(selector->ActiveLanguage(), nullptr);
}

}  // namespace

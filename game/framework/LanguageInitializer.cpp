/*
 * Chooses the active language asset and refreshes the texts. Instance finds or makes the selector,
 * Init picks from Languages, and UpdateActiveLanguage runs Init first, so the choice is settled
 * before any text is written.
 */
#include "game/framework/LanguageInitializer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SystemLanguage.h"
#include "engine/core/World.h"
#include "game/framework/LocalizationBase.h"
#include "game/framework/TextLanguageUpdater.h"

namespace Velmora {

LanguageInitializer* LanguageInitializer::Instance() {
    if (LanguageInitializer* known = instance.get())
        return known;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr)
        return nullptr;
    LanguageInitializer* found = world->FindObjectOfType<LanguageInitializer>(true);
    if (found == nullptr) {
        found =
            engine::GameObject::Create("LanguageInitializer")->AddComponent<LanguageInitializer>();
        // Only a selector made here loads the folder; one found in the scene keeps the Languages
        // it already has.
        found->Languages =
            engine::Resources::LoadAll<LocalizationBase>(std::string(LANGUAGES_PATH));
    }
    instance = found;
    return found;
}

void LanguageInitializer::Init(LocalizationBase* language) {
    if (language != nullptr) {
        activeLanguage = language;
        return;
    }
    activeLanguage = nullptr;
    // The language is the outer loop, so a device match late in the list beats an earlier English
    // asset: on a French device, [English, French] gives French.
    for (engine::SystemLanguage wanted :
         {engine::DeviceLanguage(), engine::SystemLanguage::English}) {
        for (LocalizationBase* asset : Languages) {
            if (asset != nullptr && asset->Language() == wanted) {
                activeLanguage = asset;
                return;
            }
        }
    }
}

void LanguageInitializer::UpdateActiveLanguage() {
    Init();
    textUpdaters.clear();
    for (TextLanguageUpdater* updater :
         engine::World::Current().FindObjectsOfType<TextLanguageUpdater>()) {
        if (updater->isActiveAndEnabled())
            textUpdaters.emplace_back(updater);
    }
    // Held by Ref, so a component destroyed during an earlier UpdateText is skipped.
    for (const engine::Ref<TextLanguageUpdater>& updater : textUpdaters) {
        if (TextLanguageUpdater* live = updater.get())
            live->UpdateText();
    }
}

}  // namespace Velmora

#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"

namespace Velmora {

class LocalizationBase;
class TextLanguageUpdater;

// Picks the language asset for the device language and hands it to the text components.
class LanguageInitializer : public engine::Behaviour {
public:
    // The resource folder of the language assets.
    static constexpr std::string_view LANGUAGES_PATH = "Languages";

    // The scene's selector. Without one, a new object "LanguageInitializer" is made whose
    // selector holds every asset of the "Languages" folder (nothing is active yet).
    static LanguageInitializer* Instance();

    // Makes `language` active; without one, the first asset for the device language, else the
    // first English one, else none.
    void Init(LocalizationBase* language = nullptr);
    // Init, then every active text component of the scene writes its text, in scene order.
    void UpdateActiveLanguage();

    LocalizationBase* ActiveLanguage() const { return activeLanguage; }

    std::vector<LocalizationBase*> Languages;
    LocalizationBase* activeLanguage = nullptr;
    std::vector<engine::Ref<TextLanguageUpdater>> textUpdaters;

private:
    static inline engine::WorldRef<LanguageInitializer> instance;
};

}  // namespace Velmora

#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/TextName.h"

namespace engine {
class Text;
}

namespace Velmora {

// Writes one keyed text into the interface texts it controls, or, when it controls none, into
// its texts standing in the world. A ";" in a text breaks it into two lines (anything after a
// second ";" is dropped).
class TextLanguageUpdater : public engine::Behaviour {
public:
    void OnEnable() override;
    void Start() override;

    // Writes the text of `textName`.
    void UpdateText();
    // Writes `text`, in the tighter two-line style.
    void SetNewTextContent(const std::string& text);

    // "first;second;..." as "first\nsecond"; a text without ";" unchanged.
    static std::string SplitLines(const std::string& text);

    TextName textName = TextName::Default;
    std::vector<engine::Ref<engine::Text>> texts;
    std::vector<engine::Ref<engine::Text>> textMeshes;
};

}  // namespace Velmora

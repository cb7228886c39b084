/*
 * Breaks a text into at most two lines and writes it to the attached text components. UpdateText
 * writes the text for the key on enable and on start, while SetNewTextContent writes a caller's
 * text and also changes the style. Both use textMeshes only when texts is empty, and both skip
 * references whose target is gone.
 */
#include "game/framework/TextLanguageUpdater.h"

#include "engine/ui/Text.h"
#include "game/framework/LanguageInitializer.h"

namespace Velmora {

namespace {

constexpr float kTwoLineSpacing = 0.85f;
constexpr float kLargestAutoSize = 55.0f;

void WriteAll(const std::vector<engine::Ref<engine::Text>>& targets, const std::string& text) {
    for (const engine::Ref<engine::Text>& target : targets) {
        if (engine::Text* live = target.get())
            live->SetText(text);
    }
}

}  // namespace

void TextLanguageUpdater::OnEnable() {
    // Without a language initializer nothing is written yet; Start writes the text regardless.
    if (LanguageInitializer::Instance() != nullptr)
        UpdateText();
}

void TextLanguageUpdater::Start() {
    UpdateText();
}

std::string TextLanguageUpdater::SplitLines(const std::string& text) {
    std::string::size_type first = text.find(';');
    if (first == std::string::npos)
        return text;
    std::string::size_type second = text.find(';', first + 1);
    // The count runs up to the second ";" or, with npos, to the end. For "one;two;three" the
    // positions are 3 and 7, so the length is 3.
    std::string::size_type secondLength =
        second == std::string::npos ? std::string::npos : second - first - 1;
    return text.substr(0, first) + "\n" + text.substr(first + 1, secondLength);
}

void TextLanguageUpdater::UpdateText() {
    std::string text = textName == TextName::Default ? "Default" : "";
    text = SplitLines(text);
    // The list's size decides, not its contents: if texts holds only dead references, textMeshes
    // is still left alone.
    if (!texts.empty()) {
        WriteAll(texts, text);
    } else if (!textMeshes.empty()) {
        WriteAll(textMeshes, text);
    }
}

// The text is not stored, so a later UpdateText, for instance on enabling again, replaces it. The
// style set here remains, since UpdateText does not reset it.
void TextLanguageUpdater::SetNewTextContent(const std::string& text) {
    std::string lines = SplitLines(text);
    if (!texts.empty()) {
        for (const engine::Ref<engine::Text>& target : texts) {
            if (engine::Text* live = target.get()) {
                live->lineSpacing = kTwoLineSpacing;
                live->fontSizeMax = kLargestAutoSize;
                live->SetText(lines);
            }
        }
    } else if (!textMeshes.empty()) {
        for (const engine::Ref<engine::Text>& target : textMeshes) {
            if (engine::Text* live = target.get()) {
                live->lineSpacing = kTwoLineSpacing;
                live->SetText(lines);
            }
        }
    }
}

}  // namespace Velmora

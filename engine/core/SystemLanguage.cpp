/*
 * Maps two-letter codes to languages and languages to English names through one constant table,
 * searched from the top in both directions. DeviceLanguage feeds the application's reported code
 * through the same lookup, so a code the table lacks ends as Unknown.
 */
#include "engine/core/SystemLanguage.h"

#include <array>
#include <cctype>

#include "engine/core/Application.h"

namespace engine {

namespace {

// The views point at string literals, so they stay valid for the whole run.
struct LanguageEntry {
    SystemLanguage language;
    std::string_view code;
    std::string_view name;
};

// Lookups do not depend on the order of the rows. Adding a language means adding its enum value
// and raising the count, since surplus rows do not compile.
constexpr std::array<LanguageEntry, 28> kLanguages = {{
    {SystemLanguage::Arabic, "ar", "Arabic"},
    {SystemLanguage::Chinese, "zh", "Chinese"},
    {SystemLanguage::Czech, "cs", "Czech"},
    {SystemLanguage::Danish, "da", "Danish"},
    {SystemLanguage::Dutch, "nl", "Dutch"},
    {SystemLanguage::English, "en", "English"},
    {SystemLanguage::Finnish, "fi", "Finnish"},
    {SystemLanguage::French, "fr", "French"},
    {SystemLanguage::German, "de", "German"},
    {SystemLanguage::Greek, "el", "Greek"},
    {SystemLanguage::Hebrew, "he", "Hebrew"},
    {SystemLanguage::Hindi, "hi", "Hindi"},
    {SystemLanguage::Hungarian, "hu", "Hungarian"},
    {SystemLanguage::Indonesian, "id", "Indonesian"},
    {SystemLanguage::Italian, "it", "Italian"},
    {SystemLanguage::Japanese, "ja", "Japanese"},
    {SystemLanguage::Korean, "ko", "Korean"},
    {SystemLanguage::Norwegian, "nb", "Norwegian"},
    {SystemLanguage::Polish, "pl", "Polish"},
    {SystemLanguage::Portuguese, "pt", "Portuguese"},
    {SystemLanguage::Romanian, "ro", "Romanian"},
    {SystemLanguage::Russian, "ru", "Russian"},
    {SystemLanguage::Spanish, "es", "Spanish"},
    {SystemLanguage::Swedish, "sv", "Swedish"},
    {SystemLanguage::Thai, "th", "Thai"},
    {SystemLanguage::Turkish, "tr", "Turkish"},
    {SystemLanguage::Ukrainian, "uk", "Ukrainian"},
    {SystemLanguage::Vietnamese, "vi", "Vietnamese"},
}};

}  // namespace

SystemLanguage SystemLanguageFromCode(std::string_view code) {
    // Longer tags are not cut down: "de-DE" and "deu" both give Unknown.
    if (code.size() != 2)
        return SystemLanguage::Unknown;
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // so each goes through unsigned char first.
    char lower[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(code[0]))),
                     static_cast<char>(std::tolower(static_cast<unsigned char>(code[1])))};
    // The array has no terminating zero, so the length must be given. The view is valid only
    // inside this function.
    std::string_view wanted(lower, 2);
    // Older Norwegian locales say "no" (or "nn") rather than "nb".
    if (wanted == "no" || wanted == "nn")
        return SystemLanguage::Norwegian;
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.code == wanted)
            return entry.language;
    }
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.language == language)
            return entry.name;
    }
    // Unknown has no row in the table, so it falls through to here, as does a value outside the
    // enum.
    return "Unknown";
}

SystemLanguage DeviceLanguage() {
    return SystemLanguageFromCode(Application::systemLanguage());
}

}  // namespace engine

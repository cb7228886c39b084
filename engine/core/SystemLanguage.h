#pragma once

#include <string_view>

namespace engine {

// The languages a device can report.
enum class SystemLanguage {
    Arabic,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// The language of a two-letter ISO 639-1 code in any letter case ("de" is German); Unknown for
// a code not in the list.
SystemLanguage SystemLanguageFromCode(std::string_view code);
// "German" for German; "Unknown" for Unknown.
std::string_view SystemLanguageName(SystemLanguage language);
// The device language: the language of Application::systemLanguage().
SystemLanguage DeviceLanguage();

}  // namespace engine

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/SystemLanguage.h"

namespace Velmora {

// A language asset: one language's texts under fixed keys, for the device language it serves.
class LocalizationBase : public engine::Object {
public:
    engine::SystemLanguage language = engine::SystemLanguage::English;
    engine::SystemLanguage Language() const { return language; }

    std::string TOAST_MESSAGE_AD;
    std::string HIGH_SCORE;
    std::string CLAIM;
    std::string FAIL;
    std::string YOU_NEED_MORE_DIAMOND;
    std::string SWIPE_TO_PLAY;
    std::string LVL_TEXT;
    std::string RATE;
    std::string SOUND;
    std::string VIBRATION;
    std::string RESTART;
    std::string EXIT;
    std::string RESUME;
    std::string GET;
    std::string SHOP;
    std::string TAP_AND_HOLD;
    std::string GET_FREE_TEXT;
    std::string UNLOCK_RANDOM_TEXT;
    std::string SUCCESS_TEXT;
    std::string YOU_FAILED_TEXT;
    std::string RETRY_TEXT;
    std::string SECOND_CHANCE_TEXT;
    std::string OPEN_ALL_TEXT;
    std::string CONTINUE_TEXT;
    std::string ON_TEXT;
    std::string OFF_TEXT;
    std::string SHOWROOM_CLAIM_TEXT;
    std::string MUSIC_TEXT;

    using Key = std::pair<std::string_view, std::string LocalizationBase::*>;
    // Every key with its text field, in the order above.
    static const std::array<Key, 28>& Keys();
    // The text of a key by its name; nullptr for a name that is not a key.
    const std::string* Find(std::string_view key) const;
};

}  // namespace Velmora

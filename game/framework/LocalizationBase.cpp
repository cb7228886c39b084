/*
 * Finds a text by its key's name through one static table of names and member pointers, which
 * holds no texts itself, so that the language assets share it and Find applies the matched pointer
 * to its own object.
 */
#include "game/framework/LocalizationBase.h"

namespace Velmora {

#define TESSEL_KEY(name)               \
    LocalizationBase::Key {            \
#name, &LocalizationBase::name \
    }

const std::array<LocalizationBase::Key, 28>& LocalizationBase::Keys() {
    // The size must match the list: an extra entry would not compile, and a missing one would
    // leave a last pair with an empty name and a null member pointer.
    static const std::array<Key, 28> keys = {
        TESSEL_KEY(TOAST_MESSAGE_AD),
        TESSEL_KEY(HIGH_SCORE),
        TESSEL_KEY(CLAIM),
        TESSEL_KEY(FAIL),
        TESSEL_KEY(YOU_NEED_MORE_DIAMOND),
        TESSEL_KEY(SWIPE_TO_PLAY),
        TESSEL_KEY(LVL_TEXT),
        TESSEL_KEY(RATE),
        TESSEL_KEY(SOUND),
        TESSEL_KEY(VIBRATION),
        TESSEL_KEY(RESTART),
        TESSEL_KEY(EXIT),
        TESSEL_KEY(RESUME),
        TESSEL_KEY(GET),
        TESSEL_KEY(SHOP),
        TESSEL_KEY(TAP_AND_HOLD),
        TESSEL_KEY(GET_FREE_TEXT),
        TESSEL_KEY(UNLOCK_RANDOM_TEXT),
        TESSEL_KEY(SUCCESS_TEXT),
        TESSEL_KEY(YOU_FAILED_TEXT),
        TESSEL_KEY(RETRY_TEXT),
        TESSEL_KEY(SECOND_CHANCE_TEXT),
        TESSEL_KEY(OPEN_ALL_TEXT),
        TESSEL_KEY(CONTINUE_TEXT),
        TESSEL_KEY(ON_TEXT),
        TESSEL_KEY(OFF_TEXT),
        TESSEL_KEY(SHOWROOM_CLAIM_TEXT),
        TESSEL_KEY(MUSIC_TEXT),
    };
    return keys;
}

#undef TESSEL_KEY

const std::string* LocalizationBase::Find(std::string_view key) const {
    for (const Key& entry : Keys()) {
        if (entry.first == key)
            return &(this->*entry.second);
    }
    return nullptr;
}

}  // namespace Velmora

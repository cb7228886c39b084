#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/core/GameEnums.h"

namespace Velmora {

// Description texts attached to the members of an enumeration, indexed by value; an empty
// entry means the member carries none. Enumerations without descriptions have no
// specialisation.
template <class E>
struct EnumDescriptions;

template <>
struct EnumDescriptions<tessel::UpgradeType> {
    static constexpr auto values = std::to_array<std::string_view>({"LENGTH", "SPEED"});
};
static_assert(EnumDescriptions<tessel::UpgradeType>::values.size() ==
                  static_cast<std::size_t>(tessel::EnumCount<tessel::UpgradeType>()),
              "a description for every UpgradeType");

struct EnumExt {
    // The member's description when it carries one, else the member's name.
    template <class E>
    static std::string ToDescription(E value) {
        if constexpr (requires { EnumDescriptions<E>::values; }) {
            const auto& descriptions = EnumDescriptions<E>::values;
            auto index = static_cast<std::size_t>(value);
            if (static_cast<int>(value) >= 0 && index < descriptions.size() &&
                !descriptions[index].empty())
                return std::string(descriptions[index]);
        }
        return std::string(tessel::EnumName(value));
    }
};

}  // namespace Velmora

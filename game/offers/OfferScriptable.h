#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"

namespace engine {
class Sprite;
}

namespace tessel {

// The look and wording of one reward offer on the offer panel.
class OfferScriptable : public engine::Object {
public:
    OfferType offerType = OfferType::None;
    // The card's background.
    engine::Ref<engine::Sprite> offerBG;
    engine::Color offerBGColor = engine::Color::white();
    // The advertisement button's background.
    engine::Ref<engine::Sprite> offerRWButtonBG;
    engine::Color offerRWButtonColor = engine::Color::white();
    // The picture in the middle of the card and the ribbon's heading over it.
    engine::Ref<engine::Sprite> offerIcon;
    engine::Color offerIconColor = engine::Color::white();
    std::string offerHeading;
    std::string offerDescription;
    std::string rwButtonText;
    // -1 hides the multiplier label; any other value shows it and makes it pulse.
    int offerIncomeMultiplier = -1;
    engine::Color adIconColor = engine::Color::white();
    engine::Color rWButtonTextColor = engine::Color::white();
};

}  // namespace tessel

#pragma once

#include <utility>

#include "game/core/GameEnums.h"

namespace Velmora {

// The framework's fixed lookups from game values: the shop's random shape, the analytics names
// of plants, offers, upgrades and areas, and the order of an island's areas.
class OrrinEnum {
public:
    OrrinEnum() = delete;

    // A shape drawn from a fresh bag of 42: every shape once, Hexa six more times and Dot three
    // more times. Never None. Reseeds the shared random generator first.
    static tessel::FieldShape GetRandomFieldShape();

    static tessel::EventMessageType GetPlantPurchaseButtonEventMessage(tessel::PoolType plant);
    static tessel::EventMessageType GetPlantEventMessageType(tessel::PoolType plant);
    // First the offer's button, second the offer itself.
    static std::pair<tessel::EventMessageType, tessel::EventMessageType> GetOfferEventMessage(
        tessel::OfferType offer);
    static tessel::EventMessageType GetEventMessageType(tessel::UpgradeType upgrade);
    static tessel::EventMessageType GetAreaTypeEventMessage(tessel::AreaType area);
    // The area after `area`; Area15 wraps to None.
    static tessel::AreaType GetNextAreaType(tessel::AreaType area);
    // Whether `area` is the last one of an island with `areaCount` areas.
    static bool IsLastArea(tessel::AreaType area, int areaCount);
};

}  // namespace Velmora

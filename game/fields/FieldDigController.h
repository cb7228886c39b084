#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/fields/IDiggable.h"

namespace tessel {

class AnalyticsEvents;
class DigButtonController;
class FieldController;

// The dig target on a placed piece's mesh: the pickaxe marks it and, let go over it, digs the
// piece out for the dig price or for a rewarded advertisement.
class FieldDigController : public engine::Behaviour, public IDiggable {
public:
    engine::Ref<FieldController> fieldController;
    AnalyticsEvents* analyticsEvents = nullptr;

    void Start() override;

    void OnFieldDig(DigButtonController* digButton) override;
    void AdvertisementProcess(DigButtonController* digButton);
    // Digs the piece and charges `cost` (-1: the button's price).
    void OnPurchaseProcess(DigButtonController* digButton, int cost = -1);
    // Marks (notSuitable) or unmarks the piece under the pickaxe.
    void Alert(bool notSuitable, bool located);

    FieldController* Field();
};

}  // namespace tessel

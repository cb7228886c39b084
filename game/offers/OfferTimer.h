#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/core/GameEnums.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tessel {

class OfferRWController;
class RemoteManager;

// The countdowns of the timed boosts. A watched boost shows its badge with the seconds left and
// a ring that empties; every real second the number ticks down, and at 0 the boost's end is
// announced on the hub (OnOfferRWCompleted) and the badge shrinks away. An offer that takes
// effect at once is announced as completed straight away.
class OfferTimer : public engine::Behaviour {
public:
    // One badge per timed boost.
    struct BoostDisplay {
        OfferType offer = OfferType::IncrementSpeed;
        engine::Ref<engine::GameObject> timerGO;
        engine::Ref<engine::Text> timerText;
        engine::Ref<engine::Image> fillImage;
    };
    std::vector<BoostDisplay> displays;
    // Badges on show stand side by side from the first place, this far apart (0: each stays
    // where it was put).
    float badgeSpacing = 0.0f;
    engine::Ref<OfferRWController> offerRWButtonController;

    void Start() override;
    // The answer to the advertisement button: a success starts the offer's countdown (again
    // from the top when that boost already runs).
    void ActivateCoolDown(OfferType offer, bool isSucceeded);

    bool IsRunning(OfferType offer) const;
    // Whole seconds the boost still runs; 0 when it does not.
    int SecondsLeft(OfferType offer) const;

private:
    struct Countdown {
        engine::RoutineHandle routine;
        int secondsLeft = 0;
        bool running = false;
        engine::Vector3 badgeScale = engine::Vector3::one();
        engine::Vector3 textScale = engine::Vector3::one();
    };

    engine::Routine CoolDownRoutine(std::size_t index, int duration);
    void EndCountdown(std::size_t index);
    void HideBadge(std::size_t index);
    void LineUpBadges();
    BoostDisplay* DisplayOf(OfferType offer, std::size_t* index);
    const Countdown* CountdownOf(OfferType offer) const;

    RemoteManager* remoteManager = nullptr;
    std::vector<Countdown> countdowns;
    engine::Vector2 firstBadgePlace;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel

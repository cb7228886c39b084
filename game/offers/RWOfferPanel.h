#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/core/WorldRef.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/GameEnums.h"
#include "game/core/HubEvent.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tessel {

class AnalyticsEvents;
class MoneyParticle;
class OfferRWController;
class OfferScriptable;
class RemoteManager;

// The reward offer card: one offer at a time over a dimmed farm, accepted by watching an
// advertisement or declined with a button that shows up after a short delay. Offers come from
// three places: a timer shows the next offer of the remote rotation every few minutes, the
// discard offer comes when every shop slot has stayed full for a while, and the offline
// earnings offer greets a player who has been away.
class RWOfferPanel : public engine::Behaviour {
public:
    // One per offer kind the panel can show.
    std::vector<OfferScriptable*> offers;
    engine::Ref<engine::GameObject> panelBG;
    engine::Ref<engine::GameObject> panelGO;
    engine::Ref<OfferRWController> offerRWButtonController;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Button> offerRWButton;
    engine::Ref<engine::Image> offerBG;
    engine::Ref<engine::Image> offerIcon;
    engine::Ref<engine::Image> offerRWButtonBG;
    engine::Ref<engine::Image> offerRWButtonADIcon;
    engine::Ref<engine::Text> offerHeadingText;
    engine::Ref<engine::Text> offerDescription;
    engine::Ref<engine::Text> offerIncomeMultiplierText;
    engine::Ref<engine::Text> offerRWButtonText;
    engine::Ref<engine::Text> offerLongDescriptionText;
    engine::Ref<engine::Text> offerTitleText;
    engine::Ref<MoneyParticle> moneyParticle;

    // Raised whenever the panel closes.
    Event<> OnOfferPanelClosed;

    static inline engine::WorldRef<RWOfferPanel> Instance;

    void Awake() override;
    void Start() override;

    // Shows an offer; None means the next one of the rotation. Nothing while the panel is open.
    void SetPanel(OfferType offer = OfferType::None);
    void ActivatePanel(bool activate);
    // A burst of coins from `button` to the counter that pays `money`, then the panel closes.
    void StartMoneyFly(engine::Button* button, EventMessageType source, int money,
                       std::function<void()> callback = nullptr);

    bool IsOpen() const { return offerPanelActive; }
    OfferType RequestedOffer() const { return requestedOffer; }

private:
    // Waiting for play, for the tutorial and for the offers' moments.
    void OnGameStart();
    void StartTimersAfterLessons();
    // After an absence of at least the offline earnings time (at start-up, or when the game
    // comes back into sight), the offline earnings are offered.
    void OfferOfflineEarnings();
    void OnApplicationPause(bool paused);
    void StartTimers();
    void StartOfferTimer();
    engine::Routine OfferTimerRoutine(float wait);
    void ShowTimedOffer();
    // Shows the timed offer once `moment` is next raised.
    void ShowTimedOfferAfter(Event<>& moment);
    void StopWaitingForTimedOffer();
    void StartDiscardTimer();
    void StopDiscardTimer();
    engine::Routine DiscardTimerRoutine(float wait);
    void ShowDiscardOffer();
    void OnFieldPlaced();
    void OnFieldPurchased();

    // The card.
    OfferType NextFunnelOffer();
    const OfferScriptable* FindOffer(OfferType offer) const;
    void FillTexts(OfferType offer, const OfferScriptable& look);
    void PulseMultiplier(bool pulse);
    void ShowDeclineButtonLater();
    void OnDecline();
    void OnAccept(OfferType offer, bool succeeded);
    void SetButtonsInteractable(bool interactable);
    void SendOfferEvent(bool accepted);

    OfferType requestedOffer = OfferType::None;
    RemoteManager* remoteManager = nullptr;
    AnalyticsEvents* analyticsEvents = nullptr;
    std::vector<OfferType> remoteOfferFunnel;
    engine::RoutineHandle offerTimer;
    engine::RoutineHandle discardOfferTimer;
    engine::DelayedCallHandle noThanksButtonRun;
    bool offerPanelActive = false;
    bool moneyFlyRunning = false;
    float offerActivateTime = 0.0f;
    int earnedOfflineMoney = 0;
    int earnedOfflineRWMoney = 0;
    // The authored scales that the pop-in animations grow to.
    engine::Vector3 panelScale = engine::Vector3::one();
    engine::Vector3 noThanksScale = engine::Vector3::one();
    engine::Vector3 multiplierScale = engine::Vector3::one();
    engine::Subscriptions subscriptions_;
    // One-shot waits: for the offline offer to close, for the lessons to end, for the moment a
    // timed offer can show, for its panel to close, for a panel to close before the discard offer.
    engine::Subscription afterOfflineWait_;
    engine::Subscription tutorialWait_;
    engine::Subscription timedOfferWait_;
    engine::Subscription timerRestartWait_;
    engine::Subscription discardWait_;
};

}  // namespace tessel

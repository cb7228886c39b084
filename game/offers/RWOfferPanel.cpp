/*
 * Decides when an offer card appears, fills it from the matching look and the remote tuning, and
 * carries out the player's answer. Cards come from the offline check, from the repeating offer
 * timer and from the discard timer; these all end in SetPanel, which refuses while a card is open.
 * ActivatePanel is the single place that changes offerPanelActive, and its closing event starts
 * the next wait. Offline earnings are paid from here through StartMoneyFly, while other offers
 * only close the card, since their effect is announced by the advertisement button.
 */
#include "game/offers/RWOfferPanel.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/farming/MoneyParticle.h"
#include "game/framework/GameManager.h"
#include "game/framework/Log.h"
#include "game/framework/OrrinEnum.h"
#include "game/offers/OfferRWController.h"
#include "game/offers/OfferScriptable.h"
#include "game/offers/OfflineEarnings.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

namespace {

constexpr float kPanelPopSeconds = 0.4f;
constexpr float kDeclinePopSeconds = 0.3f;
constexpr float kPulseSeconds = 0.25f;
// Added to each axis of the label's own scale: a label at 1.0 swings between 1.0 and 1.1.
constexpr float kPulseGrowth = 0.1f;
constexpr float kCardAsideSeconds = 0.25f;

// Waiting subscriptions, each kept at most once.
const HandlerKey kTimedOfferWait{1};
// Separate from the timed offer's key, so that both offers can wait for the same panel to close
// without replacing each other.
const HandlerKey kDiscardOfferWait{2};
const HandlerKey kTimerRestart{3};
const HandlerKey kStartAfterOffline{4};
const HandlerKey kStartAfterTutorial{5};

// This helper and the next accept null, so a card with unassigned parts still opens with the rest.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr)
        text->SetText(value);
}

}  // namespace

// The first panel to wake keeps the place; a later one does not replace it while the first still
// exists.
void RWOfferPanel::Awake() {
    if (Instance.get() == nullptr)
        Instance = this;
}

void RWOfferPanel::Start() {
    analyticsEvents = AnalyticsEvents::Instance();
    if (moneyParticle.get() == nullptr)
        moneyParticle = MoneyParticle::Instance();
    ActionManager::SetActiveUIPanel.Raise(false);
    remoteManager = RemoteManager::Instance();
    remoteOfferFunnel = RemoteManager::TuningOf(remoteManager).OfferFunnel;
    // Scales are taken before OfferOfflineEarnings can open a card below, because opening starts
    // the pop from zero and would otherwise spoil the recorded size.
    if (engine::GameObject* panel = panelGO.get())
        panelScale = panel->transform()->localScale();
    if (engine::Button* decline = noThanksButton.get()) {
        noThanksScale = decline->transform()->localScale();
        decline->onClick.AddListener([this] { OnDecline(); }, this);
    }
    if (engine::Text* multiplier = offerIncomeMultiplierText.get())
        multiplierScale = multiplier->transform()->localScale();
    if (OfferRWController* button = offerRWButtonController.get())
        subscriptions_ += button->OnClickCallback.Subscribe<&RWOfferPanel::OnAccept>(this);

    // Comes after the button subscription, so an answer to this card is heard, and before the
    // GameStart subscription, so OnGameStart finds offerPanelActive already set when the card is
    // open.
    OfferOfflineEarnings();
    subscriptions_ +=
        engine::Application::pauseChanged().Subscribe<&RWOfferPanel::OnApplicationPause>(this);

    subscriptions_ +=
        ActionManager::OnFieldPurchased.Subscribe<&RWOfferPanel::OnFieldPurchased>(this);
    subscriptions_ += ActionManager::OnFieldPlaced.Subscribe<&RWOfferPanel::OnFieldPlaced>(this);
    if (Velmora::GameManager* game = Velmora::GameManager::Instance())
        subscriptions_ += game->GameStart.Subscribe<&RWOfferPanel::OnGameStart>(this);
}

void RWOfferPanel::OfferOfflineEarnings() {
    int awayMinutes = PrefManager::GetOfflineOfferTimeDiff();
    int minimum = RemoteManager::TuningOf(remoteManager).OfflineEarnOfferTime;
    // The limit is inclusive: with a minimum of 30, a difference of 30 opens the card and 29 does
    // not. This runs at the start and again on each return from a pause.
    if (awayMinutes >= minimum) {
        PrefManager::SetOfflineOfferTime();
        SetPanel(OfferType::OfflineEarnOffer);
    }
}

void RWOfferPanel::OnApplicationPause(bool paused) {
    if (!paused)
        OfferOfflineEarnings();
}

// ---------------------------------------------------------------------------------------------
// When offers come

void RWOfferPanel::OnGameStart() {
    // With the offline card open, the timers wait for it to close. The subscription resets itself
    // when it fires, so later closings do not start them again this way.
    if (offerPanelActive) {
        afterOfflineWait_ = OnOfferPanelClosed.Subscribe(this, kStartAfterOffline, [this] {
            afterOfflineWait_.Reset();
            StartTimersAfterLessons();
        });
    } else {
        StartTimersAfterLessons();
    }
}

void RWOfferPanel::StartTimersAfterLessons() {
    // Nothing interrupts the first-run lessons: the timers start when they end.
    if (PrefManager::IsTutorialActive() || ActionManager::IsTutorialRunning.Ask()) {
        tutorialWait_ =
            ActionManager::OnTutorialComplete.Subscribe(this, kStartAfterTutorial, [this] {
                tutorialWait_.Reset();
                StartTimers();
            });
    } else {
        StartTimers();
    }
}

void RWOfferPanel::StartTimers() {
    // The discard timer only makes sense with a full shop; the rotation's timer starts in both
    // cases.
    if (!ActionManager::HasEmptySlot.Ask())
        StartDiscardTimer();
    StartOfferTimer();
}

void RWOfferPanel::StartOfferTimer() {
    engine::Routines::Stop(offerTimer);
    float first = RemoteManager::TuningOf(remoteManager).FirstOfferActivateTime;
    float later = RemoteManager::TuningOf(remoteManager).OfferActivateTime;
    // ActivatePanel sets the saved flag for any card, so an offline card shown earlier already
    // moves this on to the later wait.
    offerActivateTime = PrefManager::IsFirstOfferActivated() ? later : first;
    offerTimer = engine::Routines::Start(this, OfferTimerRoutine(offerActivateTime));
}

engine::Routine RWOfferPanel::OfferTimerRoutine(float wait) {
    co_await engine::Wait::Seconds(wait);
    // The handle is cleared before going on, because ShowTimedOffer may call StartOfferTimer,
    // which stops whatever offerTimer holds and would then stop the routine it is called from.
    offerTimer = {};
    // A selected field with no panel open postpones the offer until the field is let go. If a
    // panel is open as well, ShowTimedOffer waits for that panel instead.
    if (ActionManager::HasAnySelectedField.Ask() != nullptr &&
        !ActionManager::HasActiveUIPanel.Ask())
        ShowTimedOfferAfter(ActionManager::OnSelectedItemLeaved);
    else
        ShowTimedOffer();
}

void RWOfferPanel::ShowTimedOfferAfter(Event<>& moment) {
    StopWaitingForTimedOffer();
    // A frame later, so that whatever was in the way has finished going.
    timedOfferWait_ = moment.Subscribe(this, kTimedOfferWait, [this] {
        StopWaitingForTimedOffer();
        // The conditions are checked again after the frame: if a panel has opened meanwhile,
        // ShowTimedOffer goes back to waiting, this time for OnUIPanelClosed.
        engine::DelayedCall::After(this, 0.0f, [this] { ShowTimedOffer(); });
    });
}

void RWOfferPanel::ShowTimedOffer() {
    StopWaitingForTimedOffer();
    if (ActionManager::HasActiveUIPanel.Ask()) {
        ShowTimedOfferAfter(ActionManager::OnUIPanelClosed);
        return;
    }
    // None asks SetPanel to take the next offer of the rotation. It returns no result, so
    // offerPanelActive is read afterwards to learn whether a card has opened.
    SetPanel(OfferType::None);
    if (!offerPanelActive) {
        // Nothing in the rotation could be shown now (only triangles and a full shop).
        StartOfferTimer();
        return;
    }
    // The next wait begins when this card closes, not when it opens, so the time spent reading it
    // does not count.
    timerRestartWait_ = OnOfferPanelClosed.Subscribe(this, kTimerRestart, [this] {
        timerRestartWait_.Reset();
        StartOfferTimer();
    });
}

void RWOfferPanel::StopWaitingForTimedOffer() {
    timedOfferWait_.Reset();
}

void RWOfferPanel::StartDiscardTimer() {
    StopDiscardTimer();
    float wait = RemoteManager::TuningOf(remoteManager).DiscardOfferTime;
    discardOfferTimer = engine::Routines::Start(this, DiscardTimerRoutine(wait));
}

// Drops both stages of the discard offer, the running wait and the subscription for a panel to
// close, since either could still bring up the card.
void RWOfferPanel::StopDiscardTimer() {
    engine::Routines::Stop(discardOfferTimer);
    discardOfferTimer = {};
    discardWait_.Reset();
}

engine::Routine RWOfferPanel::DiscardTimerRoutine(float wait) {
    co_await engine::Wait::RealSeconds(wait);
    // Cleared first for the same reason as the offer timer's handle: StartDiscardTimer stops the
    // stored routine, which would be this one.
    discardOfferTimer = {};
    // A selected field starts the whole wait over, unlike the timed offer, which comes as soon as
    // the field is let go.
    if (ActionManager::HasAnySelectedField.Ask() != nullptr) {
        StartDiscardTimer();
        co_return;
    }
    if (ActionManager::HasActiveUIPanel.Ask()) {
        discardWait_ = ActionManager::OnUIPanelClosed.Subscribe(this, kDiscardOfferWait, [this] {
            discardWait_.Reset();
            engine::DelayedCall::After(this, 0.0f, [this] { ShowDiscardOffer(); });
        });
    } else {
        ShowDiscardOffer();
    }
}

void RWOfferPanel::ShowDiscardOffer() {
    // A slot freed in the meantime (the bin, a discard button) leaves nothing to offer.
    if (ActionManager::HasEmptySlot.Ask())
        return;
    SetPanel(OfferType::DiscardOffer);
}

// Placing a field cancels the discard offer; the next purchase that leaves the shop without an
// empty slot starts its wait from the beginning.
void RWOfferPanel::OnFieldPlaced() {
    StopDiscardTimer();
}

void RWOfferPanel::OnFieldPurchased() {
    if (!ActionManager::HasEmptySlot.Ask())
        StartDiscardTimer();
}

// ---------------------------------------------------------------------------------------------
// The card

OfferType RWOfferPanel::NextFunnelOffer() {
    // The double remainder keeps the position in range for negative indexes too: with 4 entries,
    // index 9 gives 1, and index -1 gives -1, then 3 after adding the size. The list must have at
    // least one entry.
    auto entryAt = [this](int index) {
        int size = static_cast<int>(remoteOfferFunnel.size());
        return remoteOfferFunnel[static_cast<std::size_t>(((index % size) + size) % size)];
    };
    OfferType offer = entryAt(PrefManager::OfferPanelIndex());
    // The free triangle needs a free slot; its turn is used up while the shop is full. A
    // rotation of nothing but triangles offers nothing this time.
    for (std::size_t tries = 0;
         offer == OfferType::TriangleOffer && !ActionManager::HasEmptySlot.Ask() &&
         tries < remoteOfferFunnel.size();
         ++tries) {
        // The saved index itself moves past a skipped triangle, so the triangle does not come
        // first again next time. The offer finally returned is not counted here; SetPanel moves
        // past it once its look is found.
        PrefManager::IncrementOfferPanelIndex();
        offer = entryAt(PrefManager::OfferPanelIndex());
    }
    if (offer == OfferType::TriangleOffer && !ActionManager::HasEmptySlot.Ask())
        return OfferType::None;
    return offer;
}

// The first look with a matching type wins, and empty entries in the list are passed over.
const OfferScriptable* RWOfferPanel::FindOffer(OfferType offer) const {
    for (const OfferScriptable* look : offers) {
        if (look != nullptr && look->offerType == offer)
            return look;
    }
    return nullptr;
}

void RWOfferPanel::SetPanel(OfferType offer) {
    // An open card is never replaced, which keeps requestedOffer and the offline amounts fixed
    // until the player has answered.
    if (offerPanelActive)
        return;
    if (offer == OfferType::None)
        offer = NextFunnelOffer();
    if (offer == OfferType::None)
        return;
    const OfferScriptable* look = FindOffer(offer);
    if (look == nullptr) {
        Velmora::Log::WarningMessage("No offer look for " + std::string(EnumName(offer)));
        return;
    }
    requestedOffer = offer;
    if (engine::Image* background = offerBG.get()) {
        background->SetSprite(look->offerBG.get());
        background->SetColor(look->offerBGColor);
    }
    if (engine::Image* icon = offerIcon.get()) {
        icon->SetSprite(look->offerIcon.get());
        icon->SetColor(look->offerIconColor);
    }
    SetText(offerHeadingText.get(), look->offerHeading);
    // Cleared for every card, because only the offline offer writes a title and its old amount
    // would otherwise stay on the next card.
    SetText(offerTitleText.get(), "");
    if (engine::Image* adIcon = offerRWButtonADIcon.get())
        adIcon->SetColor(look->adIconColor);
    if (engine::Text* label = offerRWButtonText.get())
        label->SetColor(look->rWButtonTextColor);
    FillTexts(offer, *look);
    // Has to follow FillTexts, which writes the multiplier label: for a look with -1 this call
    // empties the label again.
    PulseMultiplier(look->offerIncomeMultiplier != -1);
    PrefManager::IncrementOfferPanelIndex();
    // The advertisement button must ask for the same offer as the card shows, because OnAccept
    // drops an answer whose offer differs from requestedOffer.
    if (OfferRWController* button = offerRWButtonController.get())
        button->SetOfferType(offer);
    if (engine::Image* buttonBG = offerRWButtonBG.get()) {
        buttonBG->SetSprite(look->offerRWButtonBG.get());
        buttonBG->SetColor(look->offerRWButtonColor);
    }
    ActivatePanel(true);
    ShowDeclineButtonLater();
}

void RWOfferPanel::FillTexts(OfferType offer, const OfferScriptable& look) {
    RemoteManager* remote = remoteManager;
    std::string description = look.offerDescription;
    std::string multiplier;
    std::string buttonLabel = look.rwButtonText;
    std::string longDescription;
    switch (offer) {
        case OfferType::IncrementSpeed: {
            int seconds = RemoteManager::TuningOf(remote).SpeedOfferCoolDown;
            description += " for " + std::to_string(seconds) + " sec!";
            multiplier = std::to_string(RemoteManager::TuningOf(remote).SpeedOfferMultiplier) + "X";
            break;
        }
        case OfferType::IncomeBoost:
            multiplier =
                std::to_string(RemoteManager::TuningOf(remote).IncomeOfferMultiplier) + "X";
            break;
        case OfferType::OfflineEarnOffer: {
            int percent = RemoteManager::TuningOf(remote).OfflineEarnOfferMoneyPercent;
            int times = RemoteManager::TuningOf(remote).OfflineEarnOfferMultiplier;
            // The amounts are fixed when the card is filled, and the same numbers are paid later.
            // A balance of 1000 at 50 percent and 3 times gives 500 and 1500; a balance of 4 gives
            // 2, which is raised to 5, and so 15.
            OfflineEarnings earnings =
                OfflineEarnings::Compute(PrefManager::GetMoney(), percent, times);
            earnedOfflineMoney = earnings.earned;
            earnedOfflineRWMoney = earnings.rewarded;
            description.clear();
            buttonLabel = "GET " + std::to_string(times) + "X";
            SetText(offerTitleText.get(),
                    "Your farm made\n<size=120>$" + std::to_string(earnedOfflineMoney) + "</size>");
            longDescription = "<color=#ff9000>GET " + std::to_string(times) +
                              "X</color><size=150>\n$" + std::to_string(earnedOfflineRWMoney) +
                              "</size>";
            break;
        }
        // Offers without numbers of their own keep the wording of their look; the multiplier and
        // the long description stay empty.
        default:
            break;
    }
    SetText(offerDescription.get(), description);
    SetText(offerIncomeMultiplierText.get(), multiplier);
    SetText(offerRWButtonText.get(), buttonLabel);
    SetText(offerLongDescriptionText.get(), longDescription);
}

void RWOfferPanel::PulseMultiplier(bool pulse) {
    engine::Text* label = offerIncomeMultiplierText.get();
    if (label == nullptr)
        return;
    int id = label->GetInstanceID();
    // The earlier pulse is removed and the scale reset before a new one starts, so the growth is
    // added to the recorded size and does not build up from card to card.
    engine::Tweens::Kill(id);
    label->transform()->SetLocalScale(multiplierScale);
    if (!pulse) {
        label->SetText("");
        return;
    }
    engine::Ref<engine::Text> labelRef = label;
    engine::Vector3 scale = multiplierScale;
    engine::Tweens::Scale(label->transform(), scale + engine::Vector3::one() * kPulseGrowth,
                          kPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(id)
        .OnKill([labelRef, scale] {
            if (engine::Text* pulsed = labelRef.get())
                pulsed->transform()->SetLocalScale(scale);
        });
}

void RWOfferPanel::ShowDeclineButtonLater() {
    engine::Button* decline = noThanksButton.get();
    // A delayed call left from an earlier card would show the button too early on this one, so it
    // is cancelled before the new delay starts.
    engine::DelayedCall::Cancel(noThanksButtonRun);
    if (decline == nullptr)
        return;
    decline->gameObject()->SetActive(false);
    int delay = RemoteManager::TuningOf(remoteManager).LoseButtonDelay;
    noThanksButtonRun = engine::DelayedCall::After(this, static_cast<float>(delay), [this] {
        engine::Button* shown = noThanksButton.get();
        if (shown == nullptr)
            return;
        shown->gameObject()->SetActive(true);
        engine::Tweens::KillTarget(shown->transform());
        engine::Tweens::Scale(shown->transform(), noThanksScale, kDeclinePopSeconds)
            .SetFrom(engine::Vector3::zero())
            .SetEase(engine::Ease::Linear)
            .SetUpdate(engine::TweenUpdate::Fixed);
    });
}

void RWOfferPanel::ActivatePanel(bool activate) {
    engine::GameObject* panel = panelGO.get();
    SetActive(panel, activate);
    SetActive(panelBG.get(), activate);
    // The previous state is kept so that the hub hears of a real change only; a repeated call with
    // the same value must not shift the number of open panels.
    bool wasActive = offerPanelActive;
    offerPanelActive = activate;
    if (activate) {
        // Open panels are counted: an offer shown again while open is still one panel.
        if (!wasActive)
            ActionManager::SetActiveUIPanel.Raise(true);
        if (panel != nullptr) {
            engine::Tweens::KillTarget(panel->transform());
            engine::Tweens::Scale(panel->transform(), panelScale, kPanelPopSeconds)
                .SetFrom(engine::Vector3::zero())
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(engine::TweenUpdate::Fixed);
        }
        PrefManager::SetFirstOfferActivated(true);
        return;
    }
    // Without this, the delayed decline button could still pop up after the card has closed.
    engine::DelayedCall::Cancel(noThanksButtonRun);
    if (panel != nullptr) {
        engine::Tweens::KillTarget(panel->transform());
        // The card may have been shrunk to zero for the coins or caught in the middle of its pop;
        // the recorded scale is put back for the next opening.
        panel->transform()->SetLocalScale(panelScale);
    }
    if (engine::Text* label = offerIncomeMultiplierText.get())
        engine::Tweens::Kill(label->GetInstanceID());
    if (wasActive)
        ActionManager::SetActiveUIPanel.Raise(false);
    // Raised last, when offerPanelActive is false and the hub already knows of the closing, so
    // listeners that start the next timers see the final state.
    OnOfferPanelClosed.Raise();
}

// ---------------------------------------------------------------------------------------------
// The player's answer

void RWOfferPanel::OnDecline() {
    // Presses are ignored while coins fly: the card still counts as open then, and a second answer
    // would pay the offline money again.
    if (!offerPanelActive || moneyFlyRunning)
        return;
    // Declining still pays the plain offline amount; for other offers it just closes the card.
    if (requestedOffer == OfferType::OfflineEarnOffer)
        StartMoneyFly(noThanksButton.get(), EventMessageType::offline_earn_offer,
                      earnedOfflineMoney);
    else
        ActivatePanel(false);
    // Sent after the card may have closed; requestedOffer keeps its value through closing, so the
    // event still names the right offer.
    SendOfferEvent(false);
}

void RWOfferPanel::OnAccept(OfferType offer, bool succeeded) {
    // The last check drops an advertisement that was started for an earlier card. A failed attempt
    // leaves the card open, so the player can try again or decline.
    if (!succeeded || !offerPanelActive || moneyFlyRunning || offer != requestedOffer)
        return;
    if (offer == OfferType::OfflineEarnOffer)
        StartMoneyFly(offerRWButton.get(), EventMessageType::offline_earn_rw_offer,
                      earnedOfflineRWMoney);
    else
        ActivatePanel(false);
    SendOfferEvent(true);
}

void RWOfferPanel::SendOfferEvent(bool accepted) {
    if (analyticsEvents == nullptr)
        analyticsEvents = AnalyticsEvents::Instance();
    // The second part of the offer's message pair names the source, the same value the button
    // passes along with its advertisement request.
    if (analyticsEvents != nullptr)
        analyticsEvents->OfferActivationEvent(
            Velmora::OrrinEnum::GetOfferEventMessage(requestedOffer).second, accepted);
}

void RWOfferPanel::SetButtonsInteractable(bool interactable) {
    if (engine::Button* decline = noThanksButton.get())
        decline->SetInteractable(interactable);
    if (engine::Button* accept = offerRWButton.get())
        accept->SetInteractable(interactable);
}

// Pays the given amount and closes the card, with or without coins. The flag stays set until
// finish runs, and in the flying case that happens only when the burst calls back.
void RWOfferPanel::StartMoneyFly(engine::Button* button, EventMessageType source, int money,
                                 std::function<void()> callback) {
    SetButtonsInteractable(false);
    moneyFlyRunning = true;
    // Closing the card comes before the buttons are enabled again, so they cannot be pressed on a
    // card that is about to go; the optional callback runs last.
    auto finish = [this, callback = std::move(callback)] {
        moneyFlyRunning = false;
        ActivatePanel(false);
        SetButtonsInteractable(true);
        if (callback)
            callback();
    };
    MoneyParticle* burst = moneyParticle.get();
    if (burst == nullptr || burst->burstStarted()) {
        // No coins to fly (a burst flies once per scene): the money is paid all the same.
        PrefManager::ChangeMoney(money);
        finish();
        return;
    }
    // The card steps aside so that the coins are seen flying to the counter.
    SetActive(panelBG.get(), false);
    // Only the scale changes here. offerPanelActive stays true during the flight, so SetPanel
    // cannot open another card before the money has arrived.
    if (engine::GameObject* panel = panelGO.get()) {
        engine::Tweens::KillTarget(panel->transform());
        engine::Tweens::Scale(panel->transform(), engine::Vector3::zero(), kCardAsideSeconds)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(engine::TweenUpdate::Unscaled);
    }
    burst->gameObject()->SetActive(true);
    // Coins start from the pressed button, or from this panel's own position when that button is
    // not assigned.
    engine::Vector3 start =
        button != nullptr ? button->transform()->position() : transform()->position();
    // The burst may call back after this panel is gone; finish uses the panel's members, so it
    // runs only while the reference still holds.
    engine::Ref<RWOfferPanel> self = this;
    burst->MoneyFly(money, start, 0, source, [self, finish] {
        if (self.get() != nullptr)
            finish();
    });
}

}  // namespace tessel

/*
 * Runs one routine per timed boost and keeps its badge, number and ring in step with it. The
 * advertisement button's callback leads to ActivateCoolDown, which either starts CoolDownRoutine
 * or, for an offer without a duration, reports completion at once. Entries of displays and
 * countdowns belong together by index, so Start has to size countdowns before an offer can be
 * found. Showing or hiding a badge lines up the visible ones again.
 */
#include "game/offers/OfferTimer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/offers/OfferEffects.h"
#include "game/offers/OfferRWController.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

namespace {

constexpr float kTickPopSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.3f;

// The id carries the instance number of the object passed in, for example "OfferTimerFill42", so
// stopping one ring's tween leaves the other rings running.
std::string FillTweenId(const engine::Object* badge) {
    return "OfferTimerFill" + std::to_string(badge->GetInstanceID());
}

}  // namespace

void OfferTimer::Start() {
    remoteManager = RemoteManager::Instance();
    countdowns.assign(displays.size(), Countdown{});
    if (!displays.empty() && displays.front().timerGO.get() != nullptr) {
        if (auto* rect = displays.front().timerGO.get()->GetComponent<engine::RectTransform>())
            firstBadgePlace = rect->anchoredPosition();
    }
    // The authored scales are recorded before a tween can change them; later pops and resets
    // return to these values, not to whatever size an interrupted tween left behind.
    for (std::size_t i = 0; i < displays.size(); ++i) {
        if (engine::GameObject* badge = displays[i].timerGO.get()) {
            countdowns[i].badgeScale = badge->transform()->localScale();
            badge->SetActive(false);
        }
        if (engine::Text* text = displays[i].timerText.get())
            countdowns[i].textScale = text->transform()->localScale();
    }
    if (OfferRWController* button = offerRWButtonController.get())
        subscriptions_ += button->OnClickCallback.Subscribe<&OfferTimer::ActivateCoolDown>(this);
}

void OfferTimer::ActivateCoolDown(OfferType offer, bool isSucceeded) {
    if (!isSucceeded)
        return;
    std::size_t index = 0;
    BoostDisplay* display = DisplayOf(offer, &index);
    int duration = OfferEffects::Duration(offer, remoteManager);
    // An offer without a badge ends here, and so does a boost whose tuned duration is 0. The
    // latter may still be counting from an earlier start, so its countdown is ended before the
    // completion goes out.
    if (display == nullptr || duration == 0) {
        if (display != nullptr)
            EndCountdown(index);
        ActionManager::OnOfferRWCompleted.Raise(offer);
        return;
    }
    Countdown& countdown = countdowns[index];
    // Two routines on one entry would both decrement secondsLeft, so the old one is stopped before
    // a restart.
    engine::Routines::Stop(countdown.routine);
    countdown.routine = engine::Routines::Start(this, CoolDownRoutine(index, duration));
}

engine::Routine OfferTimer::CoolDownRoutine(std::size_t index, int duration) {
    countdowns[index].running = true;
    countdowns[index].secondsLeft = duration;
    if (engine::GameObject* badge = displays[index].timerGO.get()) {
        // A badge from the previous run may still be shrinking; without the kill, that tween would
        // work against the restored scale and its completion would hide the new countdown.
        engine::Tweens::KillTarget(badge->transform());
        badge->transform()->SetLocalScale(countdowns[index].badgeScale);
        badge->SetActive(true);
    }
    LineUpBadges();
    if (engine::Text* text = displays[index].timerText.get())
        text->SetText(std::to_string(duration));
    if (engine::Image* fill = displays[index].fillImage.get()) {
        engine::Tweens::Kill(FillTweenId(fill));
        fill->SetFillAmount(1.0f);
        engine::Tweens::FillAmount(fill, 0.0f, static_cast<float>(duration))
            .SetEase(engine::Ease::Linear)
            .SetUpdate(engine::TweenUpdate::Fixed)
            .SetId(FillTweenId(fill));
    }
    // A duration of 3 shows 3 at once, then 2, 1 and 0 after one second each; the loop ends right
    // after the 0 is written.
    while (countdowns[index].secondsLeft > 0) {
        co_await engine::Wait::RealSeconds(1.0f);
        int left = --countdowns[index].secondsLeft;
        if (engine::Text* text = displays[index].timerText.get()) {
            text->SetText(std::to_string(left));
            engine::Tweens::KillTarget(text->transform());
            engine::Tweens::Scale(text->transform(), countdowns[index].textScale, kTickPopSeconds)
                .SetFrom(engine::Vector3::zero())
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(engine::TweenUpdate::Fixed);
        }
    }
    // Cleared before the announcement, so a listener that asks IsRunning already gets false.
    countdowns[index].running = false;
    ActionManager::OnOfferRWCompleted.Raise(displays[index].offer);
    if (engine::GameObject* badge = displays[index].timerGO.get()) {
        engine::Tweens::Scale(badge->transform(), engine::Vector3::zero(), kShrinkSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(engine::TweenUpdate::Fixed)
            .OnComplete([this, index, life = life()] {
                // The tween can outlast this component, so the shared life flag is checked before
                // any member is touched.
                if (life->alive)
                    HideBadge(index);
            });
    }
}

// The scale is restored while the badge is hidden, so its next showing starts at full size; the
// remaining badges then close the gap.
void OfferTimer::HideBadge(std::size_t index) {
    if (engine::GameObject* badge = displays[index].timerGO.get()) {
        engine::Tweens::KillTarget(badge->transform());
        badge->SetActive(false);
        badge->transform()->SetLocalScale(countdowns[index].badgeScale);
    }
    LineUpBadges();
}

void OfferTimer::LineUpBadges() {
    if (badgeSpacing <= 0.0f)
        return;
    // Places follow the order of displays, not the order of starting, and hidden badges take none:
    // with a first x of 10 and a spacing of 120, the first and third of three badges stand at 10
    // and 130 while the second is hidden.
    float x = firstBadgePlace.x;
    for (const BoostDisplay& display : displays) {
        engine::GameObject* badge = display.timerGO.get();
        auto* rect = badge != nullptr ? badge->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr || !badge->activeSelf())
            continue;
        rect->SetAnchoredPosition({x, firstBadgePlace.y});
        x += badgeSpacing;
    }
}

void OfferTimer::EndCountdown(std::size_t index) {
    Countdown& countdown = countdowns[index];
    engine::Routines::Stop(countdown.routine);
    countdown.running = false;
    countdown.secondsLeft = 0;
    HideBadge(index);
}

bool OfferTimer::IsRunning(OfferType offer) const {
    const Countdown* countdown = CountdownOf(offer);
    return countdown != nullptr && countdown->running;
}

int OfferTimer::SecondsLeft(OfferType offer) const {
    const Countdown* countdown = CountdownOf(offer);
    return countdown != nullptr && countdown->running ? countdown->secondsLeft : 0;
}

OfferTimer::BoostDisplay* OfferTimer::DisplayOf(OfferType offer, std::size_t* index) {
    // Both sizes bound the search, because countdowns is empty until Start has run; until then
    // nothing is found, and ActivateCoolDown treats the offer as one without a badge.
    for (std::size_t i = 0; i < displays.size() && i < countdowns.size(); ++i) {
        if (displays[i].offer == offer) {
            *index = i;
            return &displays[i];
        }
    }
    return nullptr;
}

const OfferTimer::Countdown* OfferTimer::CountdownOf(OfferType offer) const {
    for (std::size_t i = 0; i < displays.size() && i < countdowns.size(); ++i) {
        if (displays[i].offer == offer)
            return &countdowns[i];
    }
    return nullptr;
}

}  // namespace tessel

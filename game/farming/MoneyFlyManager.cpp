/*
 * Launches pooled coin objects and keeps a record of each flight until its coin lands. MoneyFly
 * takes a coin from TakeCoin, notes it in flights_ with its money and source, and starts tweens
 * whose completion calls Arrive. Arrive removes the record, pays the money, returns the coin to
 * the pool and restarts the timer that ends in Report. When no coin can fly, MoneyFly pays
 * directly, and such money does not enter collectedMoney or its report.
 */
#include "game/farming/MoneyFlyManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameObjectExt.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AnalyticsEvents.h"

namespace tessel {

namespace {

int IncomeMultiplier() {
    // No answer (no pointer controller yet) means no boost.
    int multiplier = ActionManager::IncomeMultiplier.Ask();
    return multiplier > 0 ? multiplier : 1;
}

}  // namespace

void MoneyFlyManager::MoneyFly(PlayGridController* island, engine::Transform* start, int moneyCount,
                               float scaleFactor, EventMessageType source) {
    // This runs before the early returns, so a call with zero money still updates the offer time.
    PrefManager::SetOfflineOfferTime();
    if (moneyCount == 0)
        return;
    if (island == nullptr || ActionManager::ActivePlayGridController.Ask() != island) {
        PrefManager::ChangeMoney(PrefManager::MoneyTimes(moneyCount, IncomeMultiplier()));
        return;
    }
    engine::GameObject* coin = TakeCoin();
    if (coin == nullptr || start == nullptr) {
        PrefManager::ChangeMoney(PrefManager::MoneyTimes(moneyCount, IncomeMultiplier()));
        return;
    }
    engine::Transform* t = coin->transform();
    t->SetPosition(start->position());
    Velmora::TransformExt::Set3DObjectToUI(t, cam.get(), canvasNode.get(), engine::Vector3::one());
    t->SetLocalScale(t->localScale() * scaleFactor);
    t->SetAsLastSibling();

    // Without a usable middle point the coin's own canvas position serves, and without a
    // destination the middle also serves as the end, so the path below always has two points.
    engine::Vector3 middle = t->position();
    if (!moneyDestinationPointMiddles.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(moneyDestinationPointMiddles.size()));
        if (engine::Transform* point = moneyDestinationPointMiddles[pick].get())
            middle = point->position();
    }
    engine::Vector3 end =
        moneyDestinationPoint.get() ? moneyDestinationPoint.get()->position() : middle;
    // One random duration drives all three tweens; shrinking takes 95% of it, so at 0.8 s the coin
    // reaches its final size at 0.76 s, just before landing.
    float duration = engine::Random::Range(0.8f, 0.9f);

    // A reused coin still has the 55 degree turn of its last flight, so the rotation starts over
    // here.
    t->SetRotation(engine::Quaternion::identity());
    engine::Tweens::Rotate(t, {0.0f, 0.0f, 55.0f}, duration).SetEase(engine::Ease::OutQuad);
    ++inFlight_;
    // The record must exist before the coin lands, because Arrive pays only for coins it finds in
    // flights_. inFlight_ changes together with this list.
    flights_.push_back({coin, moneyCount, source});
    // The flight dies with its coin, so the coin is still there when the callback runs.
    engine::Tweens::Path(t, {middle, end}, duration, engine::PathType::CatmullRom, 10)
        .SetEase(engine::Ease::OutQuad)
        .SetId(coin->GetInstanceID())
        .SetUpdate(engine::TweenUpdate::Unscaled)
        .OnComplete([this, coin] { Arrive(coin); });
    engine::Tweens::Scale(t, 0.5f * scaleFactor, 0.95f * duration)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::Unscaled)
        .SetId(coin->GetInstanceID());
}

// Returns an active coin that is no longer in the pool, or null when the pool is empty and the
// template is missing. The caller has to cope with null.
engine::GameObject* MoneyFlyManager::TakeCoin() {
    // Coins that were destroyed with their canvas are dropped.
    while (!pooledMoneys.empty() && pooledMoneys.front().get() == nullptr)
        pooledMoneys.erase(pooledMoneys.begin());
    if (pooledMoneys.empty()) {
        engine::World& world = engine::World::Current();
        if (coinPrefab.empty() || !world.HasTemplate(coinPrefab))
            return nullptr;
        engine::GameObject* made = world.Instantiate(coinPrefab, canvasNode.get());
        // A new coin goes through the pool like an idle one, so the lines below take and activate
        // both in the same way.
        made->SetActive(false);
        pooledMoneys.emplace_back(made);
    }
    engine::GameObject* coin = pooledMoneys.front().get();
    pooledMoneys.erase(pooledMoneys.begin());
    coin->SetActive(true);
    return coin;
}

void MoneyFlyManager::Arrive(engine::GameObject* coin) {
    auto flight = std::find_if(flights_.begin(), flights_.end(),
                               [coin](const Flight& f) { return f.coin == coin; });
    if (flight == flights_.end())
        return;
    // Both values are copied out first because removal overwrites this record with the last one:
    // with A, B, C in the list and A landing, C moves to the front and the list becomes C, B.
    int moneyCount = flight->money;
    EventMessageType source = flight->source;
    *flight = flights_.back();
    flights_.pop_back();
    --inFlight_;
    // The multiplier is asked for at landing, so a boost that starts or ends during the flight
    // decides what this coin pays.
    PrefManager::ChangeMoney(PrefManager::MoneyTimes(moneyCount, IncomeMultiplier()));
    // The batch counts money, like every other money report.
    collectedMoney += moneyCount;
    // A stream of arrivals is reported once, a moment after the last.
    engine::DelayedCall::Cancel(pendingReport_);
    // Each arrival restarts the wait: with 1.5 s, landings at 0, 1 and 2 s give one report at 3.5
    // s. It carries the source of the last landing.
    pendingReport_ =
        engine::DelayedCall::After(this, waitForTransaction, [this, source] { Report(source); });
    Velmora::AudioManager::Play(AudioType::CoinArrived);
    if (engine::Transform* icon = counterIcon.get()) {
        // An unfinished punch is stopped and the scale put back to one, otherwise quick arrivals
        // would start from an enlarged icon. The two loops go up to 1.25 and back in 0.16 s.
        engine::Tweens::Kill("CounterPunch");
        icon->SetLocalScale(engine::Vector3::one());
        engine::Tweens::Scale(icon, 1.25f, 0.08f)
            .SetUpdate(engine::TweenUpdate::Unscaled)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetId("CounterPunch");
    }
    coin->SetActive(false);
    // Landed coins join the back while TakeCoin takes from the front, so the coin idle the longest
    // flies next.
    pooledMoneys.emplace_back(coin);
}

// The total is cleared even when there is no analytics instance, so the next batch starts from
// zero. The balance sent is the one at report time, not at the first landing.
void MoneyFlyManager::Report(EventMessageType source) {
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance())
        analytics->MoneyTransactionEvent(collectedMoney, PrefManager::GetMoney(), source);
    pendingReport_ = {};
    collectedMoney = 0;
}

}  // namespace tessel

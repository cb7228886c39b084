/*
 * Plays a timed burst of coins and pays one sum for the whole burst. MoneyFly places the start
 * point and runs Burst as a routine, which reports the transaction, launches the coins one after
 * another and waits for them to land. The coins' landing callbacks share one flag, so whichever
 * lands first pays. After the wait the routine calls onComplete and switches the object off.
 */
#include "game/farming/MoneyParticle.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/SystemControlManager.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AnalyticsEvents.h"
#include "sdk/Haptics.h"

namespace tessel {

void MoneyParticle::OnEnable() {
    engine::GameObject* parent = engine::GameObject::Create("MoneyParent", transform());
    moneyParentObject = parent;
}

// burstStarted_ is never cleared here, so a second call only updates the offer time: its money is
// not added and its onComplete is not called.
void MoneyParticle::MoneyFly(int money, engine::Vector3 startPoint, int /*messageType*/,
                             EventMessageType source, std::function<void()> onComplete) {
    PrefManager::SetOfflineOfferTime();
    if (burstStarted_)
        return;
    burstStarted_ = true;
    if (engine::Transform* start = StartPos.get())
        start->SetPosition(startPoint);
    engine::Routines::Start(this, Burst(money, source, std::move(onComplete)));
}

// The parameters are taken by value because the routine goes on after MoneyFly has returned.
engine::Routine MoneyParticle::Burst(int money, EventMessageType source,
                                     std::function<void()> onComplete) {
    // The sum decides the number of coins within limits: 2 gives 3 coins, 7 gives 7 and 500 gives
    // 10.
    particleCount = std::clamp(money, 3, 10);
    // The report goes out before anything is paid, so the sum is added to the balance by hand to
    // give the balance after the burst.
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance())
        analytics->MoneyTransactionEvent(money, PrefManager::GetMoney() + money, source);

    engine::Vector3 s = StartPos.get() ? StartPos.get()->position() : transform()->position();
    engine::Vector3 t = TargetPos.get() ? TargetPos.get()->position() : s;
    // The path dips to the right of the start, passes the midpoint half a unit to the right and
    // ends at the target: from (0, 0, 0) to (4, 6, 0) it runs through (0.5, -0.5, 0) and (2.5, 3,
    // 0).
    std::vector<engine::Vector3> path = {s + engine::Vector3(0.5f, -0.5f, 0.0f),
                                         (s + t) * 0.5f + engine::Vector3(0.5f, 0.0f, 0.0f), t};
    auto* system = Velmora::FindManager<Velmora::SystemControlManager>();
    DoScale = system != nullptr && system->IsIpad() ? DoScaleIpad : DoScalePhone;
    // Shared ownership keeps the flag alive for the landing callbacks, whether or not the routine
    // is still running.
    auto pay = std::make_shared<bool>(true);

    engine::World& world = engine::World::Current();
    int launched = 0;
    for (int i = 0; i < particleCount; ++i) {
        if (Money.empty() || !world.HasTemplate(Money))
            break;
        ++launched;
        engine::GameObject* coin = world.Instantiate(
            Money, moneyParentObject.get() ? moneyParentObject.get()->transform() : transform());
        coin->SetName(std::to_string(i));
        engine::Transform* ct = coin->transform();
        ct->SetPosition(s);
        ct->SetLocalScale(StartSize);
        engine::Tweens::Scale(ct, DoScale, 0.75f);
        engine::Tweens::Rotate(ct, engine::Vector3::zero(), 0.75f);
        engine::Ref<engine::GameObject> coinRef(coin);
        engine::Tweens::Path(ct, std::span<const engine::Vector3>(path.data(), path.size()), 1.0f,
                             engine::PathType::CatmullRom, 10)
            .SetEase(engine::Ease::InOutSine)
            .SetUpdate(engine::TweenUpdate::Unscaled)
            .OnComplete([coinRef, pay, money] {
                sdk::Haptics::Current().SoftImpact();
                if (*pay) {
                    PrefManager::ChangeMoney(money);
                    *pay = false;
                }
                if (engine::GameObject* arrived = coinRef.get())
                    arrived->SetActive(false);
            });
        // Ten coins start within about 0.72 s and the last lands at about 1.72 s. The loop ends at
        // about 0.8 s, so at normal time scale the 1.35 s wait below finishes at about 2.15 s,
        // after every landing.
        co_await engine::Wait::Seconds(0.08f);
    }
    // Without coins to carry it, the money is added at once.
    if (launched == 0 && *pay) {
        PrefManager::ChangeMoney(money);
        *pay = false;
    }
    co_await engine::Wait::Seconds(1.35f);
    if (onComplete)
        onComplete();
    gameObject()->SetActive(false);
    PrefManager::SetOfflineOfferTime();
}

}  // namespace tessel

/*
 * Links the game-start event to a coroutine that talks to the store in two steps: request a flow,
 * then launch it with the result of that request. OnGameStart and AndroidRequestRate both start
 * the coroutine, and only the first looks at the level.
 */
#include "game/services/RateUsRequest.h"

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/tuning/RemoteManager.h"
#include "sdk/StoreReview.h"

namespace tessel {

void RateUsRequest::Start() {
    subscriptions_ +=
        Velmora::GameManager::Instance()->GameStart.Subscribe<&RateUsRequest::OnGameStart>(this);
}

void RateUsRequest::OnGameStart() {
    RemoteManager* remote = RemoteManager::Instance();
    // The match is exact: with a tuned value of 5, a start at level 5 asks, while starts at levels
    // 4 and 6 do not.
    if (RemoteManager::TuningOf(remote).RateUsRequest == PrefManager::GetLevel())
        engine::Routines::Start(this, ReviewRoutine());
}

void RateUsRequest::AndroidRequestRate() {
    engine::Routines::Start(this, ReviewRoutine());
}

engine::Routine RateUsRequest::ReviewRoutine() {
    sdk::ReviewManager reviewManager;
    auto request = reviewManager.RequestReviewFlow();
    // The predicates capture plain pointers: the operations live in this frame's locals, and a
    // shared pointer copied into a temporary of a co_await expression is released twice by GCC 12.
    co_await engine::Wait::Until([op = request.get()] { return op->isDone(); });
    if (request->error() != sdk::ReviewErrorCode::NoError) {
        engine::Debug::LogWarning("Store review: requesting the review flow failed: " +
                                  std::string(sdk::ReviewErrorCodeName(request->error())));
        co_return;
    }
    // The result is read only here, after the error check, and the launch needs it, so the steps
    // cannot be swapped.
    auto launch = reviewManager.LaunchReviewFlow(request->result());
    co_await engine::Wait::Until([op = launch.get()] { return op->isDone(); });
    if (launch->error() != sdk::ReviewErrorCode::NoError) {
        engine::Debug::LogWarning("Store review: launching the review flow failed: " +
                                  std::string(sdk::ReviewErrorCodeName(launch->error())));
    }
}

}  // namespace tessel

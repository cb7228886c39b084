/*
 * Simulates the store's two review steps. Each call fixes its error and finish time at once from
 * the current behaviour and returns an operation that the caller polls against the real-time
 * clock, so a later Configure does not alter operations already handed out.
 */
#include "sdk/StoreReview.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "sdk/InstalledSdk.h"

namespace sdk {

namespace {
std::shared_ptr<StoreReview>& Installed() {
    return InstalledSdk<StoreReview, StoreReview>::InCurrentWorld();
}
}  // namespace

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::StoreUnavailable:
            return "StoreUnavailable";
        case ReviewErrorCode::NetworkError:
            return "NetworkError";
        case ReviewErrorCode::QuotaExceeded:
            return "QuotaExceeded";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    return "Unknown";
}

template <class Result>
bool ReviewOperation<Result>::isDone() const {
    return engine::Time::realtimeSinceStartup() >= doneAt_;
}

// The body of isDone is visible only in this source file, so each result type used elsewhere needs
// an instantiation here or linking fails.
template class ReviewOperation<ReviewInfo>;
template class ReviewOperation<NoResult>;

std::shared_ptr<ReviewOperation<ReviewInfo>> StoreReview::RequestReviewFlow() {
    // Counted before use, so the first request carries number 1; requests that end in an error
    // count too.
    ++requests_;
    float doneAt = engine::Time::realtimeSinceStartup() + behaviour_.latencySeconds;
    return std::make_shared<ReviewOperation<ReviewInfo>>(doneAt, behaviour_.requestError,
                                                         ReviewInfo{requests_});
}

std::shared_ptr<ReviewOperation<NoResult>> StoreReview::LaunchReviewFlow(const ReviewInfo&) {
    ++launches_;
    // The prompt counts as shown at launch, before the operation reports done.
    if (behaviour_.launchError == ReviewErrorCode::NoError) {
        ++shown_;
        engine::Debug::Log("Store review: the review prompt is shown");
    }
    // With a latency of 0.25, a launch at 10.0 is done from 10.25 on.
    float doneAt = engine::Time::realtimeSinceStartup() + behaviour_.latencySeconds;
    return std::make_shared<ReviewOperation<NoResult>>(doneAt, behaviour_.launchError, NoResult{});
}

StoreReview& StoreReview::Current() {
    return *Installed();
}

void StoreReview::SetCurrent(std::shared_ptr<StoreReview> review) {
    // Null installs a fresh instance with zero counters and default behaviour.
    Installed() = review ? std::move(review) : std::make_shared<StoreReview>();
}

}  // namespace sdk

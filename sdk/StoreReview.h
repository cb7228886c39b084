#pragma once

#include <memory>
#include <string_view>

namespace sdk {

// Why a review step failed. `NoError` when it did not.
enum class ReviewErrorCode {
    NoError,
    StoreUnavailable,
    NetworkError,
    QuotaExceeded,
    InternalError,
};

// "NoError", "StoreUnavailable", ...
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// What the store hands back for a granted review request; the launch needs it.
struct ReviewInfo {
    int requestNumber = 0;
};

// A review step that finishes later: poll `isDone`, then read `error` (and, for a request,
// `result`).
template <class Result>
class ReviewOperation {
public:
    ReviewOperation(float doneAtRealtime, ReviewErrorCode error, Result result)
        : doneAt_(doneAtRealtime), error_(error), result_(result) {}

    bool isDone() const;
    ReviewErrorCode error() const { return error_; }
    const Result& result() const { return result_; }

private:
    float doneAt_;
    ReviewErrorCode error_;
    Result result_;
};

struct NoResult {};

// How the stand-in answers, set by the run (a test, or a command-line choice).
struct StoreReviewBehaviour {
    // The error of every review request; NoError grants it.
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    // The error of every launch; NoError shows the prompt.
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    // Real seconds each step takes to finish.
    float latencySeconds = 0.25f;
};

// The store-review package. Asking for the review flow and launching it both finish after
// `latencySeconds` of real time, with the configured errors. Whether the player then rates is
// never told to the game. Counts what was asked so that tests can read it.
class StoreReview {
public:
    void Configure(const StoreReviewBehaviour& behaviour) { behaviour_ = behaviour; }
    const StoreReviewBehaviour& behaviour() const { return behaviour_; }

    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow();
    std::shared_ptr<ReviewOperation<NoResult>> LaunchReviewFlow(const ReviewInfo& info);

    int requestCount() const { return requests_; }
    int launchCount() const { return launches_; }
    // Launches that showed the prompt (finished without an error).
    int promptsShown() const { return shown_; }

    // The package the game uses; a fresh one (everything succeeds) until another is installed.
    static StoreReview& Current();
    static void SetCurrent(std::shared_ptr<StoreReview> review);

private:
    StoreReviewBehaviour behaviour_;
    int requests_ = 0;
    int launches_ = 0;
    int shown_ = 0;
};

// The review manager the game creates for one review: a thin handle on the package.
class ReviewManager {
public:
    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() {
        return StoreReview::Current().RequestReviewFlow();
    }
    std::shared_ptr<ReviewOperation<NoResult>> LaunchReviewFlow(const ReviewInfo& info) {
        return StoreReview::Current().LaunchReviewFlow(info);
    }
};

}  // namespace sdk

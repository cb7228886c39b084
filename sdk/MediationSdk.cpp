/*
 * Simulates an ad network whose loads, countdown and refills advance in Update. Init only marks
 * the start as pending; the next Update makes the SDK ready and requests the first two full-screen
 * ads. Each ad kind has a slot that goes from loading to loaded, and showing a full-screen ad
 * empties its slot until CloseAd requests another. At most one full-screen ad is open, held in
 * open_, while the banner is tracked separately. The visible screen is optional: all state and
 * events work without it.
 */
#include "sdk/MediationSdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "sdk/AdImpressions.h"

namespace sdk {

namespace {
// What the simulated network pays per impression, in US dollars.
double RevenueOf(AdUnit unit) {
    switch (unit) {
        case AdUnit::RewardedVideo:
            return 0.012;
        case AdUnit::Interstitial:
            return 0.006;
        case AdUnit::Banner:
            return 0.0004;
    }
    return 0.0;
}
}  // namespace

void MediationSdk::Awake() {
    // The first live component stays the shared instance; a later one does not displace it.
    if (instance.get() == nullptr)
        instance = this;
    // The seed is read once here, so it must be configured before this component awakes. The fill
    // mode is read again at each load.
    coin_.seed(AdNetworkConfig::Current().seed);
}

void MediationSdk::OnDestroy() {
    // The screen object is separate and survives scene loads, so it would outlast this component
    // if not destroyed here.
    if (engine::GameObject* screen = screenObject_.get())
        engine::Object::Destroy(screen);
}

double MediationSdk::Now() {
    return engine::Time::realtimeSinceStartup();
}

void MediationSdk::Init(std::string appKey) {
    // Covers both the wait for the next Update and the time after it, so a repeated call cannot
    // replace the key or restart loading.
    if (initPending_ || initialized_)
        return;
    appKey_ = std::move(appKey);
    initPending_ = true;
}

void MediationSdk::Update() {
    if (initPending_) {
        initPending_ = false;
        // Set before the event is raised, so a handler of Initialized can already call LoadBanner,
        // which is refused until then.
        initialized_ = true;
        RequestLoad(rewarded_);
        RequestLoad(interstitial_);
        Initialized.Raise();
    }
    CompleteLoad(rewarded_);
    CompleteLoad(interstitial_);
    // CompleteLoad also returns false while a load is still waiting. Checking the due time first
    // makes false mean "not filled" here, so BannerLoadFailed is not raised on every waiting
    // frame.
    if (banner_.loading && Now() >= banner_.due) {
        if (CompleteLoad(banner_)) {
            BannerLoaded.Raise();
        } else {
            BannerLoadFailed.Raise();
        }
    }
    if (open_) {
        if (AdScreen* screen = Screen())
            screen->ShowCountdown(secondsLeft(), closable());
    }
}

void MediationSdk::RequestLoad(Slot& slot, float delay) {
    // Any ad already in the slot is given up, so the slot is not loaded and loading at once.
    slot.loaded = false;
    slot.loading = true;
    slot.due = Now() + delay;
}

bool MediationSdk::CompleteLoad(Slot& slot) {
    if (!slot.loading || Now() < slot.due)
        return false;
    slot.loading = false;
    if (Filled()) {
        slot.loaded = true;
        return true;
    }
    // An unfilled request is queued again, so the slot keeps trying without the game asking. With
    // a due time of 10, a failure noticed at 10.2 retries at 10.2 plus kRetrySeconds.
    RequestLoad(slot, kRetrySeconds);
    return false;
}

bool MediationSdk::Filled() {
    switch (AdNetworkConfig::Current().mode) {
        case AdFillMode::Fill:
            return true;
        case AdFillMode::NoFill:
            return false;
        case AdFillMode::Flaky:
            // Draws from the network's own generator, one toss per completed request; an even
            // number fills it.
            return coin_() % 2 == 0;
    }
    return false;
}

bool MediationSdk::IsRewardedVideoAvailable() const {
    return initialized_ && !open_ && rewarded_.loaded;
}

bool MediationSdk::IsInterstitialReady() const {
    return initialized_ && !open_ && interstitial_.loaded;
}

bool MediationSdk::ShowRewardedVideo(std::string_view placement) {
    if (!IsRewardedVideoAvailable())
        return false;
    return ShowFullScreen(AdUnit::RewardedVideo, placement);
}

bool MediationSdk::ShowInterstitial(std::string_view placement) {
    if (!IsInterstitialReady())
        return false;
    return ShowFullScreen(AdUnit::Interstitial, placement);
}

bool MediationSdk::ShowFullScreen(AdUnit unit, std::string_view placement) {
    bool rewarded = unit == AdUnit::RewardedVideo;
    (rewarded ? rewarded_ : interstitial_).loaded = false;
    float length = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    // Set before the screen and the events are involved, because closable and secondsLeft read it
    // and handlers must find both ad kinds unavailable.
    open_ = Showing{unit, std::string(placement), Now(), length};
    if (rewarded) {
        ++rewardedShown_;
    } else {
        ++interstitialsShown_;
    }
    if (AdScreen* screen = Screen()) {
        screen->OpenFullScreen(unit, length);
        // Gives the screen its first countdown at once rather than leaving it without one until
        // the next Update.
        screen->ShowCountdown(length, closable());
    }
    // The impression counts when the ad opens, however soon it is closed, and its subscribers run
    // before those of the opened event.
    ReportImpression(unit, placement);
    if (rewarded) {
        RewardedVideoOpened.Raise();
    } else {
        InterstitialOpened.Raise();
    }
    return true;
}

std::optional<AdUnit> MediationSdk::openAd() const {
    if (!open_)
        return std::nullopt;
    return open_->unit;
}

float MediationSdk::secondsLeft() const {
    if (!open_)
        return 0.0f;
    // A length of 5 opened at 10.0 leaves 3 at time 12.0. At 14.99995 the remaining 0.00005 is
    // below the threshold and counts as 0, so the ad is finished.
    double left = open_->length - (Now() - open_->openedAt);
    // Frames of simulated time add up to the length only within rounding.
    return left < 1e-4 ? 0.0f : static_cast<float>(left);
}

bool MediationSdk::closable() const {
    if (!open_)
        return false;
    // A rewarded video can be closed at any moment, at the price of its reward; an interstitial
    // must play through first.
    return open_->unit == AdUnit::RewardedVideo || secondsLeft() <= 0.0f;
}

void MediationSdk::CloseAd() {
    if (!open_ || !closable())
        return;
    Showing closed = std::move(*open_);
    // Must be read before open_ is reset: with nothing open secondsLeft returns 0, and every
    // skipped video would pass as finished.
    bool finished = secondsLeft() <= 0.0f;
    // Cleared before the events, so a handler may open the other kind of ad if it is loaded.
    open_.reset();
    if (AdScreen* screen = Screen())
        screen->CloseFullScreen();
    if (closed.unit == AdUnit::RewardedVideo) {
        // Requested before the events, so the slot is already loading when handlers run; the next
        // video becomes available in a later Update.
        RequestLoad(rewarded_);
        RewardedVideoCompleted.Raise(finished);
        RewardedVideoClosed.Raise();
    } else {
        RequestLoad(interstitial_);
        InterstitialClosed.Raise();
    }
}

void MediationSdk::LoadBanner() {
    // A request already under way keeps its due time, including a retry after a failed load.
    // Calling this with a loaded banner discards that load and starts another.
    if (!initialized_ || banner_.loading)
        return;
    RequestLoad(banner_);
}

void MediationSdk::ShowBanner() {
    // A repeated call while the banner is visible reports no second impression.
    if (!banner_.loaded || bannerVisible_)
        return;
    bannerVisible_ = true;
    if (AdScreen* screen = Screen())
        screen->SetBannerVisible(true);
    ReportImpression(AdUnit::Banner, "Banner");
}

void MediationSdk::ClickBanner() {
    if (!bannerVisible_)
        return;
    BannerClicked.Raise();
    bannerVisible_ = false;
    // The click uses the banner up. No new load starts here, so LoadBanner must be called before
    // ShowBanner works again.
    banner_.loaded = false;
    if (AdScreen* screen = Screen())
        screen->SetBannerVisible(false);
    BannerCollapsed.Raise("The banner collapsed after a click");
}

void MediationSdk::ReportImpression(AdUnit unit, std::string_view placement) {
    AdImpression impression;
    impression.adNetwork = std::string(kNetworkName);
    impression.adUnit = std::string(AdUnitName(unit));
    // An impression without a placement is named "Default" instead of carrying an empty name.
    impression.instanceName = placement.empty() ? "Default" : std::string(placement);
    impression.precision = "ESTIMATED";
    impression.revenue = RevenueOf(unit);
    AdImpressions::Report(impression);
}

// Builds the screen on first need and finds it again through screenObject_ afterwards. The result
// is null without a world, a template or an AdScreen on the built object, so every caller checks
// it.
AdScreen* MediationSdk::Screen() {
    if (engine::GameObject* built = screenObject_.get())
        return built->GetComponentInChildren<AdScreen>(true);
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr || !world->HasTemplate(kScreenTemplate))
        return nullptr;
    engine::GameObject* built = world->Instantiate(kScreenTemplate);
    if (built == nullptr)
        return nullptr;
    world->DontDestroyOnLoad(built);
    screenObject_ = built;
    AdScreen* screen = built->GetComponentInChildren<AdScreen>(true);
    if (screen != nullptr) {
        // The screen is a separate object, so its handlers hold a checked reference instead of
        // this; a tap after this component is gone does nothing.
        engine::Ref<MediationSdk> self(this);
        screen->onClose = [self] {
            if (MediationSdk* live = self.get())
                live->CloseAd();
        };
        screen->onBannerClick = [self] {
            if (MediationSdk* live = self.get())
                live->ClickBanner();
        };
    }
    return screen;
}

}  // namespace sdk

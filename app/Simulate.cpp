/*
 * Lets a simulated player play the game and gathers the figures, in two roles of one program.
 * RunSimulation, the parent, starts a child process per tuning and seed, waits for them and hands
 * their records to WriteReport; RunOneSimulation, the child, plays one run and writes its record
 * as JSON. Within a run PlayOneRun sets the clock and calls PlaySession, whose loop passes a state
 * dump to the Recorder and then to the Bot, feeds the chosen steps to the simulated input and
 * steps the world. Bot and Recorder outlive the sessions, while each session has a World of its
 * own.
 */
#include "app/Simulate.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "app/SimReport.h"
#include "app/StartChecks.h"
#include "content/Content.h"
#include "content/ShapeTable.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/SimulatedInput.h"
#include "game/core/ActionManager.h"
#include "game/framework/PrefabManager.h"
#include "game/persistence/PrefManager.h"
#include "game/statedump/StateDump.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/RemoteConfig.h"

extern char** environ;

namespace app {

namespace {

// Each world step is this long in game time, however long it takes to compute.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A sample of money, income and level for the plots, this often (game seconds).
constexpr double kSampleSeconds = 5.0;
// A stretch without progress longer than this is a stall.
constexpr double kStallSeconds = 120.0;
// The game's clock starts here in every run, so that runs repeat.
// The offer card's kind for what the farm made while the player was away.
constexpr int kOfflineEarningsOffer = 2;
constexpr std::chrono::seconds kEpoch{1767225600};  // 2026-01-01 00:00 UTC

// What the player knows about the pieces: the shape table and what a tap turns each into.
sim::ShapeBook Shapes() {
    // The book is keyed by the integer value of the shape, and turnsInto holds the integer value
    // of what RotatedShape gives for it.
    sim::ShapeBook book;
    for (const content::ShapeEntry& entry : content::ShapeTable()) {
        sim::ShapeFootprint footprint;
        for (const content::ShapeTriangle& tri : entry.triangles)
            footprint.triangles.push_back({tri.dx, tri.dy, static_cast<int>(tri.direction)});
        footprint.turnsInto = static_cast<int>(Velmora::PrefabManager::RotatedShape(entry.shape));
        book[static_cast<int>(entry.shape)] = std::move(footprint);
    }
    return book;
}

void FixSeed(std::uint32_t seed) {
    // Sets both the generator's state and the source of later seeds, so equal seeds give equal
    // sequences. The lambda keeps its value behind a shared pointer, so copies of it advance one
    // common sequence; the unsigned arithmetic simply wraps around at 32 bits.
    engine::Random::InitState(seed);
    auto sequence = std::make_shared<std::uint32_t>(seed);
    engine::Random::SetSeedSource([sequence] {
        *sequence = *sequence * 1664525u + 1013904223u;
        return *sequence;
    });
}

// Feeds the player's steps to the same simulated pointer a script uses.
void Feed(const std::vector<sim::InputStep>& steps) {
    using engine::SimulatedInput;
    // The order of the steps matters, since a drag is a press, its moves and a release.
    for (const sim::InputStep& step : steps) {
        engine::Vector2 at = engine::InputScript::FromTopLeft({step.at.x, step.at.y});
        switch (step.kind) {
            case sim::InputStep::Kind::Tap:
                SimulatedInput::Tap(at);
                break;
            case sim::InputStep::Kind::Press:
                SimulatedInput::Press(at);
                break;
            case sim::InputStep::Kind::Move:
                SimulatedInput::Move(at, step.frames);
                break;
            case sim::InputStep::Kind::Release:
                SimulatedInput::Release();
                break;
            case sim::InputStep::Kind::Wait:
                SimulatedInput::Wait(step.frames);
                break;
        }
    }
}

using Json = tessel::StateDump::Json;

std::string IslandName(int island) {
    return "Island" + std::to_string(island + 1);
}

// Milestones that hold in a dump, by name.
std::vector<std::string> MilestonesIn(const Json& dump) {
    std::vector<std::string> held;
    // A dump without a tutorial, or with a step that is no string, reads as "off" and so counts as
    // lessons done.
    const Json* tutorial = dump.contains("tutorial") ? &dump["tutorial"] : nullptr;
    std::string step = tutorial != nullptr && (*tutorial)["step"].is_string()
                           ? (*tutorial)["step"].get<std::string>()
                           : "off";
    if (step == "done" || step == "off")
        held.push_back("lessons done");
    int level = dump.value("level", 0);
    // Yields each threshold at or below the level, not just the highest, so one that was jumped
    // over between two looks is still recorded.
    for (int milestone : MilestoneLevels()) {
        if (level >= milestone)
            held.push_back("level " + std::to_string(milestone));
    }
    if (dump.contains("islands") && dump["islands"].is_array()) {
        for (const Json& island : dump["islands"]) {
            int type = island.value("type", 0);
            if (!island.value("purchased", false))
                continue;
            held.push_back(IslandName(type));
            for (const Json& area : island["areas"]) {
                // Area numbers are used as they are, while island types count from 0 and are
                // shifted by one in IslandName. The first area gets no name of its own, since the
                // island's name already stands for it.
                int areaType = area.value("type", 0);
                if (areaType >= 2 && area.value("state", "") == "open")
                    held.push_back(IslandName(type) + " Area" + std::to_string(areaType));
            }
        }
    }
    return held;
}

int PiecesOnFarm(const Json& dump) {
    int pieces = 0;
    if (dump.contains("islands") && dump["islands"].is_array()) {
        for (const Json& island : dump["islands"]) {
            if (island.contains("pieces") && island["pieces"].is_array())
                pieces += static_cast<int>(island["pieces"].size());
        }
    }
    return pieces;
}

// Watches the run through the dumps the player looks at.
class Recorder {
public:
    // Only a reference to the settings is kept, so they have to outlive the Recorder.
    explicit Recorder(const RunSettings& settings) : settings_(settings) {}

    // Expects the looks in time order, with previous being the decision made at the look before.
    // offset turns the session's own time into seconds of the whole run: 12 s into a session that
    // began at 600 is 612.
    void Look(const Json& dump, double offset, const sim::Decision& previous) {
        double t = offset + dump.value("time", 0.0);
        long long money = dump.value("money", 0LL);
        // The first look has no earlier balance to compare with. A rise after a decision that
        // spends is left out too, because it mixes income with cost: earning 100 and paying 30
        // would show as a gain of 70.
        if (looks_ > 0) {
            long long gained = money - lastMoney_;
            if (gained > 0 && !previous.spends)
                gains_.emplace_back(t, gained);
        }
        // Gains are appended in time order, so those older than a minute are all at the front.
        while (!gains_.empty() && gains_.front().first < t - 60.0)
            gains_.erase(gains_.begin());
        ++looks_;
        lastMoney_ = money;
        for (const std::string& name : MilestonesIn(dump)) {
            // MilestonesIn names what holds now, again at each look, so only the first sight sets
            // the time and the place in order_. KeepDumps has to run here, while previousDump_ is
            // still the look before.
            if (milestones_.contains(name))
                continue;
            milestones_[name] = t;
            order_.push_back(name);
            KeepDumps(name, dump);
        }
        int pieces = PiecesOnFarm(dump);
        // Only rises count, each measured from the look before: 5, 4, 6 pieces add 2. The base
        // follows a fall as well, so the next piece put down is counted.
        if (pieces > lastPieces_)
            placed_ += pieces - lastPieces_;
        lastPieces_ = pieces;
        // Ads: the counters of the ad network (they start again with each session).
        if (dump.contains("ads")) {
            int rewarded = dump["ads"].value("rewardedShown", 0);
            int inter = dump["ads"].value("interstitialsShown", 0);
            // A counter lower than last time shows that a new session began, and both bases go
            // back to 0: after 3 in one session, a reading of 1 in the next adds 1 to the total.
            if (rewarded < lastRewarded_ || inter < lastInter_)
                lastRewarded_ = lastInter_ = 0;
            rewarded_ += std::max(0, rewarded - lastRewarded_);
            interstitials_ += std::max(0, inter - lastInter_);
            lastRewarded_ = rewarded;
            lastInter_ = inter;
        }
        const Json& ui = dump.contains("ui") ? dump["ui"] : Json();
        bool offerOpen =
            ui.contains("OfferPanelState") && ui["OfferPanelState"].value("open", false);
        // Counts the change from closed to open, so a card that stays up over several looks counts
        // once.
        if (offerOpen && !offerOpen_) {
            const Json& offer = ui["OfferPanelState"]["offer"];
            ++offersShown_[offer.is_number() ? OfferName(offer.get<int>()) : "offer"];
        }
        // What the farm made while the player was away: the card says how much, declined or
        // (five times as much) for a video; it is counted when the card goes.
        const Json& offer = offerOpen ? ui["OfferPanelState"]["offer"] : Json();
        // While the card is up its two sums are read again at each look, and the last reading
        // counts. Decided notes in the meantime whether it was accepted; the first look without an
        // open offer then books one sum or the other and clears the flag for the next card.
        if (offer.is_number() && offer.get<int>() == kOfflineEarningsOffer) {
            offlineOnCard_ = AmountIn(ui, "OfferTitleText");
            offlineForVideo_ = AmountIn(ui, "OfferLongDescriptionText");
            offlineCardOpen_ = true;
        } else if (offlineCardOpen_ && !offerOpen) {
            offlineCardOpen_ = false;
            ++offlineCards_;
            offlineCollected_ += offlineAccepted_ ? offlineForVideo_ : offlineOnCard_;
            offlineAccepted_ = false;
        }
        offerOpen_ = offerOpen;
        // Samples are taken at looks, so they lie at least five seconds apart but not on a fixed
        // grid; Resample in app/SimReport.cpp brings them onto one.
        if (t >= nextSample_) {
            // Scales the gains of the last minute to a rate. Early in the run the window is only t
            // long: 50 earned by second 30 give 100 a minute. The floor of 1 avoids a division by
            // zero at the start.
            double span = std::min(60.0, std::max(t, 1.0));
            long long sum = 0;
            for (const auto& gain : gains_)
                sum += gain.second;
            series_.push_back(
                SimJson::array({Round(t), money, Round(static_cast<double>(sum) * 60.0 / span),
                                dump.value("level", 0)}));
            nextSample_ = t + kSampleSeconds;
        }
        // The look before a milestone is kept only for the dumps asked for (a copy a look costs).
        if (!settings_.keepDumps.empty())
            previousDump_ = dump;
        lastTime_ = t;
    }

    bool Reached(const std::string& milestone) const { return milestones_.contains(milestone); }
    void SessionStarts() { ++sessions_; }

    // Has to follow Look for the same dump, because offlineCardOpen_ tells here whether the
    // accepted offer is the offline earnings card.
    void Decided(const sim::Decision& decision, double t) {
        if (!decision.steps.empty())
            ++moves_;
        discarded_ += decision.discarded;
        bought_ += decision.bought + (decision.kind == "buyTriangle" ? 1 : 0);
        if (decision.kind == "acceptOffer")
            ++accepted_;
        if (offlineCardOpen_ && decision.kind == "acceptOffer")
            offlineAccepted_ = true;
        // A kind that is not listed, such as acceptOffer, does not end an idle stretch.
        bool progress = decision.kind == "place" || decision.kind == "buyPiece" ||
                        decision.kind == "buyTriangle" || decision.kind == "buyArea" ||
                        decision.kind == "upgrade" || decision.kind == "lesson" ||
                        decision.kind == "turn" || decision.kind == "discard";
        if (progress) {
            CloseStall(t);
            stallStart_ = -1.0;
        } else if (!decision.idleBecause.empty()) {
            // The first idle decision marks the start and clears the counts of the stretch before;
            // later ones only add to the count of their reason.
            if (stallStart_ < 0.0) {
                stallStart_ = t;
                causes_.clear();
            }
            ++causes_[decision.idleBecause];
        }
    }

    // Closes a stretch that is still open, so a run that ends stuck reports its stall. By now
    // previousDump_ is the dump of the last look, which is what end.json receives.
    SimJson Finish(double t, double wallSeconds) {
        CloseStall(t);
        if (!settings_.keepDumps.empty())
            std::ofstream(settings_.keepDumps + "/end.json") << previousDump_.dump();
        SimJson record = SimJson::object();
        record["seed"] = settings_.seed;
        record["strategy"] = sim::StrategyName(settings_.strategy);
        record["minutes"] = settings_.minutes;
        if (!settings_.until.empty())
            record["until"] = settings_.until;
        // order_ gives the sequence in which the milestones were first seen, which the map, sorted
        // by name, does not keep.
        SimJson milestones = SimJson::object();
        for (const std::string& name : order_)
            milestones[name] = Round(milestones_[name]);
        record["milestones"] = milestones;
        record["stalls"] = stalls_;
        record["placed"] = placed_;
        record["discarded"] = discarded_;
        record["bought"] = bought_;
        record["ads"] = {{"rewarded", rewarded_}, {"interstitials", interstitials_}};
        SimJson offers = SimJson::object();
        int shown = 0;
        for (const auto& [name, count] : offersShown_) {
            offers[name] = count;
            shown += count;
        }
        record["offers"] = {{"shown", shown}, {"accepted", accepted_}, {"byOffer", offers}};
        // Sessions: how many the run played (a game started again each time), the minutes away
        // between two, and the offline earnings greeted with and collected.
        record["sessions"] = {
            {"played", sessions_},
            {"awayMinutes",
             settings_.strategy == sim::Strategy::Sessions ? settings_.awayMinutes : 0.0},
            {"offlineCards", offlineCards_},
            {"offlineEarnings", offlineCollected_}};
        record["finalMoney"] = lastMoney_;
        record["looks"] = looks_;
        record["moves"] = moves_;
        record["wallSeconds"] = Round(wallSeconds);
        record["series"] = series_;
        return record;
    }

private:
    static double Round(double value) { return std::round(value * 10.0) / 10.0; }

    // The sum a label shows after its "$" ("Your farm made $27"), 0 without one.
    static long long AmountIn(const Json& ui, const char* name) {
        if (!ui.contains(name) || !ui[name].contains("text") || !ui[name]["text"].is_string())
            return 0;
        std::string text = ui[name]["text"].get<std::string>();
        std::size_t dollar = text.find('$');
        long long amount = 0;
        // Without a "$" the index starts at the end of the text and the loop does nothing.
        // Otherwise it takes the digits straight after the sign: "$27" gives 2, then 2 * 10 + 7 =
        // 27.
        for (std::size_t i = dollar == std::string::npos ? text.size() : dollar + 1;
             i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            amount = amount * 10 + (text[i] - '0');
        return amount;
    }

    static std::string OfferName(int offer) {
        // The position is the offer's number, with 2 matching kOfflineEarningsOffer, so the order
        // must not change and the bound of 7 below has to grow with the list.
        static const char* names[] = {"speed", "income",   "offline earnings", "crop upgrade",
                                      "none",  "triangle", "discard"};
        return offer >= 0 && offer < 7 ? names[offer] : "offer " + std::to_string(offer);
    }

    void CloseStall(double t) {
        // A stretch of exactly 120 seconds is not yet a stall. This return leaves stallStart_ as
        // it is; Decided resets it afterwards.
        if (stallStart_ < 0.0 || t - stallStart_ <= kStallSeconds)
            return;
        std::string cause;
        int most = 0;
        // The reason given at the most looks becomes the cause. On a tie the first by name wins,
        // since the map is sorted and only a larger count replaces the one held.
        for (const auto& [text, count] : causes_) {
            if (count > most) {
                most = count;
                cause = text;
            }
        }
        stalls_.push_back(
            {{"start", Round(stallStart_)}, {"seconds", Round(t - stallStart_)}, {"cause", cause}});
        stallStart_ = -1.0;
    }

    void KeepDumps(const std::string& name, const Json& dump) const {
        if (settings_.keepDumps.empty())
            return;
        // "level 4" becomes level_4.json, next to level_4.before.json for the look before it, if
        // there was one.
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '_');
        std::ofstream(settings_.keepDumps + "/" + file + ".json") << dump.dump();
        if (!previousDump_.is_null())
            std::ofstream(settings_.keepDumps + "/" + file + ".before.json")
                << previousDump_.dump();
    }

    const RunSettings& settings_;
    std::map<std::string, double> milestones_;
    std::vector<std::string> order_;
    std::vector<std::pair<double, long long>> gains_;
    SimJson series_ = SimJson::array();
    SimJson stalls_ = SimJson::array();
    std::map<std::string, int> causes_;
    std::map<std::string, int> offersShown_;
    Json previousDump_;
    // A negative value means that no idle stretch is open.
    double stallStart_ = -1.0;
    double nextSample_ = 0.0;
    double lastTime_ = 0.0;
    // This balance carries over from session to session, so the first look of a new session is
    // compared with the last look of the one before.
    long long lastMoney_ = 0;
    long long looks_ = 0, moves_ = 0;
    int lastPieces_ = 0, placed_ = 0, discarded_ = 0, bought_ = 0, accepted_ = 0;
    int lastRewarded_ = 0, lastInter_ = 0, rewarded_ = 0, interstitials_ = 0;
    bool offerOpen_ = false;
    int sessions_ = 0, offlineCards_ = 0;
    long long offlineOnCard_ = 0, offlineForVideo_ = 0, offlineCollected_ = 0;
    bool offlineCardOpen_ = false, offlineAccepted_ = false;
};

// TESSEL_SIM_TRACE=1 prints every move of the simulated player on standard error.
void Trace(const Json& view, const sim::Decision& decision, double played) {
    std::string steps;
    for (const sim::InputStep& step : decision.steps) {
        // Indexed by the number of the step's kind, so the order has to follow that enum.
        const char* names[] = {"tap", "press", "move", "release", "wait"};
        steps += std::string(" ") + names[static_cast<int>(step.kind)];
        if (step.kind != sim::InputStep::Kind::Release && step.kind != sim::InputStep::Kind::Wait)
            steps += "(" + std::to_string(static_cast<int>(step.at.x)) + "," +
                     std::to_string(static_cast<int>(step.at.y)) + ")";
    }
    std::string held =
        view.contains("held") && !view["held"].is_null() ? " held=" + view["held"].dump() : "";
    const Json& ui = view["ui"];
    if (ui.contains("UpgradePanel") && ui["UpgradePanel"].value("visible", false))
        held += " upgrades=" + ui["LengthUpgradeButton"].dump() + ui["SpeedUpgradeButton"].dump();
    std::fprintf(stderr, "%8.1f $%-7lld %-12s%s%s%s\n", played, view.value("money", 0LL),
                 decision.kind.c_str(), steps.c_str(), held.c_str(),
                 decision.idleBecause.empty() ? "" : (" [" + decision.idleBecause + "]").c_str());
}

// One session: the game started on the data folder, played until `until` seconds of the run
// (or its end); returns the run's seconds played so far.
double PlaySession(const RunSettings& settings, sim::Bot& bot, Recorder& recorder, double offset,
                   double until) {
    recorder.SessionStarts();
    double played = offset;
    {
        // The data folder, the tuning, the ad settings and the seed are all set before the content
        // is registered and the scene loaded, so that the game starts with them in place.
        auto world = std::make_unique<engine::World>();
        engine::Application::SetName("tessel-isles");
        engine::Application::SetHeadless(true);
        engine::Application::SetPersistentDataPath(settings.dataDir);
        if (settings.remote)
            sdk::RemoteConfig::SetCurrent(settings.remote);
        sdk::AdNetworkConfig::SetCurrent({settings.ads, settings.seed});
        // The offset goes into the seed so that the sessions of one run get different random
        // sequences: seed 1 gives 7919 for a start at 0 and 8519 for a start at 600.
        FixSeed(settings.seed * 7919u + static_cast<std::uint32_t>(offset));
        content::RegisterContent(*world);
        world->LoadSceneNow("Main");
        tessel::StateDump& dump = tessel::StateDump::Of(*world);
        dump.SetCellsOfActiveIslandOnly(true);
        sim::Decision previous;
        const bool trace = std::getenv("TESSEL_SIM_TRACE") != nullptr;
        double lookAt = 0.0;
        bool waiting = false;
        while (true) {
            double now = world->time.unscaledTime;
            played = offset + now;
            // While fed steps are still being played the loop only steps the world. Once they are
            // through, the pause asked for by the last decision begins; waiting fixes its end
            // once, so it counts from the end of the input and not from the decision.
            if (!engine::SimulatedInput::Busy()) {
                if (!waiting) {
                    lookAt = now + previous.lookAgainAfter;
                    waiting = true;
                }
                // The tolerance absorbs rounding in the summed frame times. Past the limit a
                // carried piece puts the end off, but from ten seconds after it the session ends
                // even so, which keeps a bot that does not let go from playing on without end.
                if (now + 1e-9 >= lookAt) {
                    // A session ends between moves, never with a piece in the hand.
                    if (played >= until && (!bot.carrying() || played >= until + 10.0))
                        break;
                    Json view = dump.Build();
                    recorder.Look(view, offset, previous);
                    // Comes after Look, which records the milestone, and before Decide, so no
                    // further move is made.
                    if (!settings.until.empty() && recorder.Reached(settings.until))
                        break;
                    sim::Decision decision = bot.Decide(view);
                    recorder.Decided(decision, played);
                    if (trace)
                        Trace(view, decision, played);
                    if (!settings.dropInput)
                        Feed(decision.steps);
                    previous = std::move(decision);
                    waiting = false;
                    if (!previous.steps.empty() && !settings.dropInput)
                        continue;
                    // With no input to play, at least one frame has to pass before the next look.
                    // With a pause of 0 the loop would otherwise look at the same instant again
                    // and again without stepping the world.
                    if (previous.lookAgainAfter <= 0.0f)
                        previous.lookAgainAfter = kFrameSeconds;
                    continue;
                }
            }
            world->Step(kFrameSeconds);
        }
    }
    return played;
}

}  // namespace

SimJson PlayOneRun(const RunSettings& settings) {
    auto started = std::chrono::steady_clock::now();
    // The game's wall clock runs with the game, and on through the time away between sessions.
    auto away = std::make_shared<double>(0.0);
    auto played = std::make_shared<double>(0.0);
    // The lambda shares both values by pointer, so the changes made between sessions reach it.
    // played holds the seconds before the current session, since the world adds its own: five
    // seconds into a session after 600 played and 1800 away, the clock shows the epoch plus 2405
    // seconds.
    tessel::PrefManager::SetClock([away, played] {
        engine::World* world = engine::World::CurrentOrNull();
        double now = *played + *away + (world != nullptr ? world->time.unscaledTime : 0.0);
        return std::chrono::system_clock::time_point(kEpoch) +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::duration<double>(now));
    });
    sim::Bot bot(settings.strategy, Shapes());
    Recorder recorder(settings);
    double end = settings.minutes * 60.0;
    double t = 0.0;
    if (settings.strategy == sim::Strategy::Sessions) {
        // The milestone is tested here as well, because PlaySession only ends its own session on
        // it. A session may run a little past its limit, and the next one starts from the seconds
        // really played.
        while (t < end - 1e-6 && (settings.until.empty() || !recorder.Reached(settings.until))) {
            double until = std::min(end, t + settings.sessionMinutes * 60.0);
            *played = t;
            t = PlaySession(settings, bot, recorder, t, until);
            *away += settings.awayMinutes * 60.0;
        }
    } else {
        t = PlaySession(settings, bot, recorder, 0.0, end);
    }
    tessel::PrefManager::SetClock(nullptr);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return recorder.Finish(t, wall);
}

int RunOneSimulation(const Options& options) {
    std::optional<sim::Strategy> strategy = sim::ParseStrategy(options.simulate);
    // The exit code is 2 for an unknown strategy, 1 when the folder or the output file fails and 0
    // once the record is written. The parent counts anything but 0 as a failed run.
    if (!strategy)
        return 2;
    RunSettings settings;
    if (!options.remoteConfig.empty())
        settings.remote = sdk::LoadRemoteConfigFile(options.remoteConfig, std::cerr);
    settings.strategy = *strategy;
    settings.minutes = options.minutes;
    settings.until = options.until;
    settings.seed = options.seed.value_or(1);
    settings.ads = options.ads;
    // TESSEL_SIM_KEEP_DUMPS=DIR keeps the dumps in which each milestone was first seen.
    if (const char* keep = std::getenv("TESSEL_SIM_KEEP_DUMPS"); keep != nullptr)
        settings.keepDumps = keep;
    // Declared at function level so that it lives until the run is over, though a folder is
    // created only if none was given.
    TemporaryFolder data;
    settings.dataDir = options.dataDir.empty() ? data.Create() : options.dataDir;
    if (settings.dataDir.empty()) {
        std::fprintf(stderr, "tessel-isles: --simulate: no temporary folder for the game\n");
        return 1;
    }
    SimJson record = PlayOneRun(settings);
    std::ofstream out(options.simulateRun, std::ios::trunc);
    out << record.dump() << '\n';
    // A failed write may show only when the buffer goes out, so the flush has to come before the
    // test.
    out.flush();
    if (!out) {
        std::fprintf(stderr, "tessel-isles: --simulate: cannot write %s\n",
                     options.simulateRun.c_str());
        return 1;
    }
    return 0;
}

namespace {

// tuning is matched against TuningRuns::label when the records are read back, and pid is filled in
// by Spawn.
struct Job {
    std::string tuning;  // label
    std::string remoteConfig;
    std::uint32_t seed = 0;
    std::string out;
    pid_t pid = -1;
};

// The cores this process may run on (taskset and the like narrow them), else the machine's.
unsigned UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the number is unknown, and with no slot at all
    // RunSimulation would not start a child.
    return std::max(1u, std::thread::hardware_concurrency());
}

bool Spawn(const std::string& executable, const Options& options, Job& job) {
    std::vector<std::string> args = {executable,
                                     "--simulate",
                                     options.simulate,
                                     "--minutes",
                                     std::to_string(options.minutes),
                                     "--seed",
                                     std::to_string(job.seed),
                                     "--ads",
                                     std::string(sdk::AdFillModeName(options.ads)),
                                     "--simulate-run",
                                     job.out};
    if (!options.until.empty()) {
        args.push_back("--until");
        args.push_back(options.until);
    }
    if (!job.remoteConfig.empty()) {
        args.push_back("--remote-config");
        args.push_back(job.remoteConfig);
    }
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here on.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so executable has to be a path. Passing environ hands the
    // children the parent's TESSEL_SIM_ variables.
    return posix_spawn(&job.pid, executable.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

}  // namespace

int RunSimulation(const Options& options, const std::string& executable) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Also makes the report folder itself, which WriteReport writes into.
    fs::create_directories(fs::path(options.report) / "runs", error);
    if (error) {
        std::fprintf(stderr, "tessel-isles: --report: cannot make %s: %s\n", options.report.c_str(),
                     error.message().c_str());
        return 2;
    }
    std::vector<TuningRuns> tunings;
    tunings.push_back(
        {options.remoteConfig.empty() ? "default" : fs::path(options.remoteConfig).stem().string(),
         options.remoteConfig,
         {}});
    if (!options.compare.empty()) {
        // The records are assigned to their tunings by label further down, so two files of the
        // same name in different folders need distinct ones: fast and fast (B).
        std::string label = fs::path(options.compare).stem().string();
        if (label == tunings.front().label)
            label += " (B)";
        tunings.push_back({label, options.compare, {}});
    }
    std::uint32_t firstSeed = options.seed.value_or(1);
    std::vector<Job> jobs;
    for (std::size_t t = 0; t < tunings.size(); ++t) {
        for (int run = 0; run < options.runs; ++run) {
            Job job;
            job.tuning = tunings[t].label;
            job.remoteConfig = tunings[t].remoteConfig;
            // Both tunings play the same seeds, so they are compared on equal terms: a first seed
            // of 1 and 5 runs give 1 to 5 for each. The a or b in the file name keeps their
            // records apart.
            job.seed = firstSeed + static_cast<std::uint32_t>(run);
            job.out = (fs::path(options.report) / "runs" /
                       ((t == 0 ? std::string("a") : std::string("b")) + "-seed" +
                        std::to_string(job.seed) + ".json"))
                          .string();
            jobs.push_back(job);
        }
    }
    unsigned cores = UsableCores();
    std::size_t parallel = std::min<std::size_t>(cores, jobs.size());
    auto started = std::chrono::steady_clock::now();
    std::size_t next = 0, done = 0, running = 0;
    int failures = 0;
    std::map<pid_t, std::size_t> byPid;
    std::fprintf(stderr, "tessel-isles: simulating %zu runs of %.0f game minutes, %zu at a time\n",
                 jobs.size(), options.minutes, parallel);
    while (done < jobs.size()) {
        // Fills the free slots, then waits for one child to end, so no more than parallel of them
        // run at once.
        while (running < parallel && next < jobs.size()) {
            if (!Spawn(executable, options, jobs[next])) {
                std::fprintf(stderr, "tessel-isles: --simulate: cannot start %s\n",
                             executable.c_str());
                return 1;
            }
            // waitpid gives back only a process id, and this map leads from it to the job. An id
            // that the system uses again for a later child simply gets the new job.
            byPid[jobs[next].pid] = next;
            ++next;
            ++running;
        }
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0)
            break;
        auto it = byPid.find(pid);
        if (it == byPid.end())
            continue;
        --running;
        ++done;
        Job& job = jobs[it->second];
        // A child ended by a signal counts as failed too, and WEXITSTATUS has a meaning only after
        // a normal exit. The other runs go on.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failures;
            std::fprintf(stderr, "tessel-isles: --simulate: the run with seed %u failed\n",
                         job.seed);
        }
        std::fprintf(stderr, "\rtessel-isles: %zu of %zu runs done", done, jobs.size());
    }
    std::fprintf(stderr, "\n");
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const Job& job : jobs) {
        std::ifstream in(job.out);
        // With exceptions turned off, a missing or broken file gives a discarded value, and that
        // run is left out of the report. Reading in job order keeps each tuning's runs in seed
        // order, which the seed range in Markdown relies on.
        SimJson record = SimJson::parse(in, nullptr, false);
        if (record.is_discarded() || !record.is_object())
            continue;
        // The labels differ, so at most one tuning matches and the record is moved only once.
        for (TuningRuns& tuning : tunings) {
            if (tuning.label == job.tuning)
                tuning.runs.push_back(std::move(record));
        }
    }
    ReportSettings report;
    report.folder = options.report;
    report.strategy = options.simulate;
    report.minutes = options.minutes;
    report.until = options.until;
    report.wallSeconds = wall;
    report.parallel = static_cast<int>(parallel);
    std::string problem = WriteReport(report, tunings);
    if (!problem.empty()) {
        std::fprintf(stderr, "tessel-isles: --report: %s\n", problem.c_str());
        return 1;
    }
    std::printf("tessel-isles: %zu runs in %.1f s; report in %s/report.md\n", jobs.size(), wall,
                options.report.c_str());
    // A single failed run makes the result 1 even though the report was written, since it then may
    // rest on fewer runs than asked for.
    return failures == 0 ? 0 : 1;
}

}  // namespace app

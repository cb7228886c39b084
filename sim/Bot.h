#pragma once

// A simulated player for the balance lab. Its only view of the game is the state dump (the JSON
// object the game writes for scripts and tests) and its only way to act is pointer input: taps,
// presses, moves and releases at screen points. This folder links nothing of the game or the
// engine, so it cannot reach into either.

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sim {

using Json = nlohmann::ordered_json;

// A screen point in script pixels (origin top left), as the state dump gives them.
struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// One step of pointer input.
struct InputStep {
    enum class Kind { Tap, Press, Move, Release, Wait };
    Kind kind = Kind::Wait;
    Point at;
    int frames = 1;  // Move: frames the glide takes; Wait: frames to wait
};

// What the player knows about the pieces, as anyone who has played a while does: the triangles
// of each shape (offsets from its anchor and their directions) and what a tap turns it into.
struct ShapeFootprint {
    struct Triangle {
        int dx = 0;
        int dy = 0;
        int direction = 0;
    };
    std::vector<Triangle> triangles;  // the anchor first
    int turnsInto = -1;
};
using ShapeBook = std::map<int, ShapeFootprint>;

enum class Strategy {
    Sensible,  // follows the lessons, keeps the slots busy, buys land and cheap upgrades
    Offers,    // the same, and watches the rewarded offers and advertisements
    Sessions,  // the same as sensible, played in sessions with time away between them
};

std::optional<Strategy> ParseStrategy(const std::string& name);
const char* StrategyName(Strategy strategy);

// What the player does after one look at the game.
struct Decision {
    std::vector<InputStep> steps;
    // Game seconds to wait after the steps before looking again.
    float lookAgainAfter = 0.5f;
    // What it was: "place", "buyPiece", "buyTriangle", "buyArea", "upgrade", "discard", "turn",
    // "lesson", "pan", "acceptOffer", "declineOffer", "closeAd", "start", "wait", "idle".
    std::string kind = "wait";
    // Money changes hands with these steps (a purchase).
    bool spends = false;
    // Pieces the steps buy from the plant buttons and throw away.
    int bought = 0;
    int discarded = 0;
    // Nothing worth doing could be done: why (what the player waits for).
    std::string idleBecause;
};

class Bot {
public:
    Bot(Strategy strategy, ShapeBook shapes);

    // Looks at the dump and chooses the next input.
    Decision Decide(const Json& dump);

    // Money a minute as the player has seen it come in over the last minute of game time.
    double incomePerMinute() const { return income_; }
    // A piece is in the player's hand.
    bool carrying() const { return carry_.has_value(); }

private:
    struct Placement {
        int shape = -1;  // the rotation that fits
        int anchorX = 0, anchorY = 0;
        Point finger;
        double score = 0.0;
    };
    // The piece being carried: where it is meant to go and the places still to try.
    struct Carry {
        int slot = -1;
        Point from;
        std::vector<Placement> tries;
        std::size_t next = 0;
        bool releasing = false;
    };

    Decision Panels(const Json& dump, bool* handled);
    Decision Lessons(const Json& dump, bool* handled);
    Decision Play(const Json& dump);
    Decision Carrying(const Json& dump);
    Decision UpgradePanel(const Json& dump, const Json& island);
    // Opens the upgrade cards when an upgrade may be worth buying; no steps otherwise.
    Decision MaybeUpgrade(const Json& dump, const Json& island);
    bool LengthPays(const Json& island) const;
    bool UpgradeWorth(const Json& island, const std::string& card, long long price,
                      long long money) const;
    Decision StartCarry(const Json& slot, std::vector<Placement> tries);
    Decision PanTo(const Json& dump, int island);
    // Where a shape fits on the island, best first (at most keep); with firstFit, the first found.
    std::vector<Placement> Placements(const Json& island, int shape, std::size_t keep,
                                      bool firstFit = false) const;
    // The share of pieces (big ones, or single triangles) that would fit somewhere, turned.
    double RoomFor(const Json& island, bool bigPieces) const;
    void Watch(const Json& dump);
    // Game seconds until the next look while nothing can be done but save up.
    double NextLookWhileSaving(const Json& dump, const Json& island, long long areaPrice) const;

    // The island's cells as last read, kept for the rest of one look.
    struct View;
    const View& ViewOf(const Json& island) const;
    mutable std::shared_ptr<const View> view_;
    mutable const Json* viewOf_ = nullptr;
    mutable long long viewLook_ = -1;
    long long looks_ = 0;
    float shopTop_ = 1e9f;
    // Pans in a row that did not bring the island to the middle (the camera may stop short).
    int pans_ = 0;

    Strategy strategy_;
    ShapeBook shapes_;
    std::optional<Carry> carry_;
    // Shapes that would not go where the player meant, per slot, until its piece changes.
    std::map<int, std::set<int>> refused_;
    // The slot and shape of the piece let go at its place at the last look.
    std::optional<std::pair<int, int>> letGo_;
    // Upgrade prices per island and kind, as last read on the cards.
    std::map<std::pair<int, std::string>, long long> upgradePrice_;
    // The level a card showed when it was last bought, and the cards at their top level.
    std::map<std::pair<int, std::string>, std::string> upgradeTried_;
    std::set<std::pair<int, std::string>> upgradeTopped_;
    // The prices last read on the cards, and the step by which a level's price grows.
    std::map<std::pair<int, std::string>, long long> upgradeRead_;
    long long upgradeStep_ = 0;
    double lastUpgradeLook_ = -1e9;
    double lastFreeUpgrade_ = -1e9;
    // Watching the balance: money seen at the last look, and the gains of the last minute.
    double firstLook_ = -1.0;
    double lastTime_ = -1.0;
    long long lastMoney_ = 0;
    std::vector<std::pair<double, long long>> gains_;
    double income_ = 0.0;
    int lessonTries_ = 0;
    std::string lastLesson_;
};

}  // namespace sim

#include "sim/Bot.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace sim {

namespace {

constexpr float kScreenWidth = 1080.0f;
// The middle of the farm on screen, where the island in play sits.
constexpr Point kFarmMiddle{540.0f, 820.0f};
// How far the island's middle may lie from there before the player pans the farm.
constexpr float kPanSlackX = 120.0f;
constexpr float kPanSlackY = 60.0f;
// Where a finger that pans the farm goes down: on the farm, above the shop and below the bar.
constexpr Point kPanStart{540.0f, 640.0f};
// How much of a minute's income an upgrade may cost to count as cheap.
constexpr double kCheapUpgradeMinutes = 0.5;
// A longer arm pays when open land lies out of its reach: it may cost more.
constexpr double kCheapLengthMinutes = 1.5;
constexpr double kCheapTriangleMinutes = 0.25;
// A random piece is bought while at least this share of them would find a place, or while the
// pieces thrown away for one that fits cost less than this much of a minute's income.
constexpr double kBuyWhenRoomFor = 0.5;
constexpr double kCheapMisfitsMinutes = 0.02;
// The plant that sells best is worth waiting for while it is this near (minutes of income).
constexpr double kWaitForBestMinutes = 0.5;
// The shop's bag of shapes: of 42 draws, 5 are single triangles.
constexpr double kSingleShare = 5.0 / 42.0;
// The longest the player looks away while it saves up (game seconds).
constexpr double kLongestIdleLook = 12.0;
// Where a piece goes: near the mill (the distance in cells' widths), snug against what is there
// (per side it touches), and not shutting single cells in (a penalty per cell shut in, less for
// a cell left with one free side).
constexpr double kSnugWeight = 0.4;
constexpr double kHolePenalty = 1.0;
constexpr double kNarrowPenalty = 0.3;

bool Present(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && !object[key].is_null();
}

std::optional<Point> PointOf(const Json& value) {
    if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    return Point{value[0].get<float>(), value[1].get<float>()};
}

const Json& Null() {
    static const Json null;
    return null;
}

const Json& Get(const Json& object, const char* key) {
    if (!object.is_object())
        return Null();
    auto it = object.find(key);
    return it == object.end() ? Null() : *it;
}

const Json& Ui(const Json& dump, const std::string& name) {
    const Json& ui = Get(dump, "ui");
    if (!ui.is_object())
        return Null();
    auto it = ui.find(name);
    return it == ui.end() ? Null() : *it;
}

bool Visible(const Json& element) {
    return element.is_object() && element.value("visible", false) && Present(element, "screen");
}

bool Usable(const Json& element) {
    return Visible(element) && element.value("interactable", false);
}

// The whole number in a label ("$10", "+2$", "100$"); -1 when it has none.
long long NumberIn(const std::string& text) {
    long long value = -1;
    bool inTag = false;  // rich-text tags such as <size=25> are markup, not part of the label
    for (char c : text) {
        if (c == '<' || inTag) {
            inTag = c != '>';
            continue;
        }
        if (c >= '0' && c <= '9')
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        else if (value >= 0 && c != ',')
            break;
    }
    return value;
}

std::string Label(const Json& element, const char* name) {
    const Json& labels = Get(element, "labels");
    const Json& label = Get(labels, name);
    return label.is_string() ? label.get<std::string>() : std::string();
}

long long Money(const Json& dump) {
    const Json& money = Get(dump, "money");
    return money.is_number() ? money.get<long long>() : 0;
}

double Time(const Json& dump) {
    const Json& time = Get(dump, "time");
    return time.is_number() ? time.get<double>() : 0.0;
}

InputStep Tap(Point at) {
    return {InputStep::Kind::Tap, at, 1};
}
InputStep Press(Point at) {
    return {InputStep::Kind::Press, at, 1};
}
InputStep Move(Point at, int frames) {
    return {InputStep::Kind::Move, at, frames};
}
InputStep Release() {
    return {InputStep::Kind::Release, {}, 1};
}
InputStep WaitFrames(int frames) {
    return {InputStep::Kind::Wait, {}, frames};
}

Decision Wait(float seconds, std::string kind = "wait") {
    Decision decision;
    decision.kind = std::move(kind);
    decision.lookAgainAfter = seconds;
    return decision;
}

Decision TapDecision(Point at, std::string kind, float lookAgain, bool spends = false) {
    Decision decision;
    decision.steps = {Tap(at)};
    decision.kind = std::move(kind);
    decision.lookAgainAfter = lookAgain;
    decision.spends = spends;
    return decision;
}

// One island as the player sees it: its cells by coordinates and the mill's middle.
struct IslandView {
    struct Cell {
        int x = 0, y = 0, direction = 0;
        bool open = false;
        bool free = false;  // open and empty
        std::optional<Point> screen, target;
    };
    std::vector<Cell> cells;
    std::unordered_map<long long, std::size_t> at;
    double middleX = 0.0, middleY = 0.0;
    int openCells = 0, freeCells = 0;

    static long long Key(int x, int y) {
        return (static_cast<long long>(x) << 32) ^ (y & 0xffffffffLL);
    }
    const Cell* Find(int x, int y) const {
        auto it = at.find(Key(x, y));
        return it == at.end() ? nullptr : &cells[it->second];
    }
    // Lattice coordinates to a flat plane: cells are half a side apart along x, a height along y.
    static double PlaneX(int x) { return x * 0.5; }
    static double PlaneY(int y) { return y * 0.866; }

    explicit IslandView(const Json& island) {
        const Json& list = Get(island, "cells");
        if (!list.is_array())
            return;
        double sx = 0.0, sy = 0.0, ax = 0.0, ay = 0.0;
        int starts = 0;
        for (const Json& json : list) {
            const Json& coords = Get(json, "coords");
            if (!coords.is_array() || coords.size() < 2)
                continue;
            Cell cell;
            cell.x = coords[0].get<int>();
            cell.y = coords[1].get<int>();
            cell.direction = json.value("direction", 0);
            cell.open = json.value("open", false);
            cell.free = cell.open && json.value("empty", false);
            openCells += cell.open ? 1 : 0;
            freeCells += cell.free ? 1 : 0;
            cell.screen = PointOf(Get(json, "screen"));
            cell.target = PointOf(Get(json, "targetFrom"));
            ax += PlaneX(cell.x);
            ay += PlaneY(cell.y);
            if (json.value("start", false)) {
                sx += PlaneX(cell.x);
                sy += PlaneY(cell.y);
                ++starts;
            }
            at[Key(cell.x, cell.y)] = cells.size();
            cells.push_back(cell);
        }
        if (starts > 0) {
            middleX = sx / starts;
            middleY = sy / starts;
        } else if (!cells.empty()) {
            middleX = ax / static_cast<double>(cells.size());
            middleY = ay / static_cast<double>(cells.size());
        }
    }

    double Distance(int x, int y) const {
        return std::hypot(PlaneX(x) - middleX, PlaneY(y) - middleY);
    }
    bool Free(int x, int y, int direction) const {
        const Cell* cell = Find(x, y);
        return cell != nullptr && cell->free && cell->direction == direction;
    }
    // Where the finger goes so that a carried piece lands with its anchor on (x, y): the point
    // the game gives for that, else over the cell a row below (the piece rides a row above the
    // finger).
    // A finger over the shop's table takes the piece back to its slot: no place is reached
    // from there.
    std::optional<Point> Finger(int x, int y) const {
        std::optional<Point> at;
        if (const Cell* cell = Find(x, y); cell != nullptr && cell->target)
            at = cell->target;
        else if (const Cell* below = Find(x, y - 1); below != nullptr && below->screen)
            at = below->screen;
        if (at && at->y >= fingerBottom)
            return std::nullopt;
        return at;
    }
    float fingerBottom = 1e9f;
};

const Json& ActiveIsland(const Json& dump) {
    const Json& islands = Get(dump, "islands");
    if (!islands.is_array())
        return Null();
    for (const Json& island : islands) {
        if (island.value("active", false))
            return island;
    }
    return Null();
}

// The next area that can be bought on an island, or null.
const Json& PurchasableArea(const Json& island) {
    const Json& areas = Get(island, "areas");
    if (areas.is_array()) {
        for (const Json& area : areas) {
            if (area.value("state", "") == "purchasable")
                return area;
        }
    }
    return Null();
}

}  // namespace

struct Bot::View : IslandView {
    View(const Json& island, float shopTop) : IslandView(island) { fingerBottom = shopTop - 8.0f; }
};

const Bot::View& Bot::ViewOf(const Json& island) const {
    if (!view_ || viewOf_ != &island || viewLook_ != looks_) {
        view_ = std::make_shared<const View>(island, shopTop_);
        viewOf_ = &island;
        viewLook_ = looks_;
    }
    return *view_;
}

std::optional<Strategy> ParseStrategy(const std::string& name) {
    if (name == "sensible")
        return Strategy::Sensible;
    if (name == "offers")
        return Strategy::Offers;
    if (name == "sessions")
        return Strategy::Sessions;
    return std::nullopt;
}

const char* StrategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::Sensible:
            return "sensible";
        case Strategy::Offers:
            return "offers";
        case Strategy::Sessions:
            return "sessions";
    }
    return "sensible";
}

Bot::Bot(Strategy strategy, ShapeBook shapes) : strategy_(strategy), shapes_(std::move(shapes)) {}

void Bot::Watch(const Json& dump) {
    double now = Time(dump);
    long long money = Money(dump);
    if (now < lastTime_) {
        // The game was started again: its clock begins anew.
        gains_.clear();
        firstLook_ = now;
        lastTime_ = -1.0;
    }
    if (lastTime_ >= 0.0 && now >= lastTime_) {
        long long gained = money - lastMoney_;
        if (gained > 0)
            gains_.emplace_back(now, gained);
    }
    lastTime_ = now;
    lastMoney_ = money;
    while (!gains_.empty() && gains_.front().first < now - 60.0)
        gains_.erase(gains_.begin());
    long long sum = 0;
    for (const auto& gain : gains_)
        sum += gain.second;
    double span = std::min(60.0, std::max(now - firstLook_, 1.0));
    income_ = static_cast<double>(sum) * 60.0 / span;
}

Decision Bot::Decide(const Json& dump) {
    ++looks_;
    // The shop's table: a finger over it is over the shop, not the farm.
    const Json& shopRect = Get(Ui(dump, "ShopPanel"), "rect");
    shopTop_ = shopRect.is_array() && shopRect.size() == 4 && Visible(Ui(dump, "ShopPanel"))
                   ? shopRect[1].get<float>()
                   : 1e9f;
    if (firstLook_ < 0.0)
        firstLook_ = Time(dump);
    Watch(dump);
    Decision decision;
    if (carry_) {
        decision = Carrying(dump);
        if (carry_ || !decision.steps.empty())
            return decision;
    }
    bool handled = false;
    decision = Panels(dump, &handled);
    if (handled)
        return decision;
    decision = Lessons(dump, &handled);
    if (handled)
        return decision;
    return Play(dump);
}

// Whatever covers the farm first: the play veil, an advertisement, an offer, the settings.
Decision Bot::Panels(const Json& dump, bool* handled) {
    *handled = true;
    const Json& ads = Get(dump, "ads");
    if (Present(ads, "open")) {
        const Json& close = Ui(dump, "AdCloseButton");
        double left = Get(ads, "secondsLeft").is_number() ? ads["secondsLeft"].get<double>() : 0.0;
        // A video is watched to its end; an interstitial closes once it may.
        if (left > 0.0)
            return Wait(static_cast<float>(left) + 0.05f);
        if (Visible(close))
            return TapDecision(*PointOf(close["screen"]), "closeAd", 0.3f);
        return Wait(0.3f);
    }
    const Json& offer = Ui(dump, "OfferPanelState");
    if (offer.is_object() && offer.value("open", false)) {
        const Json& accept = Ui(dump, "OfferRWButton");
        if (strategy_ == Strategy::Offers && Usable(accept))
            return TapDecision(*PointOf(accept["screen"]), "acceptOffer", 0.3f);
        const Json& decline = Ui(dump, "NoThanksButton");
        if (Usable(decline))
            return TapDecision(*PointOf(decline["screen"]), "declineOffer", 0.5f);
        return Wait(0.5f);
    }
    // A game started again may greet the player with a card (what the farm made meanwhile) over
    // the play veil: the card first.
    if (!Get(dump, "gameStarted").is_boolean() || !dump["gameStarted"].get<bool>()) {
        const Json& play = Ui(dump, "PlayButton");
        if (Visible(play))
            return TapDecision(*PointOf(play["screen"]), "start", 0.5f);
        return Wait(0.5f);
    }
    const Json& settings = Ui(dump, "SettingPanel");
    if (Visible(settings) && Usable(Ui(dump, "CloseButton")))
        return TapDecision(*PointOf(Ui(dump, "CloseButton")["screen"]), "wait", 0.3f);
    // The new island's card and the camera's flight to it pass by themselves.
    if (Visible(Ui(dump, "IslandUnlockPanel")))
        return Wait(0.5f);
    const Json& camera = Get(dump, "camera");
    if (camera.is_object() && camera.value("moving", false))
        return Wait(0.3f);
    if (Get(dump, "uiLocked").is_boolean() && dump["uiLocked"].get<bool>())
        return Wait(0.5f);
    *handled = false;
    return {};
}

// The first-run lessons: do what the hand shows.
Decision Bot::Lessons(const Json& dump, bool* handled) {
    *handled = false;
    const Json& tutorial = Get(dump, "tutorial");
    std::string step = Get(tutorial, "step").is_string() ? tutorial["step"].get<std::string>() : "";
    if (step.empty() || step == "done" || step == "off")
        return {};
    if (step != lastLesson_) {
        lastLesson_ = step;
        lessonTries_ = 0;
    }
    // A lesson that does not answer after many tries gives way to ordinary play.
    if (++lessonTries_ > 40)
        return {};
    *handled = true;
    // The hands stand beside what they point at: tap their targets.
    std::optional<Point> hand = PointOf(Get(tutorial, "handTarget"));
    if (!hand)
        hand = PointOf(Get(tutorial, "hand"));
    std::optional<Point> uiHand = PointOf(Get(tutorial, "uiHandTarget"));
    if (!uiHand)
        uiHand = PointOf(Get(tutorial, "uiHand"));
    const Json& shop = Get(dump, "shop");
    if (step == "placing" || step == "placingBought") {
        int lesson = Get(tutorial, "lesson").is_number() ? tutorial["lesson"].get<int>() : 1;
        const Json& island = ActiveIsland(dump);
        if (shop.is_array()) {
            for (const Json& slot : shop) {
                if (!Present(slot, "shape") || !Present(slot, "screen"))
                    continue;
                if (step == "placing" && slot.value("slot", -1) != lesson - 1)
                    continue;
                std::vector<Placement> tries = Placements(island, slot["shape"].get<int>(), 3);
                if (!tries.empty()) {
                    Decision decision = StartCarry(slot, std::move(tries));
                    decision.kind = "lesson";
                    return decision;
                }
                // It fits nowhere as it is: a tap turns it.
                return TapDecision(*PointOf(slot["screen"]), "lesson", 0.3f);
            }
        }
        return Wait(0.3f);
    }
    if (step == "buying") {
        if (uiHand)
            return TapDecision(*uiHand, "lesson", 0.5f);
    } else if (step == "discarding") {
        const Json& discard = Ui(dump, "DiscardButton_0");
        if (Usable(discard))
            return TapDecision(*PointOf(discard["screen"]), "lesson", 0.5f);
    } else if (step == "tapping") {
        if (shop.is_array()) {
            for (const Json& slot : shop) {
                if (Present(slot, "shape") && Present(slot, "screen"))
                    return TapDecision(*PointOf(slot["screen"]), "lesson", 0.4f);
            }
        }
    } else if (step == "area") {
        const Json& area = PurchasableArea(ActiveIsland(dump));
        if (Present(area, "screen") && area.value("price", 0LL) <= Money(dump))
            return TapDecision(*PointOf(area["screen"]), "lesson", 0.5f, true);
    }
    if (hand)
        return TapDecision(*hand, "lesson", 0.5f);
    return Wait(0.3f);
}

std::vector<Bot::Placement> Bot::Placements(const Json& island, int shape, std::size_t keep,
                                            bool firstFit) const {
    std::vector<Placement> found;
    auto book = shapes_.find(shape);
    if (book == shapes_.end() || book->second.triangles.empty())
        return found;
    const std::vector<ShapeFootprint::Triangle>& tris = book->second.triangles;
    const IslandView& view = ViewOf(island);
    auto sidesOf = [](int x, int y, int direction, int(&out)[3][2]) {
        out[0][0] = x - 1, out[0][1] = y;
        out[1][0] = x + 1, out[1][1] = y;
        out[2][0] = x, out[2][1] = direction == 0 ? y - 1 : y + 1;
    };
    std::vector<long long> covered;
    for (const IslandView::Cell& cell : view.cells) {
        if (!cell.free || cell.direction != tris.front().direction)
            continue;
        bool fits = true;
        for (const ShapeFootprint::Triangle& tri : tris) {
            if (!view.Free(cell.x + tri.dx, cell.y + tri.dy, tri.direction)) {
                fits = false;
                break;
            }
        }
        if (!fits)
            continue;
        std::optional<Point> finger = view.Finger(cell.x, cell.y);
        if (!finger)
            continue;
        Placement placement;
        placement.shape = shape;
        placement.anchorX = cell.x;
        placement.anchorY = cell.y;
        placement.finger = *finger;
        if (firstFit) {
            found.push_back(placement);
            return found;
        }
        covered.clear();
        for (const ShapeFootprint::Triangle& tri : tris)
            covered.push_back(IslandView::Key(cell.x + tri.dx, cell.y + tri.dy));
        auto inPiece = [&covered](int x, int y) {
            return std::find(covered.begin(), covered.end(), IslandView::Key(x, y)) !=
                   covered.end();
        };
        double distance = 0.0;
        int snug = 0;
        double holes = 0.0;
        for (const ShapeFootprint::Triangle& tri : tris) {
            int x = cell.x + tri.dx, y = cell.y + tri.dy;
            distance += view.Distance(x, y);
            int sides[3][2];
            sidesOf(x, y, tri.direction, sides);
            for (const auto& side : sides) {
                if (inPiece(side[0], side[1]))
                    continue;
                const IslandView::Cell* next = view.Find(side[0], side[1]);
                // Neighbours that are not free: the piece fills a corner instead of opening a hole.
                if (next == nullptr || !next->free) {
                    ++snug;
                    continue;
                }
                // A free neighbour the piece would shut in: a hole only a single triangle takes.
                int around[3][2];
                sidesOf(next->x, next->y, next->direction, around);
                int open = 0;
                for (const auto& other : around) {
                    const IslandView::Cell* beyond = view.Find(other[0], other[1]);
                    if (beyond != nullptr && beyond->free && !inPiece(other[0], other[1]))
                        ++open;
                }
                holes += open == 0 ? 1.0 : open == 1 ? kNarrowPenalty : 0.0;
            }
        }
        double n = static_cast<double>(tris.size());
        placement.score = -distance / n + kSnugWeight * snug / n - kHolePenalty * holes;
        found.push_back(placement);
    }
    std::sort(found.begin(), found.end(),
              [](const Placement& a, const Placement& b) { return a.score > b.score; });
    if (found.size() > keep)
        found.resize(keep);
    return found;
}

double Bot::RoomFor(const Json& island, bool bigPieces) const {
    int families = 0, fitting = 0;
    std::set<int> seen;
    for (const auto& [shape, footprint] : shapes_) {
        if ((footprint.triangles.size() > 1) != bigPieces || seen.count(shape) > 0)
            continue;
        // The shape and its turns are one piece to the player.
        bool fits = false;
        for (int turn = shape, guard = 0; guard < 8 && seen.insert(turn).second; ++guard) {
            fits = fits || !Placements(island, turn, 1, true).empty();
            auto next = shapes_.find(turn);
            if (next == shapes_.end() || next->second.turnsInto < 0)
                break;
            turn = next->second.turnsInto;
        }
        ++families;
        fitting += fits ? 1 : 0;
    }
    return families > 0 ? static_cast<double>(fitting) / families : 0.0;
}

Decision Bot::StartCarry(const Json& slot, std::vector<Placement> tries) {
    Carry carry;
    carry.slot = slot.value("slot", -1);
    carry.from = *PointOf(slot["screen"]);
    carry.tries = std::move(tries);
    carry.next = 1;
    Decision decision;
    decision.kind = "place";
    decision.steps = {Press(carry.from), WaitFrames(1), Move(carry.tries.front().finger, 8),
                      WaitFrames(3)};
    decision.lookAgainAfter = 0.0f;
    carry_ = std::move(carry);
    return decision;
}

Decision Bot::Carrying(const Json& dump) {
    Carry& carry = *carry_;
    const Json& held = Get(dump, "held");
    Decision decision;
    decision.kind = "place";
    decision.lookAgainAfter = 0.0f;
    if (carry.releasing || !held.is_object()) {
        // Let go (again) if the piece never came off its slot, then play on.
        if (!carry.releasing)
            decision.steps = {Release(), WaitFrames(2)};
        carry_.reset();
        return decision;
    }
    if (held.value("fits", false)) {
        decision.steps = {Release(), WaitFrames(3)};
        carry.releasing = true;
        return decision;
    }
    if (carry.next < carry.tries.size()) {
        decision.steps = {Move(carry.tries[carry.next].finger, 5), WaitFrames(3)};
        ++carry.next;
        return decision;
    }
    // Nowhere it was meant to go: back to its slot, and that shape is not tried there again.
    if (Present(held, "shape"))
        refused_[carry.slot].insert(held["shape"].get<int>());
    decision.steps = {Move(carry.from, 5), Release(), WaitFrames(10)};
    carry_.reset();
    return decision;
}

// Where an island's middle is on screen: its own point, else the middle of its cells in view.
std::optional<Point> IslandOnScreen(const Json& island) {
    if (std::optional<Point> middle = PointOf(Get(island, "screen")))
        return middle;
    const Json& cells = Get(island, "cells");
    double sx = 0.0, sy = 0.0;
    int seen = 0;
    if (cells.is_array()) {
        for (const Json& cell : cells) {
            if (std::optional<Point> at = PointOf(Get(cell, "screen"))) {
                sx += at->x;
                sy += at->y;
                ++seen;
            }
        }
    }
    if (seen < 12)
        return std::nullopt;
    return Point{static_cast<float>(sx / seen), static_cast<float>(sy / seen)};
}

Decision Bot::PanTo(const Json& dump, int target) {
    const Json& islands = Get(dump, "islands");
    int active = Get(dump, "activeIsland").is_number() ? dump["activeIsland"].get<int>() : 0;
    float dx = 0.0f, dy = 0.0f;
    if (std::optional<Point> there = IslandOnScreen(islands[static_cast<std::size_t>(target)])) {
        // The ground under the finger follows it: bring the island's middle to the farm's.
        dx = std::clamp(kFarmMiddle.x - there->x, -900.0f, 900.0f);
        dy = std::clamp(kFarmMiddle.y - there->y, -300.0f, 300.0f);
    } else {
        // Out of sight: islands lie in order from left to right.
        dx = target >= active ? -900.0f : 900.0f;
    }
    Point from{kPanStart.x - dx / 2.0f, kPanStart.y - dy / 2.0f};
    Point to{kPanStart.x + dx / 2.0f, kPanStart.y + dy / 2.0f};
    Decision decision;
    decision.kind = "pan";
    decision.steps = {Press(from), Move(to, 24), WaitFrames(2), Release()};
    decision.lookAgainAfter = 0.5f;
    return decision;
}

bool Bot::LengthPays(const Json& island) const {
    // A longer arm only pays while open land lies beyond the arm's sweep.
    const Json& reach = Get(Get(island, "mill"), "reachCells");
    return reach.is_number() && reach.get<int>() < ViewOf(island).openCells;
}

bool Bot::UpgradeWorth(const Json& island, const std::string& card, long long price,
                       long long money) const {
    if (price < 0 || price > money)
        return false;
    if (card == "LengthUpgradeButton")
        return LengthPays(island) && static_cast<double>(price) <= income_ * kCheapLengthMinutes;
    return static_cast<double>(price) <= income_ * kCheapUpgradeMinutes;
}

Decision Bot::UpgradePanel(const Json& dump, const Json& island) {
    int islandType = island.value("type", 0);
    long long money = Money(dump);
    double now = Time(dump);
    const char* cards[] = {"LengthUpgradeButton", "SpeedUpgradeButton"};
    const char* best = nullptr;
    long long bestPrice = 0;
    for (const char* name : cards) {
        const Json& card = Ui(dump, name);
        if (!Usable(card))
            continue;
        std::pair<int, std::string> key{islandType, name};
        bool free = !Label(card, "AdText").empty();
        if (free) {
            // A card offers its level for a video only while the balance is short of its price.
            long long& known = upgradePrice_[key];
            known = std::max(known, money + 1);
            // A free level is still only worth a video when the level would be worth having:
            // a longer arm laps slower.
            if (strategy_ == Strategy::Offers && now - lastFreeUpgrade_ > 60.0 &&
                upgradeTopped_.count(key) == 0 &&
                (std::string(name) != "LengthUpgradeButton" || LengthPays(island))) {
                lastFreeUpgrade_ = now;
                upgradeTried_[key] = Label(card, "Level");
                return TapDecision(*PointOf(card["screen"]), "acceptOffer", 0.3f);
            }
            continue;
        }
        long long price = NumberIn(Label(card, "Price"));
        if (price < 0)
            continue;
        // A card whose level did not move when it was bought is at its top level.
        std::string level = Label(card, "Level");
        auto tried = upgradeTried_.find(key);
        if (tried != upgradeTried_.end() && tried->second == level) {
            upgradeTopped_.insert(key);
            continue;
        }
        // Each level costs the same step more than the one before: learn it from the cards.
        auto read = upgradeRead_.find(key);
        if (read != upgradeRead_.end() && price > read->second)
            upgradeStep_ = price - read->second;
        upgradeRead_[key] = price;
        upgradePrice_[key] = price;
        if (UpgradeWorth(island, name, price, money) && (best == nullptr || price < bestPrice)) {
            best = name;
            bestPrice = price;
        }
    }
    if (best != nullptr) {
        // The next level costs more; until its card is seen again, guess by the step seen.
        std::pair<int, std::string> key{islandType, best};
        upgradePrice_[key] = bestPrice + (upgradeStep_ > 0 ? upgradeStep_ : bestPrice / 2);
        upgradeTried_[key] = Label(Ui(dump, best), "Level");
        return TapDecision(*PointOf(Ui(dump, best)["screen"]), "upgrade", 0.3f, true);
    }
    lastUpgradeLook_ = now;
    const Json& toggle = Ui(dump, "UpgradePanelButton");
    if (Usable(toggle))
        return TapDecision(*PointOf(toggle["screen"]), "wait", 0.3f);
    const Json& round = Ui(dump, "UpgradeRoundButton");
    if (Usable(round))
        return TapDecision(*PointOf(round["screen"]), "wait", 0.3f);
    return Wait(0.5f);
}

Decision Bot::MaybeUpgrade(const Json& dump, const Json& island) {
    int islandType = island.value("type", 0);
    long long money = Money(dump);
    double now = Time(dump);
    bool worthLooking = false, anyKnown = false;
    for (const char* name : {"LengthUpgradeButton", "SpeedUpgradeButton"}) {
        if (upgradeTopped_.count({islandType, name}) > 0)
            continue;
        auto known = upgradePrice_.find({islandType, name});
        if (known == upgradePrice_.end())
            continue;
        anyKnown = true;
        worthLooking = worthLooking || UpgradeWorth(island, name, known->second, money);
    }
    // A look that bought nothing is not repeated at once.
    if (now - lastUpgradeLook_ < 10.0)
        worthLooking = false;
    if (!anyKnown && money >= 100 && now - lastUpgradeLook_ > 60.0)
        worthLooking = true;
    if (strategy_ == Strategy::Offers && now - lastFreeUpgrade_ > 60.0 &&
        now - lastUpgradeLook_ > 60.0)
        worthLooking = true;
    if (!worthLooking)
        return {};
    const Json& toggle = Ui(dump, "UpgradePanelButton");
    const Json& round = Ui(dump, "UpgradeRoundButton");
    const Json& open = Usable(toggle) ? toggle : round;
    if (!Usable(open))
        return {};
    return TapDecision(*PointOf(open["screen"]), "wait", 0.4f);
}

Decision Bot::Play(const Json& dump) {
    const Json& island = ActiveIsland(dump);
    if (!island.is_object())
        return Wait(0.5f);
    long long money = Money(dump);
    int islandType = island.value("type", 0);

    if (Visible(Ui(dump, "UpgradePanel")))
        return UpgradePanel(dump, island);

    // Play on the newest island.
    const Json& islands = Get(dump, "islands");
    int newest = islandType;
    if (islands.is_array()) {
        for (const Json& other : islands) {
            if (other.value("purchased", false))
                newest = std::max(newest, other.value("type", 0));
        }
    }
    if (newest != islandType && islands.is_array() &&
        static_cast<std::size_t>(newest) < islands.size())
        return PanTo(dump, newest);
    // The island in play sits in the middle of the screen, where its price tags can be reached.
    std::optional<Point> middle = IslandOnScreen(island);
    bool offMiddle = !middle || std::fabs(middle->x - kFarmMiddle.x) > kPanSlackX ||
                     std::fabs(middle->y - kFarmMiddle.y) > kPanSlackY;
    if (offMiddle && pans_ < 4) {
        ++pans_;
        return PanTo(dump, islandType);
    }
    if (!offMiddle)
        pans_ = 0;

    // Land first: it carries the next plant and multiplies what grows on it.
    const Json& area = PurchasableArea(island);
    long long areaPrice = Present(area, "price") ? area["price"].get<long long>() : -1;
    if (areaPrice >= 0 && areaPrice <= money && Present(area, "screen"))
        return TapDecision(*PointOf(area["screen"]), "buyArea", 0.3f, true);

    // The pieces in the shop: the one with the best place goes there, turned first where a turn
    // fits better; one that fits nowhere goes away.
    const Json& shop = Get(dump, "shop");
    int emptySlots = 0;
    // A piece let go at its place last time and still in its slot did not go there.
    struct LetGoReset {
        std::optional<std::pair<int, int>>& letGo;
        ~LetGoReset() { letGo.reset(); }
    } letGoReset{letGo_};
    const Json* bestSlot = nullptr;
    std::vector<const Json*> misfits;
    Placement best;
    int bestTurns = 0;
    if (shop.is_array()) {
        for (const Json& slot : shop) {
            int index = slot.value("slot", -1);
            if (!Present(slot, "shape")) {
                ++emptySlots;
                refused_.erase(index);
                continue;
            }
            if (!Present(slot, "screen"))
                continue;
            int shape = slot["shape"].get<int>();
            std::set<int>& refused = refused_[index];
            if (letGo_ && letGo_->first == index && letGo_->second == shape)
                refused.insert(shape);
            bool any = false;
            int seen = shape;
            for (int turns = 0; turns < 8; ++turns) {
                if (refused.count(seen) == 0) {
                    std::vector<Placement> found = Placements(island, seen, 1);
                    // A turn costs a tap: the piece as it is wins a tie.
                    if (!found.empty() &&
                        (bestSlot == nullptr ||
                         found.front().score > best.score + 1e-9 + 0.01 * turns)) {
                        best = found.front();
                        bestSlot = &slot;
                        bestTurns = turns;
                    }
                    any = any || !found.empty();
                }
                auto book = shapes_.find(seen);
                if (book == shapes_.end() || book->second.turnsInto < 0 ||
                    book->second.turnsInto == shape)
                    break;
                seen = book->second.turnsInto;
            }
            if (!any)
                misfits.push_back(&slot);
        }
    }

    // A mill upgrade when it is cheap against what comes in: look at the cards now and then.
    Decision upgrade = MaybeUpgrade(dump, island);
    if (!upgrade.steps.empty())
        return upgrade;

    // The slots are kept busy, so that each piece placed is the best of three.
    double share = RoomFor(island, true);
    bool holes = RoomFor(island, false) > 0.0;
    // The chance that a random piece finds a place.
    double fitChance = share * (1.0 - kSingleShare) + (holes ? kSingleShare : 0.0);
    std::string waitingFor;
    const Json* choice = nullptr;
    long long price = 0;
    if (fitChance > 0.0) {
        // The plant that sells best, or, when it is far out of reach, the best one it can pay for.
        const Json& ui = Get(dump, "ui");
        const Json* top = nullptr;
        const Json* affordable = nullptr;
        long long topSell = -1, topPrice = 0, affordableSell = -1, affordablePrice = 0;
        if (ui.is_object()) {
            for (auto it = ui.begin(); it != ui.end(); ++it) {
                if (it.key().rfind("FieldBuyButton_", 0) != 0 || !Usable(it.value()))
                    continue;
                long long cost = NumberIn(Label(it.value(), "PriceText"));
                long long sell = NumberIn(Label(it.value(), "SellPrice"));
                if (cost < 0)
                    continue;
                if (sell > topSell) {
                    top = &it.value();
                    topSell = sell;
                    topPrice = cost;
                }
                if (cost <= money && sell > affordableSell) {
                    affordable = &it.value();
                    affordableSell = sell;
                    affordablePrice = cost;
                }
            }
        }
        if (top != nullptr && topPrice <= money) {
            choice = top;
            price = topPrice;
        } else if (top != nullptr && topPrice <= money + income_ * kWaitForBestMinutes) {
            waitingFor = "saving for a piece";
        } else if (affordable != nullptr) {
            choice = affordable;
            price = affordablePrice;
        }
        // Misfits are thrown away for nothing, but each was paid for.
        bool worth = fitChance >= kBuyWhenRoomFor ||
                     static_cast<double>(price) / fitChance <= income_ * kCheapMisfitsMinutes;
        if (!worth)
            choice = nullptr;
    }
    // Taps on the plant button, one a slot it fills (each purchase goes into the first free slot).
    auto buyTaps = [&](int slots, Decision& decision) {
        Point at = *PointOf((*choice)["screen"]);
        long long left = money;
        for (int n = 0; n < slots && left >= price; ++n, left -= price) {
            if (n > 0)
                decision.steps.push_back(WaitFrames(12));
            decision.steps.push_back(Tap(at));
            ++decision.bought;
        }
        decision.spends = decision.bought > 0;
    };
    if (emptySlots > 0 && choice != nullptr) {
        Decision decision;
        decision.kind = "buyPiece";
        decision.lookAgainAfter = 0.25f;
        buyTaps(emptySlots, decision);
        return decision;
    }
    if (bestSlot != nullptr) {
        // Turned with a tap for each turn, carried to its place and let go there: the player
        // knows the shapes well enough not to wait for the green. Should it come back to its
        // slot all the same, that shape is not tried there again.
        Point at = *PointOf((*bestSlot)["screen"]);
        Decision decision;
        decision.kind = "place";
        decision.lookAgainAfter = 0.0f;
        for (int turn = 0; turn < bestTurns; ++turn) {
            decision.steps.push_back(Tap(at));
            decision.steps.push_back(WaitFrames(6));
        }
        std::vector<InputStep> carry = {Press(at),     WaitFrames(1), Move(best.finger, 8),
                                        WaitFrames(3), Release(),     WaitFrames(3)};
        decision.steps.insert(decision.steps.end(), carry.begin(), carry.end());
        letGo_ = {bestSlot->value("slot", -1), best.shape};
        return decision;
    }
    if (!misfits.empty()) {
        // What fits nowhere goes away, by the red cross on its slot (else into the bin), and the
        // freed slots are filled again at once when a piece is worth buying.
        Decision decision;
        decision.kind = "discard";
        decision.lookAgainAfter = 0.3f;
        const Json& trash = Ui(dump, "TrashButton");
        for (const Json* misfit : misfits) {
            const Json& discard =
                Ui(dump, "DiscardButton_" + std::to_string(misfit->value("slot", -1)));
            if (Usable(discard)) {
                decision.steps.push_back(Tap(*PointOf(discard["screen"])));
                decision.steps.push_back(WaitFrames(6));
            } else if (Visible(trash)) {
                std::vector<InputStep> drag = {Press(*PointOf((*misfit)["screen"])),
                                               WaitFrames(1),
                                               Move(*PointOf(trash["screen"]), 10),
                                               WaitFrames(3),
                                               Release(),
                                               WaitFrames(5)};
                decision.steps.insert(decision.steps.end(), drag.begin(), drag.end());
            } else {
                continue;
            }
            ++decision.discarded;
        }
        if (decision.discarded > 0) {
            if (choice != nullptr)
                buyTaps(decision.discarded + emptySlots, decision);
            return decision;
        }
    }
    if (emptySlots > 0 && share <= 0.0 && holes) {
        // Single holes take single triangles, when they come cheap.
        const Json& triangle = Ui(dump, "TriangleButton");
        long long price =
            Get(triangle, "text").is_string() ? NumberIn(triangle["text"].get<std::string>()) : -1;
        if (Usable(triangle) && price > 0 && price <= money &&
            price <= income_ * kCheapTriangleMinutes)
            return TapDecision(*PointOf(triangle["screen"]), "buyTriangle", 0.6f, true);
    }

    Decision idle = Wait(1.0f, "idle");
    std::string islandName = "Island" + std::to_string(islandType + 1);
    bool room = fitChance >= kBuyWhenRoomFor;
    if (areaPrice >= 0) {
        idle.idleBecause = "saving for " + islandName + " Area" +
                           std::to_string(Get(area, "type").get<int>()) + " (" +
                           std::to_string(areaPrice) + "$)";
    } else if (!room) {
        idle.idleBecause = islandName + " is full";
    } else {
        idle.idleBecause = "saving for a piece";
    }
    if (!waitingFor.empty())
        idle.idleBecause = waitingFor;
    if (room && emptySlots == 0)
        idle.idleBecause = "the shop is full";
    if (waitingFor.empty())
        idle.lookAgainAfter = static_cast<float>(NextLookWhileSaving(dump, island, areaPrice));
    return idle;
}

double Bot::NextLookWhileSaving(const Json& dump, const Json& island, long long areaPrice) const {
    // Nothing changes until the money is there: look again a little before it may be (the
    // income seen wavers), or when the next advertisement comes up, which stops the farm until
    // it is closed.
    long long money = Money(dump);
    double seconds = kLongestIdleLook;
    auto until = [&](long long price) {
        if (price > money && income_ > 0.0)
            seconds = std::min(seconds, static_cast<double>(price - money) / income_ * 60.0 * 0.8);
    };
    if (income_ <= 0.0)
        seconds = 1.0;
    if (areaPrice >= 0)
        until(areaPrice);
    int islandType = island.value("type", 0);
    for (const char* name : {"LengthUpgradeButton", "SpeedUpgradeButton"}) {
        auto known = upgradePrice_.find({islandType, name});
        if (known != upgradePrice_.end() && upgradeTopped_.count({islandType, name}) == 0)
            until(known->second);
    }
    const Json& ads = Get(dump, "ads");
    const Json& counter = Get(ads, "interCounter");
    const Json& interval = Get(ads, "interCounterMax");
    if (counter.is_number() && interval.is_number() &&
        counter.get<double>() < interval.get<double>())
        seconds = std::min(seconds, interval.get<double>() - counter.get<double>() + 0.2);
    return std::clamp(seconds, 1.0, kLongestIdleLook);
}

}  // namespace sim

#include "sim/Bot.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace sim {

namespace {

constexpr float kScreenWidth = 1080.0f;
// The middle of the farm on screen, where the island in play sits.
constexpr Point kFarmMiddle{540.0f, 880.0f};
// Where a finger that pans the farm goes down: on the farm, above the shop and below the bar.
constexpr Point kPanStart{540.0f, 640.0f};
// How much of a minute's income an upgrade may cost to count as cheap.
constexpr double kCheapUpgradeMinutes = 0.75;
constexpr double kCheapTriangleMinutes = 0.1;
// The share of pieces (each with its turns) that must fit somewhere before a random one is bought.
constexpr double kBuyWhenRoomFor = 0.5;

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
        bool free = false;  // open and empty
        std::optional<Point> screen, target;
    };
    std::vector<Cell> cells;
    std::unordered_map<long long, std::size_t> at;
    double middleX = 0.0, middleY = 0.0;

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
            cell.free = json.value("open", false) && json.value("empty", false);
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
    std::optional<Point> Finger(int x, int y) const {
        if (const Cell* cell = Find(x, y); cell != nullptr && cell->target)
            return cell->target;
        if (const Cell* below = Find(x, y - 1); below != nullptr && below->screen)
            return below->screen;
        return std::nullopt;
    }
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
    explicit View(const Json& island) : IslandView(island) {}
};

const Bot::View& Bot::ViewOf(const Json& island) const {
    if (!view_ || viewOf_ != &island || viewLook_ != looks_) {
        view_ = std::make_shared<const View>(island);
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
    if (!Get(dump, "gameStarted").is_boolean() || !dump["gameStarted"].get<bool>()) {
        const Json& play = Ui(dump, "PlayButton");
        if (Visible(play))
            return TapDecision(*PointOf(play["screen"]), "start", 0.5f);
        return Wait(0.5f);
    }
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

std::vector<Bot::Placement> Bot::Placements(const Json& island, int shape, std::size_t keep) const {
    std::vector<Placement> found;
    auto book = shapes_.find(shape);
    if (book == shapes_.end() || book->second.triangles.empty())
        return found;
    const std::vector<ShapeFootprint::Triangle>& tris = book->second.triangles;
    const IslandView& view = ViewOf(island);
    for (const IslandView::Cell& cell : view.cells) {
        if (!cell.free || cell.direction != tris.front().direction)
            continue;
        bool fits = true;
        double distance = 0.0;
        int snug = 0;
        for (const ShapeFootprint::Triangle& tri : tris) {
            int x = cell.x + tri.dx, y = cell.y + tri.dy;
            if (!view.Free(x, y, tri.direction)) {
                fits = false;
                break;
            }
            distance += view.Distance(x, y);
            // Neighbours that are not free: the piece fills a corner instead of opening a hole.
            const int sides[3][2] = {{-1, 0}, {1, 0}, {0, tri.direction == 0 ? -1 : 1}};
            for (const auto& side : sides) {
                const IslandView::Cell* next = view.Find(x + side[0], y + side[1]);
                if (next == nullptr || !next->free)
                    ++snug;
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
        double n = static_cast<double>(tris.size());
        placement.score = -distance / n + 0.4 * snug / n;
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
            fits = fits || !Placements(island, turn, 1).empty();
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

Decision Bot::UpgradePanel(const Json& dump, const Json& island) {
    int islandType = island.value("type", 0);
    long long money = Money(dump);
    double now = Time(dump);
    double cheap = income_ * kCheapUpgradeMinutes;
    const char* cards[] = {"LengthUpgradeButton", "SpeedUpgradeButton"};
    const Json* best = nullptr;
    long long bestPrice = 0;
    for (const char* name : cards) {
        const Json& card = Ui(dump, name);
        if (!Usable(card))
            continue;
        bool free = !Label(card, "AdText").empty();
        if (free) {
            // A card offers its level for a video only while the balance is short of its price.
            long long& known = upgradePrice_[{islandType, name}];
            known = std::max(known, money + 1);
            if (strategy_ == Strategy::Offers && now - lastFreeUpgrade_ > 60.0) {
                lastFreeUpgrade_ = now;
                return TapDecision(*PointOf(card["screen"]), "acceptOffer", 0.3f);
            }
            continue;
        }
        long long price = NumberIn(Label(card, "Price"));
        if (price < 0)
            continue;
        // A card whose level did not move when it was bought is at its top level.
        std::string level = Label(card, "Level");
        auto tried = upgradeTried_.find({islandType, name});
        if (tried != upgradeTried_.end() && tried->second == level) {
            upgradeTopped_.insert({islandType, name});
            continue;
        }
        upgradePrice_[{islandType, name}] = price;
        if (price <= money && price <= cheap && (best == nullptr || price < bestPrice)) {
            best = &card;
            bestPrice = price;
        }
    }
    if (best != nullptr) {
        // The next level costs more; until its card is seen again, guess half as much again.
        const std::string name = (*best) == Ui(dump, cards[0]) ? cards[0] : cards[1];
        upgradePrice_[{islandType, name}] = bestPrice + bestPrice / 2;
        upgradeTried_[{islandType, name}] = Label(*best, "Level");
        return TapDecision(*PointOf((*best)["screen"]), "upgrade", 0.3f, true);
    }
    const Json& toggle = Ui(dump, "UpgradePanelButton");
    if (Usable(toggle))
        return TapDecision(*PointOf(toggle["screen"]), "wait", 0.3f);
    const Json& round = Ui(dump, "UpgradeRoundButton");
    if (Usable(round))
        return TapDecision(*PointOf(round["screen"]), "wait", 0.3f);
    return Wait(0.5f);
}

Decision Bot::Play(const Json& dump) {
    const Json& island = ActiveIsland(dump);
    if (!island.is_object())
        return Wait(0.5f);
    long long money = Money(dump);
    double now = Time(dump);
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
    if (!middle || std::fabs(middle->x - kFarmMiddle.x) > 120.0f)
        return PanTo(dump, islandType);

    // Land first: it carries the next plant and multiplies what grows on it.
    const Json& area = PurchasableArea(island);
    long long areaPrice = Present(area, "price") ? area["price"].get<long long>() : -1;
    if (areaPrice >= 0 && areaPrice <= money && Present(area, "screen"))
        return TapDecision(*PointOf(area["screen"]), "buyArea", 0.3f, true);

    // Pieces waiting in the shop go onto the farm, turned where that fits better, or away.
    const Json& shop = Get(dump, "shop");
    bool emptySlot = false;
    if (shop.is_array()) {
        for (const Json& slot : shop) {
            int index = slot.value("slot", -1);
            if (!Present(slot, "shape")) {
                emptySlot = true;
                refused_.erase(index);
                continue;
            }
            if (!Present(slot, "screen"))
                continue;
            int shape = slot["shape"].get<int>();
            std::set<int>& refused = refused_[index];
            // The shape as it is and each turn of it.
            Placement best;
            bool any = false;
            int turns = 0;
            int seen = shape;
            for (int guard = 0; guard < 8; ++guard) {
                if (refused.count(seen) == 0) {
                    std::vector<Placement> found = Placements(island, seen, 1);
                    if (!found.empty() && (!any || found.front().score > best.score + 1e-9)) {
                        best = found.front();
                        any = true;
                        turns = guard;
                    }
                }
                auto book = shapes_.find(seen);
                if (book == shapes_.end() || book->second.turnsInto < 0 ||
                    book->second.turnsInto == shape)
                    break;
                seen = book->second.turnsInto;
            }
            if (any && turns == 0)
                return StartCarry(slot, Placements(island, shape, 3));
            if (any)
                return TapDecision(*PointOf(slot["screen"]), "turn", 0.25f);
            const Json& discard = Ui(dump, "DiscardButton_" + std::to_string(index));
            if (Usable(discard))
                return TapDecision(*PointOf(discard["screen"]), "discard", 0.3f);
            const Json& trash = Ui(dump, "TrashButton");
            if (Visible(trash)) {
                Decision decision;
                decision.kind = "discard";
                decision.steps = {Press(*PointOf(slot["screen"])),
                                  WaitFrames(1),
                                  Move(*PointOf(trash["screen"]), 10),
                                  WaitFrames(3),
                                  Release(),
                                  WaitFrames(5)};
                decision.lookAgainAfter = 0.1f;
                return decision;
            }
        }
    }

    // A mill upgrade when it is cheap against what comes in: look at the cards now and then.
    long long cheapest = -1;
    for (const char* name : {"LengthUpgradeButton", "SpeedUpgradeButton"}) {
        if (upgradeTopped_.count({islandType, name}) > 0)
            continue;
        auto known = upgradePrice_.find({islandType, name});
        if (known != upgradePrice_.end() && (cheapest < 0 || known->second < cheapest))
            cheapest = known->second;
    }
    bool worthLooking = cheapest >= 0
                            ? cheapest <= money && cheapest <= income_ * kCheapUpgradeMinutes
                            : money >= 100 && now - lastUpgradeLook_ > 60.0;
    if (strategy_ == Strategy::Offers && now - lastFreeUpgrade_ > 60.0 &&
        now - lastUpgradeLook_ > 60.0)
        worthLooking = true;
    if (worthLooking) {
        const Json& toggle = Ui(dump, "UpgradePanelButton");
        const Json& round = Ui(dump, "UpgradeRoundButton");
        const Json& open = Usable(toggle) ? toggle : round;
        if (Usable(open)) {
            lastUpgradeLook_ = now;
            return TapDecision(*PointOf(open["screen"]), "wait", 0.4f);
        }
    }

    // A random piece is only worth buying while most pieces would find a place.
    double share = RoomFor(island, true);
    bool room = share >= kBuyWhenRoomFor;
    if (emptySlot && room) {
        // The plant that sells best among those it can pay for.
        const Json& ui = Get(dump, "ui");
        const Json* choice = nullptr;
        long long choiceSell = -1;
        long long cheapestPiece = -1;
        if (ui.is_object()) {
            for (auto it = ui.begin(); it != ui.end(); ++it) {
                if (it.key().rfind("FieldBuyButton_", 0) != 0 || !Usable(it.value()))
                    continue;
                long long price = NumberIn(Label(it.value(), "PriceText"));
                long long sell = NumberIn(Label(it.value(), "SellPrice"));
                if (price < 0)
                    continue;
                if (cheapestPiece < 0 || price < cheapestPiece)
                    cheapestPiece = price;
                if (price <= money && sell > choiceSell) {
                    choice = &it.value();
                    choiceSell = sell;
                }
            }
        }
        if (choice != nullptr)
            return TapDecision(*PointOf((*choice)["screen"]), "buyPiece", 0.25f, true);
    }
    if (emptySlot && !room && RoomFor(island, false) > 0.0) {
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
    if (areaPrice >= 0) {
        idle.idleBecause = "saving for " + islandName + " Area" +
                           std::to_string(Get(area, "type").get<int>()) + " (" +
                           std::to_string(areaPrice) + "$)";
        // Nothing changes until the money is there: look again when it may be.
        if (income_ > 0.0) {
            double minutes = static_cast<double>(areaPrice - money) / income_;
            idle.lookAgainAfter = static_cast<float>(std::clamp(minutes * 60.0 * 0.5, 1.0, 4.0));
        }
    } else if (!room) {
        idle.idleBecause = islandName + " is full";
    } else {
        idle.idleBecause = "saving for a piece";
    }
    if (room && !emptySlot)
        idle.idleBecause = "the shop is full";
    return idle;
}

}  // namespace sim

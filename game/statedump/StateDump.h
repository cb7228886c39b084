#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/core/WorldSystem.h"
#include "game/core/GameEnums.h"

namespace engine {
class Camera;
class Collider;
class RectTransform;
class World;
}  // namespace engine

namespace tessel {

// The state dump: one JSON object that says where things are on screen and what state they are
// in, as a player and a tester see them. Scripts (`dump FILE`), `--dump-state FILE` and tests read
// it instead of reaching into the code.
//
// Each part of the game adds its keys by registering a writer once per world (content does it at
// start-up). Top-level keys come out in a fixed order whoever registers first; a key nobody has
// registered is left out. Writers only read: dumping never changes the game.
class StateDump : public engine::WorldSystem {
public:
    using Json = nlohmann::ordered_json;
    // The value of a top-level key, or nothing to leave the key out this time.
    using KeyWriter = std::function<std::optional<Json>()>;
    // One island's value of a per-island key, or nothing to leave it out for that island.
    using IslandKeyWriter = std::function<std::optional<Json>(IslandType)>;
    // Adds tap targets that stand in the world (not on a canvas) to the "ui" object.
    using UiElementsWriter = std::function<void(Json& ui)>;

    // The dump of the current world.
    static StateDump& Get();
    static StateDump& Of(engine::World& world);

    // Replaces an earlier writer of the same key.
    void SetKey(const std::string& key, KeyWriter writer);
    // Keys added to every object of the "islands" array (the island writer gives "type").
    void SetIslandKey(const std::string& key, IslandKeyWriter writer);
    // Replaces an earlier writer of the same owner.
    void SetUiElements(const std::string& owner, UiElementsWriter writer);
    bool HasKey(const std::string& key) const;

    Json Build() const;
    // Leaves the cells of every island but the one in play out (the balance lab's simulated
    // players, who play only there, look at the game hundreds of times a game minute).
    void SetCellsOfActiveIslandOnly(bool only) { activeCellsOnly_ = only; }
    bool cellsOfActiveIslandOnly() const { return activeCellsOnly_; }
    // Writes the dump to a file; on failure returns false and says why in *error.
    bool WriteFile(const std::string& path, std::string* error) const;
    // `dump` steps of a script whose file could not be written (the run then fails).
    int failedScriptDumps() const { return failedScriptDumps_; }

    // Screen points in script pixels (origin top left) or null when not on screen.
    static Json ScreenPoint(engine::Vector3 world, const engine::Camera* camera = nullptr);
    // The centre of an element of a screen-space canvas.
    static Json ScreenPoint(engine::RectTransform* rect);
    // The element's box on screen as [left, top, width, height] in the same pixels.
    static Json ScreenRect(engine::RectTransform* rect);
    // The box on screen, in the same form, that a collider's space covers (the smallest holding
    // the eight corners of its box, turned as its object is); null when a corner is behind the
    // camera or there is no camera.
    static Json ScreenRect(const engine::Collider& collider,
                           const engine::Camera* camera = nullptr);
    static Json Vector(engine::Vector3 v);

    // The keys in the order they are written.
    static const std::vector<std::string>& KeyOrder();
    static const std::vector<std::string>& IslandKeyOrder();

private:
    struct Entry {
        std::string key;
        KeyWriter writer;
    };
    struct IslandEntry {
        std::string key;
        IslandKeyWriter writer;
    };
    std::vector<Entry> keys_;
    std::vector<IslandEntry> islandKeys_;
    struct UiEntry {
        std::string owner;
        UiElementsWriter writer;
    };
    std::vector<UiEntry> uiElements_;
    int failedScriptDumps_ = 0;
    bool activeCellsOnly_ = false;
    friend void RegisterDumpScriptStep();
};

// The writers every game has: time, play state, money and level, the interface lock, every named
// element of the interface and the toasts. Islands, the shop and the rest add theirs.
void RegisterCommonStateKeys(StateDump& dump);

// Adds the script step `dump FILE` (once per process).
void RegisterDumpScriptStep();

}  // namespace tessel

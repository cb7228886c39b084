/*
 * A dump is put together from writers that other code registers: top-level keys, keys added to
 * each island, and groups of interface elements. Build calls the key writers in a fixed order and
 * merges the other two kinds into "islands" and "ui" before storing those values. The helpers at
 * the top walk the overlay canvases to list named elements, while the static functions turn world
 * and interface positions into screen pixels counted from the top left. WriteFile saves a freshly
 * built dump, and the "dump" script step calls it.
 */
#include "game/statedump/StateDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/ui/ScreenVeil.h"
#include "game/ui/ToastLog.h"

namespace tessel {

namespace {

using Json = StateDump::Json;

double Tenths(double value) {
    return std::round(value * 10.0) / 10.0;
}

// The length test comes first because the subtraction would wrap around for a text shorter than
// the ending, such as "OK" against "Panel".
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

template <class Entry>
int Position(const std::vector<std::string>& order, const Entry& entry) {
    // A key missing from the order gets the list's length, which is higher than any real place, so
    // it sorts after the known keys.
    auto it = std::find(order.begin(), order.end(), entry.key);
    return it == order.end() ? static_cast<int>(order.size())
                             : static_cast<int>(it - order.begin());
}

// A key's writers sorted by the documented order; later keys keep registration order.
template <class Entry>
std::vector<const Entry*> Ordered(const std::vector<Entry>& entries,
                                  const std::vector<std::string>& order) {
    // The result points into the registered entries, so no key may be added while it is in use; a
    // growing vector would move them.
    std::vector<const Entry*> sorted;
    for (const Entry& entry : entries)
        sorted.push_back(&entry);
    std::stable_sort(sorted.begin(), sorted.end(), [&order](const Entry* a, const Entry* b) {
        return Position(order, *a) < Position(order, *b);
    });
    return sorted;
}

// A text of an element: its own, or the first text among its children (a button's label).
const engine::Text* TextOf(engine::GameObject* go) {
    // The object's own text wins over one found among its children.
    if (auto* text = go->GetComponent<engine::Text>())
        return text;
    return go->GetComponentInChildren<engine::Text>(true);
}

// Buttons, panels, toasts, tap targets named "...Button" and labels that stand on their own.
bool IsNamedElement(engine::GameObject* go) {
    if (go->GetComponent<engine::Button>() != nullptr)
        return true;
    const std::string& name = go->name();
    if (EndsWith(name, "Button") || EndsWith(name, "Panel") || EndsWith(name, "Toast"))
        return true;
    // Labels that stand on their own; a button's label is part of the button.
    if (go->GetComponent<engine::Text>() != nullptr) {
        // The walk starts at the parent, since the object's own button was tested above. A button
        // at any height above makes the text part of that button.
        for (engine::Transform* up = go->transform()->parent(); up != nullptr; up = up->parent()) {
            if (up->gameObject()->GetComponent<engine::Button>() != nullptr)
                return false;
        }
        return true;
    }
    return false;
}

// What a player reads of a text: rich-text tags gone, a run drawn at no size left out, and the
// spaces at either end trimmed ("BACK  <size=0>.</size>" reads "BACK").
std::string ReadableText(const engine::Text& text) {
    if (!text.richText)
        return text.text();
    std::string read;
    // The text's font size is the base style, so a run without a size tag keeps it and stays; a
    // run inside a size of 0 is dropped.
    for (const engine::TextRun& run :
         engine::ParseRichText(text.text(), engine::TextStyle{text.fontSize})) {
        if (run.style.size > 0.0f)
            read += run.text;
    }
    std::size_t first = read.find_first_not_of(" \t\n");
    // Text made only of spaces, tabs or line breaks reads as empty, and there is no range to cut
    // out.
    if (first == std::string::npos)
        return std::string();
    std::size_t last = read.find_last_not_of(" \t\n");
    return read.substr(first, last - first + 1);
}

// The part of the screen a mask above lets through (screen pixels, origin bottom left).
struct Clip {
    bool on = false;
    engine::Rect rect;
};

// Adds this object's mask to the clip handed down from above. Without an enabled mask and a
// rectangle the clip passes through unchanged.
Clip Narrowed(Clip clip, engine::GameObject* go) {
    auto* mask = go->GetComponent<engine::RectMask>();
    auto* rect = go->GetComponent<engine::RectTransform>();
    if (mask == nullptr || !mask->enabled() || rect == nullptr)
        return clip;
    engine::Rect r = engine::RectTransformUtility::ScreenRect(rect);
    if (clip.on) {
        // Nested masks let through only their overlap: 0 to 100 and 60 to 150 leave 60 to 100.
        float x0 = std::max(r.xMin(), clip.rect.xMin());
        float y0 = std::max(r.yMin(), clip.rect.yMin());
        float x1 = std::min(r.xMax(), clip.rect.xMax());
        float y1 = std::min(r.yMax(), clip.rect.yMax());
        // Masks that do not meet would give a negative size: 200 to 300 against 0 to 100 gives 100
        // - 200. It is held at zero.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return {true, r};
}

// Visits the node and then its children, depth first. The clip is passed by value, so a mask
// affects only its own branch, while the name counts are shared by the whole walk.
void AddElements(engine::Transform* node, Json& ui, std::map<std::string, int>& seen, Clip clip) {
    engine::GameObject* go = node->gameObject();
    clip = Narrowed(clip, go);
    if (IsNamedElement(go)) {
        Json element;
        auto* rect = go->GetComponent<engine::RectTransform>();
        bool visible = go->activeInHierarchy();
        // An element its panel's mask clips out of sight (a plant button scrolled out of its
        // row) is not seen, and a tap at its middle would not reach it.
        if (visible && clip.on && rect != nullptr) {
            engine::Rect box = engine::RectTransformUtility::ScreenRect(rect);
            // The middle decides, as it is also the point written as "screen". An element partly
            // out of the mask still counts as visible while its middle is inside.
            engine::Vector2 middle{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
            visible = clip.rect.Contains(middle);
        }
        auto* button = go->GetComponent<engine::Button>();
        element["visible"] = visible;
        // A tap target without a button component (the play veil) takes taps while shown.
        bool takesTaps =
            button != nullptr ? button->IsInteractable() : EndsWith(go->name(), "Button");
        // A button that is hidden or clipped away is never interactable, whatever its component
        // says.
        element["interactable"] = visible && takesTaps;
        if (const engine::Text* text = TextOf(go))
            element["text"] = ReadableText(*text);
        // A button with several labels (a price and a gain, a level and a price) shows them all.
        if (button != nullptr) {
            Json labels = Json::object();
            for (const engine::Text* label : go->GetComponentsInChildren<engine::Text>(false))
                labels[label->gameObject()->name()] = ReadableText(*label);
            if (labels.size() > 1)
                element["labels"] = std::move(labels);
        }
        // Without a rectangle, or out of sight, an element keeps its entry but has no point or
        // box.
        element["screen"] = visible && rect != nullptr ? StateDump::ScreenPoint(rect) : Json();
        element["rect"] = visible && rect != nullptr ? StateDump::ScreenRect(rect) : Json();
        // Names can repeat, and a JSON key would be overwritten. The first "BuyButton" keeps its
        // name and the next becomes "BuyButton (2)", in the order of the walk.
        int count = ++seen[go->name()];
        std::string key = count == 1 ? go->name() : go->name() + " (" + std::to_string(count) + ")";
        ui[key] = std::move(element);
    }
    // Children are visited even if this node is not listed or is hidden, so hidden elements also
    // appear, marked as not visible.
    for (int i = 0; i < node->childCount(); ++i)
        AddElements(node->GetChild(i), ui, seen, clip);
}

Json InterfaceElements() {
    Json ui = Json::object();
    std::map<std::string, int> seen;
    for (engine::Canvas* canvas :
         engine::World::Current().FindObjectsOfType<engine::Canvas>(true)) {
        // A nested canvas is reached from its root; starting at it as well would list its elements
        // twice.
        if (!canvas->isRootCanvas() ||
            canvas->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay)
            continue;
        AddElements(canvas->transform(), ui, seen, Clip{});
    }
    return ui;
}

}  // namespace

StateDump& StateDump::Get() {
    return Of(engine::World::Current());
}

StateDump& StateDump::Of(engine::World& world) {
    // The dump is one of the world's systems, so its registered writers belong to that world.
    return world.System<StateDump>();
}

// Registering a key again replaces its writer in place, so a key is never written twice and keeps
// its position among the keys that have no documented order.
void StateDump::SetKey(const std::string& key, KeyWriter writer) {
    for (Entry& entry : keys_) {
        if (entry.key == key) {
            entry.writer = std::move(writer);
            return;
        }
    }
    keys_.push_back({key, std::move(writer)});
}

// Works as SetKey does, but the writer is called once per island with that island's type.
void StateDump::SetIslandKey(const std::string& key, IslandKeyWriter writer) {
    for (IslandEntry& entry : islandKeys_) {
        if (entry.key == key) {
            entry.writer = std::move(writer);
            return;
        }
    }
    islandKeys_.push_back({key, std::move(writer)});
}

// The owner names the group and serves only to replace it when registered again; it is not written
// to the dump. The writer picks its own element names.
void StateDump::SetUiElements(const std::string& owner, UiElementsWriter writer) {
    for (UiEntry& entry : uiElements_) {
        if (entry.owner == owner) {
            entry.writer = std::move(writer);
            return;
        }
    }
    uiElements_.push_back({owner, std::move(writer)});
}

bool StateDump::HasKey(const std::string& key) const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [&key](const Entry& entry) { return entry.key == key; });
}

// The list fixes positions only: a name here with no registered writer does not appear, and a
// registered key not named here comes last.
const std::vector<std::string>& StateDump::KeyOrder() {
    static const std::vector<std::string> order = {
        "time",    "gameStarted", "money", "level", "activeIsland", "uiLocked", "camera",
        "islands", "shop",        "held",  "ui",    "toasts",       "ads",      "tutorial"};
    return order;
}

const std::vector<std::string>& StateDump::IslandKeyOrder() {
    static const std::vector<std::string> order = {"type",  "purchased", "active", "screen",
                                                   "areas", "cells",     "pieces", "mill"};
    return order;
}

StateDump::Json StateDump::Build() const {
    // The writers look many things up and change nothing: one index of the objects serves them.
    engine::World::FindIndexScope lookups(engine::World::Current());
    Json dump = Json::object();
    for (const Entry* entry : Ordered(keys_, KeyOrder())) {
        std::optional<Json> value = entry->writer();
        // An empty optional leaves the key out, while a null Json is a value and is written as
        // null.
        if (!value)
            continue;
        if (entry->key == "islands" && value->is_array()) {
            for (Json& island : *value) {
                // The type tells the extra writers which island is meant, so an entry without an
                // integer type is left as it is.
                if (!island.contains("type") || !island["type"].is_number_integer())
                    continue;
                auto type = static_cast<IslandType>(island["type"].get<int>());
                for (const IslandEntry& extra : islandKeys_) {
                    // An extra key with the name of an existing one replaces it.
                    if (std::optional<Json> part = extra.writer(type))
                        island[extra.key] = std::move(*part);
                }
                // Known keys first, in their documented order.
                Json ordered = Json::object();
                for (const std::string& key : IslandKeyOrder()) {
                    if (island.contains(key))
                        ordered[key] = std::move(island[key]);
                }
                // The remaining keys follow. The known ones were moved out of the island above,
                // and the test keeps their emptied values from overwriting the good ones.
                for (auto& [key, part] : island.items()) {
                    if (!ordered.contains(key))
                        ordered[key] = std::move(part);
                }
                island = std::move(ordered);
            }
        }
        // These writers run after the interface walk has filled the object, so an element they
        // write replaces a walked one of the same name.
        if (entry->key == "ui" && value->is_object()) {
            for (const UiEntry& extra : uiElements_)
                extra.writer(*value);
        }
        dump[entry->key] = std::move(*value);
    }
    return dump;
}

// Returns false with a message when the file cannot be opened or written; the caller must pass a
// valid error pointer. Opening empties an existing file before the dump is built.
bool StateDump::WriteFile(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    out << Build().dump(2) << '\n';
    // Output may still be waiting in the buffer; flushing first lets the test below see a failed
    // write.
    out.flush();
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

// Gives null when there is no camera or the point is behind it or off the screen; the screen's
// edges still count as on it.
StateDump::Json StateDump::ScreenPoint(engine::Vector3 world, const engine::Camera* camera) {
    if (camera == nullptr)
        camera = engine::Camera::main();
    if (camera == nullptr)
        return Json();
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > width ||
        screen.y > height)
        return Json();
    // Screen y counts up from the bottom and the dump's counts down from the top: at a height of
    // 1920, 1500 becomes 420.
    return Json::array({Tenths(screen.x), Tenths(height - screen.y)});
}

// Gives the middle of the element, or null when that lies off the screen. No camera is needed, as
// the box is already in screen pixels.
StateDump::Json StateDump::ScreenPoint(engine::RectTransform* rect) {
    engine::Rect box = engine::RectTransformUtility::ScreenRect(rect);
    float x = box.x + box.width * 0.5f;
    float y = box.y + box.height * 0.5f;
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    if (x < 0.0f || y < 0.0f || x > width || y > height)
        return Json();
    return Json::array({Tenths(x), Tenths(height - y)});
}

// Written as left, top, width and height. With a screen height of 1000, a box at y 100 that is 50
// high has its top at 850. The box is not cut to the screen, so values may lie outside it.
StateDump::Json StateDump::ScreenRect(engine::RectTransform* rect) {
    engine::Rect box = engine::RectTransformUtility::ScreenRect(rect);
    int height = engine::Screen::height();
    return Json::array({Tenths(box.x), Tenths(height - (box.y + box.height)), Tenths(box.width),
                        Tenths(box.height)});
}

StateDump::Json StateDump::ScreenRect(const engine::Collider& collider,
                                      const engine::Camera* camera) {
    if (camera == nullptr)
        camera = engine::Camera::main();
    if (camera == nullptr)
        return Json();
    // A box collider's own box, turned with its object; any other collider's world bounds.
    engine::Vector3 lo, hi;
    const engine::Transform* frame = nullptr;
    // Centre and size are in the object's own space, so the corners must go through its transform.
    // World bounds are already in place, and the frame stays null for them.
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        lo = box->center() - box->size() * 0.5f;
        hi = box->center() + box->size() * 0.5f;
        frame = box->transform();
    } else {
        engine::Bounds bounds = collider.bounds();
        lo = bounds.min();
        hi = bounds.max();
    }
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // The three bits of the number choose low or high on x, y and z, which covers all eight
    // corners: 5 is binary 101, so high x, low y, high z.
    for (int corner = 0; corner < 8; ++corner) {
        engine::Vector3 p{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                          (corner & 4) != 0 ? hi.z : lo.z};
        if (frame != nullptr)
            p = frame->TransformPoint(p);
        engine::Vector3 screen = camera->WorldToScreenPoint(p);
        // One corner level with or behind the camera makes the whole box null, as its projection
        // would be meaningless.
        if (screen.z <= 0.0f)
            return Json();
        // The first corner sets all four limits; comparing it with the initial zeros would stretch
        // the box to the screen's corner.
        x0 = corner == 0 ? screen.x : std::min(x0, screen.x);
        x1 = corner == 0 ? screen.x : std::max(x1, screen.x);
        y0 = corner == 0 ? screen.y : std::min(y0, screen.y);
        y1 = corner == 0 ? screen.y : std::max(y1, screen.y);
    }
    int height = engine::Screen::height();
    // The largest y is the upper edge when counting from the bottom, so it gives the top.
    return Json::array({Tenths(x0), Tenths(height - y1), Tenths(x1 - x0), Tenths(y1 - y0)});
}

StateDump::Json StateDump::Vector(engine::Vector3 v) {
    return Json::array({Tenths(v.x), Tenths(v.y), Tenths(v.z)});
}

// Registers the keys that belong to no single feature. Each writer reads its value when the dump
// is built, not at registration.
void RegisterCommonStateKeys(StateDump& dump) {
    dump.SetKey("time", [] { return Json(Tenths(engine::World::Current().time.unscaledTime)); });
    dump.SetKey("gameStarted", []() -> std::optional<Json> {
        auto* manager = engine::World::Current().FindObjectOfType<Velmora::GameManager>(true);
        // A missing manager counts as not started, so the key is present in every dump.
        return Json(manager != nullptr && manager->IsGameStarted);
    });
    dump.SetKey("money", [] { return Json(PrefManager::GetMoney()); });
    dump.SetKey("level", [] { return Json(PrefManager::GetLevel()); });
    dump.SetKey("uiLocked", [] {
        // A panel that stops play is open, or a veil (a full-screen panel's, an advertisement's)
        // covers the screen.
        if (ActionManager::HasActiveUIPanel.Ask())
            return Json(true);
        // One shown veil is enough, so the search stops at the first.
        for (const ScreenVeil* veil : engine::World::Current().FindObjectsOfType<ScreenVeil>()) {
            if (veil->gameObject()->activeInHierarchy())
                return Json(true);
        }
        return Json(false);
    });
    // The interface must be an object for Build to run the registered element writers on it.
    dump.SetKey("ui", [] { return InterfaceElements(); });
    dump.SetKey("toasts", [] { return Json(ToastLog::Get().texts()); });
}

void RegisterDumpScriptStep() {
    // The step is registered once; later calls change nothing.
    if (engine::InputScript::HasStep("dump"))
        return;
    engine::InputScript::RegisterStep(
        "dump", [](const std::vector<std::string>& args, engine::SimulatedStep* step,
                   std::string* problem) {
            // A wrong number of arguments is reported when the step is created, before anything
            // runs.
            if (args.size() != 1) {
                *problem = "dump expects FILE";
                return false;
            }
            // Copied into the step, which runs later and cannot rely on the argument list still
            // being there.
            std::string path = args[0];
            *step = [path](int, float) {
                std::string error;
                // Looked up when the step runs, so it is the dump of the world current at that
                // time.
                StateDump& dump = StateDump::Get();
                if (!dump.WriteFile(path, &error)) {
                    std::fprintf(stderr, "tessel-isles: dump: %s\n", error.c_str());
                    // A failed write is printed and counted, and the step then ends just as after
                    // a good one, so the script goes on.
                    ++dump.failedScriptDumps_;
                }
                return engine::StepStatus::DoneRunNext;
            };
            return true;
        });
}

}  // namespace tessel

/*
 * Registers the "tutorial" writer, which reads the live tutorial's step, lesson and six screen
 * points each time the dump asks for the key. The world hand goes through StateDump::ScreenPoint,
 * which takes world positions, while the interface hand already stands in screen pixels and goes
 * through CanvasPoint. A point that is hidden or off screen comes out as null.
 */
#include "game/statedump/TutorialStateKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/statedump/StateDump.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialPoint.h"

namespace tessel {

namespace {

using Json = StateDump::Json;

// Where the glove's cuff is, in the hand's own units (the fingertip is at the origin).
const engine::Vector3 kWorldHandCuff{0.30f, -1.95f, 0.0f};
// The same on the interface picture, relative to the fingertip it turns about.
const engine::Vector3 kPictureCuff{24.0f, -211.0f, 0.0f};

// A point of a screen-space canvas (screen pixels, origin bottom left) in script pixels.
Json CanvasPoint(engine::Vector3 point) {
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    // A point exactly on an edge still counts as on screen.
    if (point.x < 0.0f || point.y < 0.0f || point.x > width || point.y > height)
        return Json();
    // The cast cuts further digits off instead of rounding: 12.39 becomes 12.3.
    auto tenths = [](float v) { return static_cast<float>(static_cast<int>(v * 10.0f)) / 10.0f; };
    // On a screen 1080 high, a y of 1000 from the bottom becomes 80 from the top.
    return Json::array({tenths(point.x), tenths(static_cast<float>(height) - point.y)});
}

}  // namespace

void RegisterTutorialStateKeys(StateDump& dump) {
    dump.SetKey("tutorial", []() -> std::optional<Json> {
        auto* tutorial = engine::World::Current().FindObjectOfType<TutorialController>(true);
        // With no tutorial the whole key is left out, whereas a hidden hand keeps its keys with
        // null.
        if (tutorial == nullptr)
            return std::nullopt;
        Json json = Json::object();
        json["step"] = tutorial->Step();
        json["lesson"] = tutorial->placedFieldCount;
        engine::GameObject* hand = tutorial->hand.get();
        bool handShown = hand != nullptr && hand->activeInHierarchy();
        json["hand"] = handShown ? StateDump::ScreenPoint(hand->transform()->position()) : Json();
        json["handEnd"] =
            handShown ? StateDump::ScreenPoint(hand->transform()->TransformPoint(kWorldHandCuff))
                      : Json();
        engine::Vector3 target;
        // HandTarget is asked only while the hand shows, and target is read only once it has
        // returned true.
        json["handTarget"] =
            handShown && tutorial->HandTarget(&target) ? StateDump::ScreenPoint(target) : Json();

        engine::GameObject* uiHand = tutorial->UIhand.get();
        bool uiShown = uiHand != nullptr && uiHand->activeInHierarchy();
        engine::Transform* picture =
            uiShown ? uiHand->transform()->Find("Visual/Picture") : nullptr;
        json["uiHand"] = picture != nullptr ? CanvasPoint(picture->position()) : Json();
        json["uiHandEnd"] =
            picture != nullptr ? CanvasPoint(picture->TransformPoint(kPictureCuff)) : Json();
        // Taken from the hand itself, so a target can be given even when its picture is not found.
        auto* follow = uiShown ? uiHand->GetComponent<TutorialPoint>() : nullptr;
        engine::Transform* button = follow != nullptr ? follow->target.get() : nullptr;
        json["uiHandTarget"] = button != nullptr ? CanvasPoint(button->position()) : Json();
        return json;
    });
}

}  // namespace tessel

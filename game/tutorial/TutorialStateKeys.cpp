/*
 * Registers a callback that looks the tutorial up anew each time it runs, so no pointer to it is
 * kept between dumps.
 */
#include "game/tutorial/TutorialStateKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/StateDump.h"

namespace tessel {

void RegisterTutorialStateKeys(StateDump& dump) {
    dump.SetKey("tutorial", []() -> std::optional<StateDump::Json> {
        auto* tutorial = engine::World::Current().FindObjectOfType<TutorialController>(true);
        // No value at all sets this case apart from a tutorial that exists but is not running,
        // which reports "off".
        if (tutorial == nullptr)
            return std::nullopt;
        StateDump::Json json = StateDump::Json::object();
        json["step"] = tutorial->Step();
        json["lesson"] = tutorial->placedFieldCount;
        engine::GameObject* hand = tutorial->hand.get();
        // The default Json stands for null; a hand under an inactive parent counts as hidden too.
        json["hand"] = hand != nullptr && hand->activeInHierarchy()
                           ? StateDump::ScreenPoint(hand->transform()->position())
                           : StateDump::Json();
        engine::GameObject* uiHand = tutorial->UIhand.get();
        // This hand is located by its rectangle, so without a RectTransform it reports null even
        // while active.
        auto* rect = uiHand != nullptr ? uiHand->GetComponent<engine::RectTransform>() : nullptr;
        json["uiHand"] = rect != nullptr && uiHand->activeInHierarchy()
                             ? StateDump::ScreenPoint(rect)
                             : StateDump::Json();
        return json;
    });
}

}  // namespace tessel

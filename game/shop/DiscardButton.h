#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/fields/IFieldShop.h"

namespace engine {
class GameObject;
}

namespace tessel {

class AnalyticsEvents;
class FieldButtonController;

// The small button on a shop slot that throws the slot's piece away with a puff of smoke, for
// free. It exists only while the remote switch allows it.
class DiscardButton : public engine::Behaviour, public IFieldShop {
public:
    engine::Ref<FieldButtonController> buttonController;
    engine::Ref<engine::GameObject> discardGO;
    AnalyticsEvents* analyticsEvents = nullptr;

    void Start() override;
    void OnMouseDown() override;
    void OnClick();
};

}  // namespace tessel

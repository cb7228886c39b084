#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"

namespace Velmora {
class PrefabManager;
}

namespace tessel {

class FieldController;

// The crop upgrade: every piece standing on a grid is replaced by an equal piece of its island's
// next, more valuable plant kind. The plants keep their growth, so ripe crops stay ripe, and the
// saved records follow.
class ResourceUpgradeController : public engine::Behaviour {
public:
    // The pieces standing on grids, in the order they were placed or rebuilt. A piece dug out
    // since reads as empty (or no longer located) and is left out of the next upgrade.
    std::vector<engine::Ref<FieldController>> locatedFields;
    Velmora::PrefabManager* prefabManager = nullptr;

    void Awake() override;
    void Update() override;

    void UpgradeAllResources();
    void AddLocatedField(FieldController* field);

private:
    void OnOfferRWActivated(OfferType offer);
    // The equal piece of the next plant kind standing where `old` stands, or nullptr.
    FieldController* UpgradeField(FieldController* old);
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel

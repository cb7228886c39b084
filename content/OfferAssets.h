#pragma once

#include <vector>

namespace engine {
class World;
}

namespace tessel {
class OfferScriptable;
}

namespace content {

// The look and wording of every reward offer, registered once per run under "Offers".
void RegisterOfferAssets(engine::World& world);
// The registered offers, one per kind the offer panel can show, with their pictures.
std::vector<tessel::OfferScriptable*> OfferAssets();

}  // namespace content

#pragma once

#include "engine/core/World.h"

namespace content {

// "Catalogue": a contact sheet of the authored content, every piece shape and every plant kind
// in its growth looks, labelled, for checking the content at a glance.
void RegisterCatalogueScene(engine::World& world);

}  // namespace content

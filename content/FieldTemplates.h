#pragma once

#include "engine/core/World.h"
#include "game/framework/MaterialManager.h"
#include "game/framework/PrefabManager.h"

namespace content {

// The name of the template of a piece shape ("Field L3").
std::string FieldTemplateName(tessel::FieldShape shape);

// Registers one piece template per shape of the shape table, with its mesh, and lists them in
// the catalogue. A piece starts with the material of a piece in the shop.
void RegisterFieldTemplates(engine::World& world, Velmora::PrefabManager& prefabs,
                            const Velmora::MaterialManager& materials);

}  // namespace content

/*
 * Picks a plant kind's material by a linear scan and stores handed-over materials in a list that
 * owns them.
 */
#include "game/framework/MaterialManager.h"

namespace Velmora {

engine::Material* MaterialManager::GetFieldMat(tessel::PoolType type) const {
    for (const tessel::FieldMaterial& entry : fieldMats) {
        if (entry.plantType == type)
            return entry.fieldMaterial.get();
    }
    return nullptr;
}

engine::Material* MaterialManager::Own(std::unique_ptr<engine::Material> material) {
    owned_.push_back(std::move(material));
    // Growing the list moves the owning pointers, not the materials, so addresses returned earlier
    // stay valid.
    return owned_.back().get();
}

}  // namespace Velmora

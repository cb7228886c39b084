#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/core/FieldMaterial.h"
#include "game/framework/ScriptableBase.h"

namespace Velmora {

// Manager asset: the materials of the pieces and the grid. The content authors them and the
// asset keeps them alive for the whole run.
class MaterialManager : public ScriptableBase {
public:
    // A piece waiting in a shop slot.
    engine::Ref<engine::Material> defaultFieldMat;
    // A dragged piece that fits, and one that does not (also a placed piece under the pickaxe).
    engine::Ref<engine::Material> fieldFitMat;
    engine::Ref<engine::Material> fieldAlertMat;
    // A placed piece while another one is dragged.
    engine::Ref<engine::Material> fieldFadeMat;
    // Grid cells while a piece is dragged, otherwise, and when the tutorial points at them.
    engine::Ref<engine::Material> gridGreyMaterial;
    engine::Ref<engine::Material> gridNormalMaterial;
    engine::Ref<engine::Material> gridTutorialMaterial;
    // The material of a placed piece, per plant kind.
    std::vector<tessel::FieldMaterial> fieldMats;

    engine::Material* DefaultFieldMat() const { return defaultFieldMat.get(); }
    engine::Material* FieldFitMat() const { return fieldFitMat.get(); }
    engine::Material* FieldAlertMat() const { return fieldAlertMat.get(); }
    engine::Material* FieldFadeMat() const { return fieldFadeMat.get(); }
    engine::Material* GridGreyMaterial() const { return gridGreyMaterial.get(); }
    engine::Material* GridNormalMaterial() const { return gridNormalMaterial.get(); }
    engine::Material* GridTutorialMaterial() const { return gridTutorialMaterial.get(); }

    // The material of the first `fieldMats` entry for `type`, nullptr when there is none.
    engine::Material* GetFieldMat(tessel::PoolType type) const;

    // Keeps `material` alive as long as the asset and returns it.
    engine::Material* Own(std::unique_ptr<engine::Material> material);

private:
    std::vector<std::unique_ptr<engine::Material>> owned_;
};

}  // namespace Velmora

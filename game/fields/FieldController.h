#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameEnums.h"

namespace tessel {

// A field piece: a group of triangles carrying one plant kind, made from the template of its
// shape. The template sets the shape and the one mesh of the piece; its triangles (`FieldTri`)
// and plant spots (`PlantController`) are children of the piece.
class FieldController : public engine::Behaviour {
public:
    FieldShape shape = FieldShape::Dot;
    // The one mesh of the piece; its material shows the piece's state.
    engine::Ref<engine::MeshRenderer> fieldMeshRenderer;
    PoolType plantType = PoolType::Wheat;

    FieldShape Shape() const { return shape; }
    void SetShape(FieldShape value) { shape = value; }
    PoolType PlantType() const { return plantType; }
    void SetPlantType(PoolType value) { plantType = value; }
    engine::MeshRenderer* FieldMeshRenderer() const { return fieldMeshRenderer.get(); }
};

}  // namespace tessel

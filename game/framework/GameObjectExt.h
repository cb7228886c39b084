#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
}

namespace Velmora {

// Operations on scene objects. A missing object (nullptr) is skipped.
struct GameObjectExt {
    // Puts the object on the named layer; with `includeChildren` also every active object below
    // it (inactive ones, and what lies under them, keep their layer). An unknown layer name is
    // logged and changes nothing.
    static void SetLayer(engine::GameObject* object, std::string_view layerName,
                         bool includeChildren = false);
    // Makes the object a child of `parent` keeping its world placement; a missing parent moves
    // it to the top level of the scene.
    static void SetParent(engine::GameObject* object, engine::Transform* parent);
    // The direct child at `index`; nullptr (and a logged error) when there is none.
    static engine::GameObject* GetChild(engine::GameObject* object, int index);
    // Destroys every direct child now, not at the end of the frame.
    static void DestroyAllChild(engine::GameObject* object);
};

// Operations on scene nodes.
struct TransformExt {
    // Moves a world object onto a canvas where the main camera sees it: the screen point of its
    // position, taken into the plane of `canvasNode` as `uiCamera` sees it (straight on when
    // there is no interface camera), becomes its world position under `canvasNode`; the object
    // itself goes to the layer "UI" and gets the local scale `scale`.
    static void Set3DObjectToUI(engine::Transform* object, const engine::Camera* uiCamera,
                                engine::Transform* canvasNode, engine::Vector3 scale);
};

}  // namespace Velmora

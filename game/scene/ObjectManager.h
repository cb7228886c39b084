#pragma once

#include "engine/core/Ref.h"
#include "game/framework/IOrthoCameraHolder.h"
#include "game/framework/Singleton.h"

namespace engine {
class Camera;
class Mesh;
}  // namespace engine

namespace tessel {

class Prices;

// The scene's holder of shared scene references, all set by the scene, never by code.
class ObjectManager : public Velmora::Singleton<ObjectManager>, public Velmora::IOrthoCameraHolder {
public:
    // The orthographic camera the player-movement helper works with.
    engine::Ref<engine::Camera> OrthoCamera;
    // The price settings (the dig tool reads its cost there).
    ::tessel::Prices* Prices = nullptr;
    // The mesh every grid cell's pointer collider uses.
    engine::Mesh* colliderMesh = nullptr;

    engine::Camera* OrthographicCamera() const override { return OrthoCamera.get(); }
};

}  // namespace tessel

#pragma once

namespace engine {
class Camera;
}

namespace Velmora {

// The scene's holder of the orthographic camera the player-movement helper steers by (the
// game's ObjectManager); the framework asks no more of the scene than this.
class IOrthoCameraHolder {
public:
    virtual ~IOrthoCameraHolder() = default;
    virtual engine::Camera* OrthographicCamera() const = 0;
};

}  // namespace Velmora

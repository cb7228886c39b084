#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

// The scene's directional light: it shines along its object's forward (+z) direction. Drawing
// uses the first enabled light; with none, a soft light from above and in front.
class Light : public Behaviour {
public:
    Color color = Color::white();
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

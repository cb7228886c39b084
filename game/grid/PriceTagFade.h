#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace tessel {

// An area's price tag steps back while a piece is carried: its board, price and plant icon fade
// to a faint outline so that the cells under and behind it can be seen, and come back when the
// piece is let go.
class PriceTagFade : public engine::Behaviour {
public:
    static constexpr float kCarriedAlpha = 0.2f;
    static constexpr float kFadeSeconds = 0.2f;

    void Start() override;
    void LateUpdate() override;

    float alpha() const { return alpha_; }

private:
    void Apply();

    std::vector<engine::Ref<engine::Material>> boards_;
    std::vector<engine::Ref<engine::Text>> texts_;
    std::vector<engine::Ref<engine::SpriteRenderer>> icons_;
    float alpha_ = 1.0f;
};

}  // namespace tessel

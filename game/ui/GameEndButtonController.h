#pragma once

#include "engine/core/Behaviour.h"

namespace tessel {

// A button of an end panel: next level or retry.
class GameEndButtonController : public engine::Behaviour {
public:
    enum class ButtonType { NextButton = 0, RetryButton = 1 };
    ButtonType type = ButtonType::RetryButton;

    void Start() override;
};

}  // namespace tessel

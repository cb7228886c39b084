#pragma once

#include <array>

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"

namespace engine {
class GameObject;
}

namespace tessel {

// The end-of-level panels, opened by the game manager's win and fail events.
class GameEndPanel : public Velmora::Singleton<GameEndPanel> {
public:
    enum class PanelType { GameWin = 0, GameFail = 1 };

    std::array<engine::Ref<engine::GameObject>, 2> panels;

    // Hides both panels and waits for the win and fail events.
    void Start() override;
    void OpenPanel(PanelType type);

private:
    void OnGameWin() { OpenPanel(PanelType::GameWin); }
    void OnGameFail() { OpenPanel(PanelType::GameFail); }
    void Show(PanelType type);
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel

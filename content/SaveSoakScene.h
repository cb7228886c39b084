#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "game/persistence/GameData.h"

namespace content {

// Changes the farm and the preferences every frame, as fast play would, so that a run can be
// stopped at any instant and what it left on disk checked. Each frame is one more step: the
// first island's records become exactly those of that step (Apply), OnDataUpdated is raised
// six times as for a placed piece, and "Money" and then "Level" are set from the step. The step
// is kept in the first island's speed level, so a run goes on from what the last one saved.
class SaveSoak : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // The first island's records as step `step` has them; everything else is left alone.
    static void Apply(tessel::GameData& game, int step);
    // The step a saved game is at (0 for a new game).
    static int StepOf(const tessel::GameData& game);
    // "Money" holds ten times the step.
    static constexpr int kMoneyPerStep = 10;

private:
    int step_ = 0;
};

// "SaveSoak": the saved game and the SaveSoak component, nothing else; for the kill test.
void RegisterSaveSoakScene(engine::World& world);

}  // namespace content

#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameEnums.h"
#include "game/grid/IIslandMill.h"

namespace tessel {

class FarmMillSettings;
class FieldController;
class PlayGridController;
class RemoteManager;
struct Island;

// The mill of an open island: an arm that turns round the island's centre without pause. The
// mill is in one growth state at a time and moves to the next at the end of every lap; every
// plant the arm sweeps is told the state and grows when it matches. Buying speed shortens the
// lap, buying length reaches farther out and adds a little to the lap.
class MillController : public engine::Behaviour, public IIslandMill {
public:
    PlayGridController* connectedIsland = nullptr;
    FarmMillSettings* millSettings = nullptr;
    // The turning arm.
    engine::Ref<engine::Transform> arm;
    // Played on a speed upgrade (0) and a length upgrade (1).
    std::vector<engine::Ref<engine::ParticleSystem>> upgradeEffects;
    // Follows the arm's tip.
    engine::Ref<engine::Transform> trail;
    // One group of effects along the arm per growth state.
    std::vector<engine::Ref<engine::GameObject>> stateParticleParents;
    // The arm's root (0) and tip (1).
    std::vector<engine::Ref<engine::Transform>> armBones;
    // The beam between root and tip, stretched to the tip (scale z = the tip's distance).
    engine::Ref<engine::Transform> armBeam;

    GrowthState millState = GrowthState::Seed;
    int speedLevel = 0;
    int lengthLevel = 0;
    engine::Ref<engine::ParticleSystem> upgradeParticle;
    float initialRotationTime = 5.0f;
    engine::Vector3 armTipBoneInitialPos;
    engine::Ref<engine::BoxCollider> millCollider;
    RemoteManager* remoteManager = nullptr;
    PlayGridController* currentGridController = nullptr;
    // Pieces placed toward the next level, as kept in the preferences.
    int placedTileCount = 0;
    int savedSpeedLevel = 0;
    bool isBoostActive = false;
    Island* connectedIslandData = nullptr;

    void Init(Island* islandData) override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The lap time in seconds for a speed level (-1: the live one).
    float LapTime(int speed = -1) const;
    bool CanBuy(int cost) const;
    void CompleteLapOnMillUpgrade(int speed = -1);
    void SetArmSize(bool animate);
    void SetColliderSize();
    void AlignParticles();
    void Rotate();
    void SetActiveState();
    void OnUpgradeSuccess();

    void OnUpgrade(UpgradeType type, int cost);
    void FieldPlaced(FieldController* field);
    void OnOfferRWActivated(OfferType offer);
    void OnOfferRWCompleted(OfferType offer);

    // The id of the endless turn ("ArmRotationTween" and the mill's id).
    std::string RotationTweenId() const;
    // How far out the arm reaches from the centre, in world units.
    float Reach() const;

    static constexpr float kSeedArmHeight = 0.98f;
    static constexpr float kHarvestArmHeight = 0.65f;

private:
    void NextState();
    // The live speed level a speed boost gives a mill whose own level is `level`.
    int BoostedSpeedLevel(int level) const;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel

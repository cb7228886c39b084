/*
 * Runs an island's mill: a tween turns the arm endlessly, and the end of each lap moves the growth
 * state on, which the arm's trigger collider passes to the plants it touches. Init must run first,
 * because it loads the levels, records the tip's rest position and subscribes to upgrades, placed
 * pieces and speed offers. Lap time is worked out from the speed and length levels when a tween
 * starts, so a level change goes through CompleteLapOnMillUpgrade to take effect. Arm length,
 * collider, beam and effects are all derived from the tip bone's local position.
 */
#include "game/farming/MillController.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/farming/IPlant.h"
#include "game/framework/AudioManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/tuning/FarmMillSettings.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

namespace {

// The modulus of the cycle in NextState, so state 2 is followed by state 0.
constexpr int kGrowthStates = 3;
constexpr float kArmHeightSeconds = 0.2f;
constexpr float kArmStretchSeconds = 0.6f;

// Gives nullptr for a list that is too short as well as for an empty reference, so callers need a
// single check.
engine::Transform* Bone(const std::vector<engine::Ref<engine::Transform>>& bones, std::size_t i) {
    return i < bones.size() ? bones[i].get() : nullptr;
}

}  // namespace

// The instance id keeps the tweens of several mills apart; killing one mill's turn leaves the
// others running.
std::string MillController::RotationTweenId() const {
    return "ArmRotationTween" + std::to_string(GetInstanceID());
}

// Speed levels shorten the lap and length levels lengthen it. With a base of 5 s, 0.3 s per speed
// level and 0.1 s per length level, speed 4 and length 2 give 5 - 1.2 + 0.2 = 4 s, which is then
// held within the configured limits. Without settings the base time is returned unchanged.
float MillController::LapTime(int speed) const {
    int level = speed == -1 ? speedLevel : speed;
    if (millSettings == nullptr)
        return initialRotationTime;
    float t = initialRotationTime - millSettings->speedUpgradeAmount * static_cast<float>(level) +
              millSettings->lentghSpeedFactor * static_cast<float>(lengthLevel);
    return std::clamp(t, millSettings->rotationLapTimeLimits.x,
                      millSettings->rotationLapTimeLimits.y);
}

void MillController::Init(Island* islandData) {
    connectedIsland = GetComponentInParent<PlayGridController>(true);
    currentGridController = connectedIsland;
    connectedIslandData = islandData;
    if (connectedIsland != nullptr) {
        // The island data found through the query wins over the argument, which serves only when
        // the query returns null.
        if (Island* saved = ActionManager::GetIslandData.Ask(connectedIsland->GetIslandType()))
            connectedIslandData = saved;
    }
    // Must be read before SetArmSize moves the tip, because each later arm length is measured from
    // this position.
    if (engine::Transform* tip = Bone(armBones, 1))
        armTipBoneInitialPos = tip->localPosition();
    if (engine::Transform* armNode = arm.get())
        millCollider = armNode->GetComponent<engine::BoxCollider>();

    millState = GrowthState::Seed;
    SetActiveState();
    if (millSettings != nullptr)
        initialRotationTime = millSettings->initialRotationLapTime;
    remoteManager = RemoteManager::Instance();
    // The levels have to be in place before Rotate and SetArmSize below, which read them for the
    // lap time and the reach.
    if (connectedIslandData != nullptr) {
        speedLevel = connectedIslandData->upgradeData.speedLevel;
        lengthLevel = connectedIslandData->upgradeData.lengthLevel;
    }
    Rotate();
    SetArmSize(false);
    SetColliderSize();

    if (connectedIsland != nullptr) {
        subscriptions_ += connectedIsland->OnUpgrade.Subscribe<&MillController::OnUpgrade>(this);
        subscriptions_ +=
            connectedIsland->FieldPlaced.Subscribe<&MillController::FieldPlaced>(this);
    }
    subscriptions_ +=
        ActionManager::OnOfferRWActivated.Subscribe<&MillController::OnOfferRWActivated>(this);
    subscriptions_ +=
        ActionManager::OnOfferRWCompleted.Subscribe<&MillController::OnOfferRWCompleted>(this);
}

void MillController::OnDestroy() {
    // The turn loops without end and its callback holds this mill, so it would go on calling
    // NextState after the mill is gone.
    engine::Tweens::Kill(RotationTweenId());
}

void MillController::Rotate() {
    engine::Transform* armNode = arm.get();
    if (armNode == nullptr)
        return;
    std::string id = RotationTweenId();
    engine::Tweens::Kill(id);
    // Each loop adds another 360 degrees to the last, so the arm never turns back, and each
    // finished loop advances the growth state. The duration is fixed here; a later level change
    // does not alter a running tween.
    engine::Tweens::LocalRotate(armNode, {0.0f, 360.0f, 0.0f}, LapTime(),
                                engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetId(id)
        .OnStepComplete([this] { NextState(); });
}

void MillController::NextState() {
    millState = static_cast<GrowthState>((static_cast<int>(millState) + 1) % kGrowthStates);
    SetActiveState();
}

void MillController::SetActiveState() {
    // All groups go off before one goes on, so at most the current state's effects show. A state
    // with no group in the list shows none.
    for (const auto& group : stateParticleParents) {
        if (engine::GameObject* go = group.get())
            go->SetActive(false);
    }
    auto index = static_cast<std::size_t>(millState);
    if (index < stateParticleParents.size()) {
        if (engine::GameObject* go = stateParticleParents[index].get())
            go->SetActive(true);
    }
    engine::Transform* armNode = arm.get();
    if (armNode == nullptr)
        return;
    // The state between these two has no move of its own, so the arm keeps its seed height until
    // harvest lowers it.
    if (millState == GrowthState::Seed)
        engine::Tweens::LocalMoveY(armNode, kSeedArmHeight, kArmHeightSeconds);
    else if (millState == GrowthState::Harvest)
        engine::Tweens::LocalMoveY(armNode, kHarvestArmHeight, kArmHeightSeconds);
}

// Replaces the running turn with a single tween over what is left of the lap at the new speed,
// then resumes the endless one. The arm neither jumps nor skips a growth state.
void MillController::CompleteLapOnMillUpgrade(int speed) {
    engine::Transform* armNode = arm.get();
    if (armNode == nullptr)
        return;
    float lap = LapTime(speed == -1 ? speedLevel : speed);
    // Brings the angle into 0 to 360, so that the remaining share of the lap below cannot be
    // negative or exceed a full lap.
    float yaw = std::fmod(armNode->localEulerAngles().y, 360.0f);
    if (yaw < 0.0f)
        yaw += 360.0f;
    std::string id = RotationTweenId();
    engine::Tweens::Kill(id);
    // At a yaw of 270 degrees and a lap of 4 s, a quarter is left and the tween takes 1 s.
    float rest = lap * (360.0f - yaw) / 360.0f;
    engine::Tweens::LocalRotate(armNode, {0.0f, 360.0f, 0.0f}, rest,
                                engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetId(id)
        .OnComplete([this] {
            // This tween stands in for the end of a lap, so it must also advance the state, as the
            // endless turn's step callback does.
            Rotate();
            NextState();
        });
}

void MillController::SetArmSize(bool animate) {
    engine::Transform* tip = Bone(armBones, 1);
    if (tip == nullptr || millSettings == nullptr)
        return;
    // Measured from the rest position and not from the current one, so repeated calls do not add
    // up. At 0.5 per level, length level 3 puts the tip 1.5 beyond rest.
    engine::Vector3 target = armTipBoneInitialPos + engine::Vector3(0.0f, 0.0f, 1.0f) *
                                                        millSettings->lengthUpgradeAmount *
                                                        static_cast<float>(lengthLevel);
    int id = tip->GetInstanceID();
    engine::Tweens::Kill(id);
    if (!animate) {
        tip->SetLocalPosition(target);
        SetColliderSize();
        return;
    }
    engine::Ref<engine::Transform> tipRef(tip);
    // Serves both completion and kill, so an interrupted stretch still ends exactly on its target.
    // Running it twice is harmless, as it sets an absolute position. The collider is resized only
    // here, and keeps its old length while the arm stretches.
    auto settle = [this, tipRef, target] {
        if (engine::Transform* t = tipRef.get()) {
            t->SetLocalPosition(target);
            SetColliderSize();
        }
    };
    engine::Tweens::LocalMove(tip, target, kArmStretchSeconds)
        .SetEase(engine::Ease::OutElastic, 5.0f)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .SetId(id)
        .OnComplete(settle)
        .OnKill(settle);
}

void MillController::SetColliderSize() {
    engine::Transform* tip = Bone(armBones, 1);
    if (engine::BoxCollider* box = millCollider.get(); box != nullptr && tip != nullptr) {
        // The box starts at the arm's origin and runs along negative z: a tip at 1.85 gives a
        // length of 2 and a centre at -1, covering 0 to -2.
        float z = tip->localPosition().z + 0.15f;
        box->SetSize({0.25f, 2.0f, z});
        box->SetCenter({0.15f, -0.5f, -z / 2.0f});
    }
    AlignParticles();
}

void MillController::AlignParticles() {
    engine::Transform* root = Bone(armBones, 0);
    engine::Transform* tip = Bone(armBones, 1);
    if (root == nullptr || tip == nullptr)
        return;
    engine::Vector3 r = root->position();
    engine::Vector3 end = tip->position() - tip->right() * 0.2f;
    for (const auto& group : stateParticleParents) {
        engine::GameObject* go = group.get();
        if (go == nullptr)
            continue;
        engine::Transform* parent = go->transform();
        int n = parent->childCount();
        for (int i = 1; i <= n; ++i) {
            // Spreads the effects evenly with the last one at the end point: four children sit at
            // 1/4, 1/2, 3/4 and the full distance. A group without children skips the loop, so n
            // is never zero in the division.
            engine::Vector3 at = r + (end - r) * (static_cast<float>(i) / static_cast<float>(n));
            parent->GetChild(i - 1)->SetPosition(at);
        }
    }
}

void MillController::FixedUpdate() {
    engine::Transform* tip = Bone(armBones, 1);
    engine::Transform* follower = trail.get();
    if (tip == nullptr || follower == nullptr)
        return;
    engine::Vector3 p = tip->position();
    engine::Vector3 r = tip->right();
    float h = follower->position().y;
    // Stays 0.45 units from the tip against its right axis. The height is based on the trail's own
    // y, so the arm's rise and fall between states is not copied.
    follower->SetPosition({p.x - 0.45f * r.x, h - 0.45f * r.y, p.z - 0.45f * r.z});
}

void MillController::LateUpdate() {
    engine::Transform* tip = Bone(armBones, 1);
    engine::Transform* beam = armBeam.get();
    if (tip == nullptr || beam == nullptr)
        return;
    // The beam reaches the tip while it stretches; the effects along it follow.
    engine::Vector3 scale = beam->localScale();
    float length = tip->localPosition().z;
    // The tolerance skips the work while the arm is at rest; during a stretch this runs each
    // frame.
    if (std::fabs(scale.z - length) > 1e-4f) {
        beam->SetLocalScale({scale.x, scale.y, length});
        AlignParticles();
    }
}

void MillController::OnTriggerEnter(engine::Collider& other) {
    if (auto* plant = other.gameObject()->GetComponent<IPlant>())
        plant->OnPlantInteract(millState);
}

// Not a silent test: a refusal also shows a toast. Having exactly the cost is enough.
bool MillController::CanBuy(int cost) const {
    if (PrefManager::GetMoney() >= cost)
        return true;
    ActionManager::ShowToastMessage.Raise("Not enough money");
    return false;
}

// Each refusal returns before the payment at the end, so a purchase at the maximum level costs
// nothing. Any type other than Speed is handled as a length upgrade.
void MillController::OnUpgrade(UpgradeType type, int cost) {
    if (!CanBuy(cost) || millSettings == nullptr)
        return;
    if (type == UpgradeType::Speed) {
        upgradeParticle = upgradeEffects.size() > 0 ? upgradeEffects[0] : nullptr;
        // During a speed boost the level the player owns is the one kept for the boost's end:
        // that is the one checked, raised and saved, and the boost goes on from it.
        int owned = isBoostActive ? savedSpeedLevel : speedLevel;
        if (owned >= millSettings->maxSpeedlevel) {
            ActionManager::ShowToastMessage.Raise("Max level");
            return;
        }
        if (connectedIslandData != nullptr)
            ++connectedIslandData->upgradeData.speedLevel;
        if (isBoostActive) {
            savedSpeedLevel = owned + 1;
            // With a multiplier of 2 and a maximum of 10, an owned level rising from 2 to 3 lifts
            // the boosted level from 6 to 8.
            speedLevel = BoostedSpeedLevel(savedSpeedLevel);
        } else {
            ++speedLevel;
        }
        OnUpgradeSuccess();
    } else {
        upgradeParticle = upgradeEffects.size() > 1 ? upgradeEffects[1] : nullptr;
        if (lengthLevel >= millSettings->maxLengthlevel) {
            ActionManager::ShowToastMessage.Raise("Max level");
            return;
        }
        ++lengthLevel;
        SetArmSize(true);
        if (connectedIslandData != nullptr)
            ++connectedIslandData->upgradeData.lengthLevel;
        OnUpgradeSuccess();
    }
    PrefManager::ChangeMoney(-cost);
    Velmora::AudioManager::Play(AudioType::Purchase);
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) {
        analytics->MoneyTransactionEvent(-cost, PrefManager::GetMoney(),
                                         type == UpgradeType::Length
                                             ? EventMessageType::length_upgrade_button
                                             : EventMessageType::speed_upgrade_button);
    }
}

void MillController::OnUpgradeSuccess() {
    ActionManager::OnDataUpdated.Raise();
    // Needed for length upgrades too, since a longer arm also changes the lap time.
    CompleteLapOnMillUpgrade(-1);
    if (engine::ParticleSystem* effect = upgradeParticle.get())
        effect->Play();
}

void MillController::FieldPlaced(FieldController* /*field*/) {
    // The count is kept in the preferences, over every island, so that a player who places a
    // few pieces a session still levels up.
    placedTileCount = PrefManager::PlacedTileCount() + 1;
    int goal = RemoteManager::TuningOf(remoteManager).TileCountLevelComplete;
    // A goal of zero or less counts as 1, so each placed piece then completes a level. With a goal
    // of 10, the tenth piece reports the level and the stored count restarts at 0.
    bool levelUp = placedTileCount >= std::max(1, goal);
    if (levelUp)
        placedTileCount = 0;
    PrefManager::SetPlacedTileCount(placedTileCount);
    if (levelUp) {
        if (AnalyticsEvents* analytics = AnalyticsEvents::Instance())
            analytics->TileCompleteLevelEvent();
    }
}

int MillController::BoostedSpeedLevel(int level) const {
    int multiplier = RemoteManager::TuningOf(remoteManager).SpeedOfferMultiplier;
    int most = millSettings != nullptr ? millSettings->maxSpeedlevel : level;
    // The result is never below the given level. With a multiplier of 3 and a maximum of 10, level
    // 1 becomes 6, while level 4 would give 15 and is held at 10. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    return std::clamp(multiplier * (level + 1), level, std::max(level, most));
}

void MillController::OnOfferRWActivated(OfferType offer) {
    if (offer != OfferType::IncrementSpeed || millSettings == nullptr)
        return;
    isBoostActive = true;
    savedSpeedLevel = speedLevel;
    speedLevel = BoostedSpeedLevel(speedLevel);
    CompleteLapOnMillUpgrade(-1);
}

void MillController::OnOfferRWCompleted(OfferType offer) {
    // Without an active boost the saved level may be out of date, so it must not replace the live
    // one.
    if (offer != OfferType::IncrementSpeed || !isBoostActive)
        return;
    isBoostActive = false;
    speedLevel = savedSpeedLevel;
    CompleteLapOnMillUpgrade(-1);
}

float MillController::Reach() const {
    engine::Transform* tip = Bone(armBones, 1);
    // Uses the same 0.15 margin as the collider's length, and follows the tip while it stretches.
    return tip != nullptr ? tip->localPosition().z + 0.15f : 0.0f;
}

}  // namespace tessel

#include "game/tutorial/TutorialController.h"

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraMovement.h"
#include "game/core/ActionManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerAssets.h"
#include "game/core/MaterialManager.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/PrefManager.h"
#include "game/shop/FieldBuyButton.h"
#include "game/shop/FieldShopController.h"
#include "game/tuning/RemoteManager.h"
#include "game/ui/CanvasManager.h"

namespace tessel {

namespace {

constexpr int kPlacementLessons = 3;
constexpr std::size_t kFreedAfterPlacement = 3;
constexpr const char* kDiscardScaleTween = "discardScaleTween";

using engine::Wait;

}  // namespace

void TutorialController::Start() {
    RemoteManager* remote = RemoteManager::Instance();
    int version = RemoteManager::TuningOf(remote).ShopSlotButtonVersion;
    int position = version - 1;
    if (position >= 0 && position < static_cast<int>(discardPoints.size()))
        discardPoint = discardPoints[static_cast<std::size_t>(position)].get();
    OnGameInit();
}

void TutorialController::OnDestroy() {
    ListenToGrid(false);
    // The game manager is not asked for here: asking makes one, and the scene is going.
    if (Velmora::GameManager* game = gameManager_.get())
        game->GameStart.Unsubscribe<&TutorialController::StartDraggingTutorial>(this);
    ActionManager::BuyButtonPressed.Unsubscribe<&TutorialController::FieldBought>(this);
    ActionManager::OnDiscardDuringTutorial.Unsubscribe<&TutorialController::StartBuyFieldTutor>(
        this);
    ActionManager::PressedOnFieldButton.Unsubscribe<&TutorialController::EndRotateTutor>(this);
    ActionManager::OnGridAreaPurchased.Unsubscribe<&TutorialController::OnAreaPurchased>(this);
}

void TutorialController::OnGameInit() {
    if (!PrefManager::IsTutorialActive()) {
        step_ = "off";
        for (engine::GameObject* part : {UIhand.get(), tutorDescriptionGO.get()}) {
            if (part != nullptr)
                part->SetActive(false);
        }
        gameObject()->SetActive(false);
        return;
    }
    step_ = "placing";
    // Stored, so that a game saved during the lessons still runs them after a restart.
    PrefManager::SetTutorialActive(true);
    canvasManager = CanvasManager::Instance();
    if (CameraMovement* camera = CameraMovement::Instance())
        camera->EnableControl(false);
    PrefManager::SetMoney(100);
    ActionManager::MoneyChanged.Raise();

    if (engine::GameObject* panel = tutorDescriptionGO.get()) {
        if (tutorDescriptionText.get() == nullptr)
            tutorDescriptionText = panel->GetComponentInChildren<engine::Text>(true);
        panel->SetActive(false);
    }
    if (engine::GameObject* worldHand = hand.get()) {
        handAnimator = worldHand->GetComponentInChildren<engine::Animator>(true);
        worldHand->SetActive(false);
    }
    if (engine::GameObject* uiHand = UIhand.get()) {
        UIhandAnimator = uiHand->GetComponentInChildren<engine::Animator>(true);
        uiHand->SetActive(false);
    }
    for (const engine::Ref<engine::GameObject>& hidden : tutorialHideObjects) {
        if (engine::GameObject* object = hidden.get())
            object->SetActive(false);
    }

    if (FieldShopController* shop = shopController.get()) {
        shop->ActivateDigButton(false);
        shop->ActivateSpecificButton(false);
    }
    if (canvasManager != nullptr)
        canvasManager->ActivateBuyButtons(false);

    activeGridController = ActionManager::ActivePlayGridController.Ask();
    SkipPlacedLessons();
    ListenToGrid(true);
    gameManager_ = Velmora::GameManager::Instance();
    if (Velmora::GameManager* game = gameManager_.get())
        game->GameStart.Subscribe<&TutorialController::StartDraggingTutorial>(this);
}

void TutorialController::SkipPlacedLessons() {
    while (placedFieldCount <= kPlacementLessons &&
           static_cast<std::size_t>(placedFieldCount - 1) < grids.size()) {
        const TutorialGridList& list = grids[static_cast<std::size_t>(placedFieldCount - 1)];
        bool covered = !list.stepGrids.empty();
        for (const GridCell* cell : list.stepGrids)
            covered = covered && cell != nullptr && !cell->IsEmpty();
        if (!covered)
            return;
        ++placedFieldCount;
    }
}

void TutorialController::ListenToGrid(bool listen) {
    PlayGridController* grid = activeGridController.get();
    if (grid == nullptr)
        return;
    grid->FieldPlaced.Unsubscribe<&TutorialController::FieldPlaced>(this);
    grid->FieldStartedDragging.Unsubscribe<&TutorialController::FieldStartedDragging>(this);
    grid->FieldGotBackShop.Unsubscribe<&TutorialController::StartDraggingTutorial>(this);
    if (!listen)
        return;
    grid->FieldPlaced.Subscribe<&TutorialController::FieldPlaced>(this);
    grid->FieldStartedDragging.Subscribe<&TutorialController::FieldStartedDragging>(this);
    grid->FieldGotBackShop.Subscribe<&TutorialController::StartDraggingTutorial>(this);
}

// ---------------------------------------------------------------- placement lessons

void TutorialController::StartDraggingTutorial() {
    if (placedFieldCount > kPlacementLessons) {
        // Every lesson piece is already on the farm (a restart after placing them).
        if (Velmora::GameManager* game = gameManager_.get())
            game->GameStart.Unsubscribe<&TutorialController::StartDraggingTutorial>(this);
        ListenToGrid(false);
        if (grids.size() > kFreedAfterPlacement)
            MarkCells(grids[kFreedAfterPlacement], true);
        StartBuyFieldTutor();
        return;
    }
    step_ = "placing";
    auto lesson = static_cast<std::size_t>(placedFieldCount - 1);
    MarkAllLessonCells(false);
    if (lesson < grids.size())
        MarkCells(grids[lesson], true);
    if (FieldShopController* shop = shopController.get())
        shop->ActivateButton(placedFieldCount - 1);
    // The lesson's cells glow from the start, not only once the piece is picked up.
    if (lesson < grids.size())
        SetFieldPlaceMats(grids[lesson]);
    StopDragMove();
    dragMove = engine::Routines::Start(this, DragMoveIE());
}

engine::Routine TutorialController::DragMoveIE() {
    auto first = static_cast<std::size_t>(2 * placedFieldCount - 2);
    if (first + 1 >= dragPoints.size() || dragPoints[first].get() == nullptr ||
        dragPoints[first + 1].get() == nullptr)
        co_return;
    engine::Transform* from = dragPoints[first]->transform();
    engine::Transform* to = dragPoints[first + 1]->transform();
    engine::GameObject* worldHand = hand.get();
    if (worldHand == nullptr)
        co_return;

    engine::Tweens::Kill(DragTweenId());
    worldHand->transform()->SetPosition(from->position());
    worldHand->SetActive(true);
    ClearTrail();
    ShowDescription(dragDesc);
    co_await Wait::Seconds(0.3f);
    while (true) {
        PlayHand(handAnimator.get(), kHandHold);
        co_await Wait::Seconds(0.1f);
        engine::Tweens::Move(worldHand->transform(), to->position(), 1.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetId(DragTweenId())
            .OnComplete([this] { PlayHand(handAnimator.get(), kHandRelease); });
        co_await Wait::Seconds(1.1f);
        engine::Tweens::Move(worldHand->transform(), from->position(), 0.3f)
            .SetEase(engine::Ease::InOutSine)
            .SetId(DragTweenId());
        co_await Wait::Seconds(0.5f);
        ClearTrail();
        co_await Wait::Seconds(0.3f);
    }
}

void TutorialController::FieldStartedDragging() {
    HideDescription();
    if (engine::GameObject* worldHand = hand.get())
        worldHand->SetActive(false);
    auto lesson = static_cast<std::size_t>(placedFieldCount - 1);
    if (lesson < grids.size())
        SetFieldPlaceMats(grids[lesson]);
    StopDragMove();
}

void TutorialController::SetFieldPlaceMats(const TutorialGridList& list) {
    Velmora::MaterialManager* materials = Velmora::FindManager<Velmora::MaterialManager>();
    if (materials == nullptr)
        return;
    for (const TutorialGridList& each : grids) {
        for (GridCell* cell : each.stepGrids) {
            if (cell != nullptr && cell->IsEmpty())
                cell->SetMaterial(materials->GridNormalMaterial());
        }
    }
    for (GridCell* cell : list.stepGrids) {
        if (cell != nullptr)
            cell->SetMaterial(materials->GridTutorialMaterial());
    }
}

void TutorialController::FieldPlaced(FieldController* /*field*/) {
    int before = placedFieldCount;
    ++placedFieldCount;
    if (before < kPlacementLessons) {
        StartDraggingTutorial();
        return;
    }
    ListenToGrid(false);
    if (grids.size() > kFreedAfterPlacement)
        MarkCells(grids[kFreedAfterPlacement], true);
    StopDragMove();
    StartBuyFieldTutor();
}

// ---------------------------------------------------------------- buy and discard lessons

void TutorialController::StartBuyFieldTutor() {
    step_ = "buying";
    ActionManager::OnDiscardDuringTutorial.Unsubscribe<&TutorialController::StartBuyFieldTutor>(
        this);
    StopDiscardPulse();

    if (canvasManager != nullptr)
        canvasManager->ActivateBuyButtons(false);
    if (FieldShopController* shop = shopController.get()) {
        shop->ActivateFirstSlotDiscard(false);
        shop->DeactivateAllButtons();
    }
    if (FieldBuyButton* button = firstFieldBuyButton.get())
        button->SetBuyable(true);

    ClearTrail();
    ShowDescription(buyDesc);
    if (engine::GameObject* worldHand = hand.get())
        worldHand->SetActive(false);
    ActionManager::BuyButtonPressed.Unsubscribe<&TutorialController::FieldBought>(this);
    ActionManager::BuyButtonPressed.Subscribe<&TutorialController::FieldBought>(this);
    if (engine::GameObject* uiHand = UIhand.get()) {
        uiHand->SetActive(true);
        PlayHand(UIhandAnimator.get(), kHandClick);
    }
}

void TutorialController::FieldBought(PoolType /*plant*/, int /*cost*/,
                                     const MessageHandler& /*notSuccess*/, FieldShape /*shape*/,
                                     const FieldHandler& /*success*/) {
    ++buyfieldCounter;
    if (buyfieldCounter > 0)
        EndBuyTutor();
}

void TutorialController::EndBuyTutor() {
    ActionManager::BuyButtonPressed.Unsubscribe<&TutorialController::FieldBought>(this);
    HideDescription();
    if (engine::GameObject* uiHand = UIhand.get())
        uiHand->SetActive(false);
    if (FieldShopController* shop = shopController.get())
        shop->ActivateAllButtons();
    PrefManager::SetTutorialActive(false);

    RemoteManager* remote = RemoteManager::Instance();
    bool discardButton = RemoteManager::TuningOf(remote).DiscardButtonStatus;
    if (!discarded && discardButton) {
        StartDiscardTutor();
    } else {
        StartRotateTutor();
    }
}

void TutorialController::StartDiscardTutor() {
    step_ = "discarding";
    discarded = true;
    if (canvasManager != nullptr)
        canvasManager->ActivateBuyButtons(false);
    engine::DelayedCall::After(this, 0.5f, [this] {
        ActionManager::OnDiscardDuringTutorial.Subscribe<&TutorialController::StartBuyFieldTutor>(
            this);
        ShowDescription(discardDesc);
        if (FieldShopController* shop = shopController.get())
            shop->ActivateFirstSlotDiscard(true);
        engine::GameObject* point = discardPoint.get();
        PlaceHand(point);
        engine::Transform* parent = point != nullptr ? point->transform()->parent() : nullptr;
        if (parent != nullptr) {
            engine::Vector3 scale = parent->localScale();
            engine::Ref<engine::Transform> kept = parent;
            engine::Tweens::Scale(parent, scale * 1.4f, 1.0f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine)
                .SetId(kDiscardScaleTween)
                .OnKill([kept, scale] {
                    if (engine::Transform* live = kept.get())
                        live->SetLocalScale(scale);
                });
        }
        PlayHand(handAnimator.get(), kHandClick);
    });
}

void TutorialController::StopDiscardPulse() {
    engine::Tweens::Kill(kDiscardScaleTween);
}

// ---------------------------------------------------------------- tap and area lessons

void TutorialController::StartRotateTutor() {
    step_ = "tapping";
    RotateMove();
    ActionManager::PressedOnFieldButton.Subscribe<&TutorialController::EndRotateTutor>(this);
}

void TutorialController::RotateMove() {
    ShowDescription(rotateDesc);
    engine::Tweens::Kill(GetInstanceID());
    ClearTrail();
    engine::GameObject* point = rotatePoint.get();
    PlaceHand(point);
    engine::GameObject* worldHand = hand.get();
    if (point == nullptr || worldHand == nullptr)
        return;
    engine::Tweens::Move(worldHand->transform(), point->transform()->position(), 0.5f)
        .SetId(GetInstanceID())
        .OnComplete([this] { PlayHand(handAnimator.get(), kHandClick); });
}

void TutorialController::EndRotateTutor() {
    ActionManager::PressedOnFieldButton.Unsubscribe<&TutorialController::EndRotateTutor>(this);
    step_ = "placingBought";
    if (engine::GameObject* worldHand = hand.get())
        worldHand->SetActive(false);
    HideDescription();
    engine::Tweens::Kill(GetInstanceID());
    if (PlayGridController* grid = activeGridController.get())
        grid->FieldPlaced.Subscribe<&TutorialController::StartBuyAreaTutor>(this);
}

void TutorialController::StartBuyAreaTutor(FieldController* /*field*/) {
    step_ = "area";
    ActionManager::OnGridAreaPurchased.Subscribe<&TutorialController::OnAreaPurchased>(this);
    if (PlayGridController* grid = activeGridController.get())
        grid->FieldPlaced.Unsubscribe<&TutorialController::StartBuyAreaTutor>(this);
    engine::Tweens::Kill(GetInstanceID());
    ShowDescription(buyareaDesc);
    ClearTrail();
    PlaceHand(buyAreaPoint.get());
    PlayHand(handAnimator.get(), kHandClick);
    PrefManager::SetTutorialActive(false);
    endTutorialRun = engine::DelayedCall::After(this, kEndDelay, [this] { EndTutorial(); });
}

void TutorialController::OnAreaPurchased(IslandType /*island*/, GridArea* /*area*/) {
    ActionManager::OnGridAreaPurchased.Unsubscribe<&TutorialController::OnAreaPurchased>(this);
    EndTutorial();
}

void TutorialController::EndTutorial() {
    if (ended_)
        return;
    ended_ = true;
    step_ = "done";
    engine::DelayedCall::Cancel(endTutorialRun);
    ActionManager::OnGridAreaPurchased.Unsubscribe<&TutorialController::OnAreaPurchased>(this);

    FieldShopController* shop = shopController.get();
    if (shop != nullptr)
        shop->ActivateDragging(true);
    HideDescription();
    for (engine::GameObject* part : {hand.get(), UIhand.get()}) {
        if (part != nullptr)
            part->SetActive(false);
    }

    if (canvasManager != nullptr)
        canvasManager->ActivateBuyButtons(true);
    if (shop != nullptr)
        shop->ActivateAllButtons();
    for (const engine::Ref<engine::GameObject>& hidden : tutorialHideObjects) {
        if (engine::GameObject* object = hidden.get())
            object->SetActive(true);
    }

    ActionManager::IsMouseOverCollectable.Assign(this, HandlerKey{},
                                                 []() -> ClickableObject* { return nullptr; });
    if (CameraMovement* camera = CameraMovement::Instance())
        camera->EnableControl(true);
    Velmora::AudioManager::Play(AudioType::AreaOpened);
    ActionManager::OnTutorialComplete.Raise();
}

// ---------------------------------------------------------------- helpers

std::string TutorialController::DragTweenId() const {
    return std::to_string(GetInstanceID()) + "drag";
}

void TutorialController::StopDragMove() {
    if (dragMove)
        engine::Routines::Stop(dragMove);
    dragMove = {};
    engine::Tweens::Kill(DragTweenId());
}

void TutorialController::ShowDescription(const std::string& text) {
    if (engine::Text* label = tutorDescriptionText.get())
        label->SetText(text);
    engine::GameObject* panel = tutorDescriptionGO.get();
    if (panel == nullptr)
        return;
    bool wasShown = panel->activeSelf();
    panel->SetActive(true);
    if (!wasShown) {
        // The panel springs in.
        engine::Transform* t = panel->transform();
        std::string id = std::to_string(GetInstanceID()) + "panel";
        engine::Tweens::Kill(id, true);
        t->SetLocalScale(engine::Vector3::one() * 0.85f);
        engine::Tweens::Scale(t, engine::Vector3::one(), 0.25f)
            .SetEase(engine::Ease::OutBack)
            .SetId(id);
    }
}

void TutorialController::HideDescription() {
    if (engine::GameObject* panel = tutorDescriptionGO.get())
        panel->SetActive(false);
}

void TutorialController::PlaceHand(engine::GameObject* point) {
    engine::GameObject* worldHand = hand.get();
    if (worldHand == nullptr || point == nullptr)
        return;
    worldHand->transform()->SetPosition(point->transform()->position());
    worldHand->SetActive(true);
    ClearTrail();
}

void TutorialController::PlayHand(engine::Animator* animator, const char* state) {
    if (animator != nullptr && animator->HasState(state))
        animator->Play(state);
}

void TutorialController::ClearTrail() {
    if (engine::TrailRenderer* trail = handTrail.get())
        trail->Clear();
}

void TutorialController::MarkAllLessonCells(bool empty) {
    for (const TutorialGridList& list : grids)
        MarkCells(list, empty);
}

void TutorialController::MarkCells(const TutorialGridList& list, bool empty) {
    for (GridCell* cell : list.stepGrids) {
        if (cell != nullptr)
            cell->SetIsEmpty(empty);
    }
}

}  // namespace tessel

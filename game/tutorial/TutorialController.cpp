/*
 * Runs the first-run lessons as a chain of steps, each of which locks the shop, shows a hand
 * gesture with a line of text, subscribes to the event that ends it and then starts the next.
 * Start leads to OnGameInit, which restores the stored progress and locks the game; OnGameStart
 * later enters the lesson to resume. The usual path is placing, buying, optionally discarding and
 * buying again, tapping, placing the bought piece, then the area. The methods share step_,
 * lessonSlot_, placedFieldCount and the subscription members, so a change to one lesson usually
 * affects its neighbours. EndTutorial clears the stored progress and unlocks the game once.
 */
#include "game/tutorial/TutorialController.h"

#include <algorithm>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraMovement.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/PrefManager.h"
#include "game/shop/FieldButtonController.h"
#include "game/shop/FieldBuyButton.h"
#include "game/shop/FieldShopController.h"
#include "game/tuning/RemoteManager.h"
#include "game/tutorial/TutorialPoint.h"
#include "game/ui/CanvasManager.h"

namespace tessel {

namespace {

// placedFieldCount is 1-based and runs from 1 to 3 during the placement lessons; 4 means they are
// over. Indexes into grids and shop slots are therefore placedFieldCount - 1.
constexpr int kPlacementLessons = 3;
// An index into grids, not a count: entry 3 follows the three lesson entries. It is compared with
// grids.size() before each use, so a shorter list just frees nothing.
constexpr std::size_t kFreedAfterPlacement = 3;
// A fixed string id, separate from the ids built from GetInstanceID(), so stopping the hand's
// tweens leaves the pulse alone and the other way round.
constexpr const char* kDiscardScaleTween = "discardScaleTween";

using engine::Wait;

}  // namespace

void TutorialController::Start() {
    RemoteManager* remote = RemoteManager::Instance();
    int version = RemoteManager::TuningOf(remote).ShopSlotButtonVersion;
    // The tuned version counts from 1 and the list from 0: version 2 picks discardPoints[1].
    // Version 0 gives -1 and fails the range check, as does a version past the end, and
    // discardPoint then keeps the value it already had.
    int position = version - 1;
    if (position >= 0 && position < static_cast<int>(discardPoints.size()))
        discardPoint = discardPoints[static_cast<std::size_t>(position)].get();
    OnGameInit();
}

void TutorialController::OnGameInit() {
    // With the tutorial off, nothing is subscribed and step_ stays "off", so IsRunning() is false.
    // Both instruction objects are hidden before the controller's own object is switched off.
    if (!PrefManager::IsTutorialActive()) {
        step_ = "off";
        for (engine::GameObject* part : {UIhand.get(), tutorDescriptionGO.get()}) {
            if (part != nullptr)
                part->SetActive(false);
        }
        gameObject()->SetActive(false);
        return;
    }
    // Set even when a later lesson will be resumed. Until OnGameStart enters the real lesson, this
    // value makes IsRunning() and AreTagsLocked() answer true, so the locks already hold before
    // play starts.
    step_ = "placing";
    // Stored, so that a game saved during the lessons still runs them after a restart.
    PrefManager::SetTutorialActive(true);
    canvasManager = CanvasManager::Instance();
    if (CameraMovement* camera = CameraMovement::Instance())
        camera->EnableControl(false);
    // The lessons start with 100 whatever was stored; a restart part-way keeps what they left.
    auto stored = static_cast<Lesson>(PrefManager::TutorialLesson());
    // Fresh (0) and any number outside 1 to 7 count as a new start: money becomes 100 and Placing
    // is stored. A stored 5 passes through unchanged, so the tap lesson resumes and the money is
    // left as it was.
    if (stored < Lesson::Placing || stored > Lesson::Area) {
        stored = Lesson::Placing;
        PrefManager::SetMoney(100);
        ActionManager::MoneyChanged.Raise();
        Store(Lesson::Placing);
    }
    resumeAt_ = stored;
    // These two answers are registered before the game starts and are not reset when the lessons
    // end. They keep reading step_, so they turn false by themselves once it becomes "done".
    runningAnswer_ =
        ActionManager::IsTutorialRunning.Subscribe<&TutorialController::IsRunning>(this);
    tagsLockedAnswer_ =
        ActionManager::AreTagsLocked.Subscribe<&TutorialController::AreTagsLocked>(this);

    if (engine::GameObject* panel = tutorDescriptionGO.get()) {
        if (tutorDescriptionText.get() == nullptr)
            tutorDescriptionText = panel->GetComponentInChildren<engine::Text>(true);
        panel->SetActive(false);
    }
    HideCount();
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

    // The grid has to be known before ListenToGrid, which does nothing without one.
    // SkipPlacedLessons must also come before LockShopTo below, because it moves placedFieldCount
    // and so decides which slot opens: with the first two lessons covered the count is 3 and slot
    // 2 is opened.
    activeGridController = ActionManager::ActivePlayGridController.Ask();
    SkipPlacedLessons();
    if (resumeAt_ == Lesson::Placing)
        ListenToGrid(true);
    // Nothing but the lesson's own slot takes a touch, from the title on.
    LockShopTo(resumeAt_ == Lesson::Placing && placedFieldCount <= kPlacementLessons
                   ? placedFieldCount - 1
                   : -1);
    gameManager_ = Velmora::GameManager::Instance();
    // Only the preparation happens here. The first gesture waits for the GameStart event, so no
    // lesson hand appears before play begins.
    if (Velmora::GameManager* game = gameManager_.get())
        gameStartWait_ = game->GameStart.Subscribe<&TutorialController::OnGameStart>(this);
}

// Enters the lesson chosen by OnGameInit. The subscription is dropped first, so a later GameStart
// cannot restart a lesson. For any lesson after Placing it also rebuilds the state that the
// skipped lessons would have left behind: the count, the freed cells and the discarded flag.
void TutorialController::OnGameStart() {
    gameStartWait_.Reset();
    if (resumeAt_ != Lesson::Placing) {
        // A restart part-way: every placement lesson is behind us.
        placedFieldCount = std::max(placedFieldCount, kPlacementLessons + 1);
        if (grids.size() > kFreedAfterPlacement)
            MarkCells(grids[kFreedAfterPlacement], true);
        // Relies on the numeric order of Lesson. Buying (2) gives false, so the discard lesson can
        // still follow; BuyingAgain (4) gives true, so the next purchase goes on to the tap lesson
        // instead of repeating the discard. Reordering the enum would break this as well as the
        // stored values.
        discarded = resumeAt_ >= Lesson::Discarding;
    }
    switch (resumeAt_) {
        case Lesson::Fresh:
        case Lesson::Placing:
            StartDraggingTutorial();
            return;
        case Lesson::Buying:
        case Lesson::BuyingAgain:
            StartBuyFieldTutor();
            return;
        case Lesson::Discarding:
            StartDiscardTutor();
            return;
        case Lesson::Tapping:
            StartRotateTutor();
            return;
        case Lesson::PlacingBought:
            StartPlacingBought();
            return;
        case Lesson::Area:
            StartBuyAreaTutor(nullptr);
            return;
    }
}

// Each lesson from buying onward calls this as it begins, so a restart repeats the interrupted
// lesson from its start. The placement lessons share the single value Placing; which of the three
// is next is worked out from the covered cells instead.
void TutorialController::Store(Lesson lesson) {
    PrefManager::SetTutorialLesson(static_cast<int>(lesson));
}

// Closes all the slots first and then opens at most one, so moving from slot 0 to slot 1 cannot
// leave both open. The position is recorded even without a shop, because GiveBackBinnedPiece uses
// it to find the slot to refill.
void TutorialController::LockShopTo(int position) {
    lessonSlot_ = position;
    FieldShopController* shop = shopController.get();
    if (shop == nullptr)
        return;
    shop->DeactivateAllButtons();
    shop->ActivateSpecificButton(false);
    if (position >= 0)
        shop->ActivateButton(position);
}

// Advances placedFieldCount past each leading lesson whose cells are all occupied, and stops at
// the first that is not. It must run before StartDraggingTutorial, which marks the cells of all
// lessons as not empty; after that, untouched lessons would look covered too.
void TutorialController::SkipPlacedLessons() {
    while (placedFieldCount <= kPlacementLessons &&
           static_cast<std::size_t>(placedFieldCount - 1) < grids.size()) {
        const TutorialGridList& list = grids[static_cast<std::size_t>(placedFieldCount - 1)];
        // An entry without cells starts as not covered, so a lesson with nothing to check is not
        // skipped. A null cell likewise counts as uncovered.
        bool covered = !list.stepGrids.empty();
        for (const GridCell* cell : list.stepGrids)
            covered = covered && cell != nullptr && !cell->IsEmpty();
        if (!covered)
            return;
        ++placedFieldCount;
    }
}

// Drops the old subscriptions before making new ones, so it can be called with either value in any
// state. A piece that returns to the shop calls StartDraggingTutorial again, which replays the
// same lesson because the count has not moved.
void TutorialController::ListenToGrid(bool listen) {
    PlayGridController* grid = activeGridController.get();
    if (grid == nullptr)
        return;
    placedWait_.Reset();
    draggingWait_.Reset();
    backToShopWait_.Reset();
    backToShopTapWait_.Reset();
    ListenToBin(false);
    if (!listen)
        return;
    placedWait_ = grid->FieldPlaced.Subscribe<&TutorialController::FieldPlaced>(this);
    draggingWait_ =
        grid->FieldStartedDragging.Subscribe<&TutorialController::FieldStartedDragging>(this);
    backToShopWait_ =
        grid->FieldGotBackShop.Subscribe<&TutorialController::StartDraggingTutorial>(this);
    ListenToBin(true);
}

// Separate from ListenToGrid because the tap and bought-piece lessons watch the bin too, but
// handle placing and returning with their own subscriptions.
void TutorialController::ListenToBin(bool listen) {
    PlayGridController* grid = activeGridController.get();
    if (grid == nullptr)
        return;
    binnedWait_.Reset();
    if (listen)
        binnedWait_ =
            grid->FieldDroppedInBin.Subscribe<&TutorialController::GiveBackBinnedPiece>(this);
}

void TutorialController::GiveBackBinnedPiece() {
    // The lesson's piece is going into the bin: the lesson cannot go on without it, so it comes
    // back to its slot as it was carried (at once, so that the slot is never stored empty), and
    // the lesson's gesture is shown again.
    FieldShape shape = carriedShape_;
    // Cleared before the refill, so a second bin event without a new drag in between finds None
    // and creates no extra piece. The next drag records the shape again.
    carriedShape_ = FieldShape::None;
    FieldShopController* shop = shopController.get();
    if (shape == FieldShape::None || shop == nullptr || lessonSlot_ < 0 ||
        lessonSlot_ >= static_cast<int>(shop->buttons.size()))
        return;
    // The slot is refilled only if it is really empty, and the gesture is replayed only if a field
    // was generated. Otherwise the method leaves the slot and the lesson display as they are.
    FieldButtonController* slot = shop->buttons[static_cast<std::size_t>(lessonSlot_)];
    if (slot == nullptr || !slot->IsEmpty() || slot->GenerateField(carriedPlant_, shape) == nullptr)
        return;
    slot->PlayArrival();
    // Locks again after the new piece is in place, so the state of the slots is set with the
    // replacement present. Then step_ selects which lesson's gesture to replay.
    LockShopTo(lessonSlot_);
    if (step_ == "placing") {
        StartDraggingTutorial();
    } else if (step_ == "tapping") {
        RotateMove();
    } else if (step_ == "placingBought") {
        PlacingBoughtMove();
    }
}

// ---------------------------------------------------------------- placement lessons

void TutorialController::StartDraggingTutorial() {
    // Reached with a count of 4 when SkipPlacedLessons found all three lessons covered. Going
    // through FinishPlacementLessons also drops the grid subscriptions made in OnGameInit, which
    // the buy lesson must not inherit.
    if (placedFieldCount > kPlacementLessons) {
        // Every lesson piece is already on the farm (a restart after placing them).
        FinishPlacementLessons();
        return;
    }
    step_ = "placing";
    auto lesson = static_cast<std::size_t>(placedFieldCount - 1);
    // All listed cells, including the entry freed later, are closed first and then this lesson's
    // own are opened. That leaves only the marked cells of these lists reported as empty, so the
    // order of the two calls matters. The same marking is repeated when a piece goes back to the
    // shop.
    MarkAllLessonCells(false);
    if (lesson < grids.size())
        MarkCells(grids[lesson], true);
    LockShopTo(placedFieldCount - 1);
    // The lesson's cells glow from the start, not only once the piece is picked up.
    if (lesson < grids.size())
        SetFieldPlaceMats(grids[lesson]);
    ShowCount(placedFieldCount);
    // The previous gesture has to end before another starts, or two routines would move the same
    // hand.
    StopDragMove();
    dragMove = engine::Routines::Start(this, DragMoveIE());
}

engine::Routine TutorialController::DragMoveIE() {
    // Each lesson owns two neighbouring entries: lesson 1 uses 0 and 1, lesson 2 uses 2 and 3,
    // lesson 3 uses 4 and 5. If the pair is incomplete, the null arguments make DragGesture finish
    // at once, without hand or text.
    auto first = static_cast<std::size_t>(2 * placedFieldCount - 2);
    if (first + 1 >= dragPoints.size())
        return DragGesture(nullptr, nullptr, dragDesc, engine::Vector3::zero());
    auto lesson = static_cast<std::size_t>(placedFieldCount - 1);
    return DragGesture(
        dragPoints[first].get(), dragPoints[first + 1].get(), dragDesc,
        lesson < grids.size() ? CellsCentre(grids[lesson]) : engine::Vector3::zero());
}

// Repeats the hand's drag from start to end until it is stopped or one of the two points is gone.
// The text is taken by value because a coroutine keeps its own copy of such parameters; a
// reference could dangle after the first wait.
engine::Routine TutorialController::DragGesture(engine::GameObject* start, engine::GameObject* end,
                                                std::string text, engine::Vector3 cells) {
    if (start == nullptr || end == nullptr)
        co_return;
    // Held as Refs and read again after the waits, since the points may disappear while the
    // routine is suspended.
    engine::Ref<engine::Transform> from = start->transform();
    engine::Ref<engine::Transform> to = end->transform();
    engine::GameObject* worldHand = hand.get();
    if (worldHand == nullptr)
        co_return;

    engine::Tweens::Kill(DragTweenId());
    // PlaceHand also sets the hand's target from the start point, so the target has to be
    // overwritten afterwards. In the other order, HandTarget would report the slot instead of the
    // cells.
    PlaceHand(start);
    // The hand shows the way to the glowing cells.
    handTarget_ = nullptr;
    handTargetIsPoint_ = true;
    handTargetPoint_ = cells;
    ShowDescription(text);
    co_await Wait::Seconds(0.3f);
    while (from.get() != nullptr && to.get() != nullptr) {
        PlayHand(handAnimator.get(), kHandHold);
        co_await Wait::Seconds(0.1f);
        if (from.get() == nullptr || to.get() == nullptr)
            co_return;
        // One round lasts about 2 seconds: 0.1 hold, 1.1 for the 1.0 second move, 0.5 for the 0.3
        // second return and 0.3 of rest. Each wait is longer than the tween before it, so
        // lengthening a tween means lengthening its wait, or the next move would start while the
        // hand is still travelling.
        engine::Tweens::Move(worldHand->transform(), to->position(), 1.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetId(DragTweenId())
            .OnComplete([this] { PlayHand(handAnimator.get(), kHandRelease); });
        co_await Wait::Seconds(1.1f);
        if (from.get() == nullptr || to.get() == nullptr)
            co_return;
        engine::Tweens::Move(worldHand->transform(), from->position(), 0.3f)
            .SetEase(engine::Ease::InOutSine)
            .SetId(DragTweenId());
        co_await Wait::Seconds(0.5f);
        // Cleared once the hand is back, so the streak of this round is not still showing when the
        // next one starts.
        ClearTrail();
        co_await Wait::Seconds(0.3f);
    }
}

void TutorialController::FieldStartedDragging() {
    // Noted, so that the piece can be given back if it ends in the bin.
    if (FieldController* field = ActionManager::HasAnySelectedField.Ask()) {
        // Shape and plant are copied here because the field itself may be gone by the time the bin
        // reports the drop. Both are needed to generate an equal piece.
        carriedShape_ = field->Shape();
        carriedPlant_ = field->PlantType();
    }
    HideDescription();
    if (engine::GameObject* worldHand = hand.get())
        worldHand->SetActive(false);
    // The tap lesson stays open: only the hand and text go away. When the piece returns to the
    // shop, RotateMove shows them again.
    if (step_ == "tapping") {
        // Carried instead of tapped: it fits nowhere yet, and the tap lesson waits for it.
        engine::Tweens::Kill(GetInstanceID());
        return;
    }
    if (step_ == "placingBought") {
        SetFieldPlaceMats(boughtPieceCells);
    } else {
        auto lesson = static_cast<std::size_t>(placedFieldCount - 1);
        if (lesson < grids.size())
            SetFieldPlaceMats(grids[lesson]);
    }
    // The hand was only hidden above; its routine and tween would go on without this. A return to
    // the shop starts a fresh gesture.
    StopDragMove();
}

void TutorialController::SetFieldPlaceMats(const TutorialGridList& list) {
    Velmora::MaterialManager* materials = Velmora::FindManager<Velmora::MaterialManager>();
    if (materials == nullptr)
        return;
    // The reset comes first because the target list may itself be one of these entries, and would
    // otherwise lose its highlight again. Occupied cells keep their material. Cells found only in
    // boughtPieceCells are not reached by this loop, so StartBuyAreaTutor resets those itself.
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
    carriedShape_ = FieldShape::None;
    // The count before the increment decides. Placing the second piece gives before = 2 and a
    // count of 3, so lesson 3 starts; placing the third gives before = 3 and a count of 4, which
    // ends the placement lessons.
    int before = placedFieldCount;
    ++placedFieldCount;
    if (before < kPlacementLessons) {
        StartDraggingTutorial();
        return;
    }
    FinishPlacementLessons();
}

void TutorialController::FinishPlacementLessons() {
    // Must happen before the later lessons, whose placements go to StartBuyAreaTutor. Were
    // placedWait_ still active, FieldPlaced would run as well and reopen the buy lesson.
    ListenToGrid(false);
    if (grids.size() > kFreedAfterPlacement)
        MarkCells(grids[kFreedAfterPlacement], true);
    StopDragMove();
    HideCount();
    StartBuyFieldTutor();
}

// ---------------------------------------------------------------- buy and discard lessons

void TutorialController::StartBuyFieldTutor() {
    step_ = "buying";
    // This lesson can run twice, before and after the discard. Storing BuyingAgain the second time
    // lets a restart restore discarded as true, so the player is not sent through the discard
    // lesson again.
    Store(discarded ? Lesson::BuyingAgain : Lesson::Buying);
    // On the second run this method is itself the answer to the discard, so the wait and the pulse
    // are ended here. On the first run there is nothing to end.
    discardWait_.Reset();
    StopDiscardPulse();

    if (canvasManager != nullptr)
        canvasManager->ActivateBuyButtons(false);
    if (FieldShopController* shop = shopController.get())
        shop->ActivateFirstSlotDiscard(false);
    LockShopTo(-1);
    // Enabled after the general switch-off of the buy buttons, so that call cannot undo it.
    if (FieldBuyButton* button = firstFieldBuyButton.get())
        button->SetBuyable(true);

    ClearTrail();
    ShowDescription(buyDesc);
    if (engine::GameObject* worldHand = hand.get())
        worldHand->SetActive(false);
    boughtWait_ = ActionManager::BuyButtonPressed.Subscribe<&TutorialController::FieldBought>(this);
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
    boughtWait_.Reset();
    HideDescription();
    if (engine::GameObject* uiHand = UIhand.get())
        uiHand->SetActive(false);
    // One piece per buy lesson: the button rests until the next lesson that uses it.
    if (FieldBuyButton* button = firstFieldBuyButton.get())
        button->SetBuyable(false);

    RemoteManager* remote = RemoteManager::Instance();
    bool discardButton = RemoteManager::TuningOf(remote).DiscardButtonStatus;
    // The discard lesson runs at most once, and only if tuning enables the button. With it on, the
    // path is buy, discard, buy, tap; with it off, buy, tap.
    if (!discarded && discardButton) {
        StartDiscardTutor();
    } else {
        StartRotateTutor();
    }
}

void TutorialController::StartDiscardTutor() {
    step_ = "discarding";
    Store(Lesson::Discarding);
    // Set as the lesson starts rather than when the discard happens, so the buy lesson that
    // follows already sees it and stores BuyingAgain.
    discarded = true;
    if (canvasManager != nullptr)
        canvasManager->ActivateBuyButtons(false);
    // Only the red cross: the piece itself neither turns nor leaves its slot now.
    LockShopTo(-1);
    // Waits half a second before showing anything or listening for the discard. The lock and the
    // stored lesson above apply immediately, so nothing is open in between.
    engine::DelayedCall::After(this, 0.5f, [this] {
        discardWait_ = ActionManager::OnDiscardDuringTutorial
                           .Subscribe<&TutorialController::StartBuyFieldTutor>(this);
        ShowDescription(discardDesc);
        if (FieldShopController* shop = shopController.get())
            shop->ActivateFirstSlotDiscard(true);
        engine::GameObject* point = discardPoint.get();
        PlaceHand(point);
        // What pulses is the point's parent, unless the point has a TutorialPoint, whose target
        // then replaces it. If that target is null, nothing pulses, though the hand still appears.
        engine::Transform* parent = point != nullptr ? point->transform()->parent() : nullptr;
        // The cross pulses, not the point beside it that the hand stands on.
        if (auto* follow = point != nullptr ? point->GetComponent<TutorialPoint>() : nullptr)
            parent = follow->target.get();
        if (parent != nullptr) {
            // The loop is endless and can be killed at any size between 1 and 1.4 times the
            // original, so the starting scale is kept and put back on kill. The Ref covers a
            // transform destroyed before then.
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
    Store(Lesson::Tapping);
    // The bought piece is in the first slot; only it can be touched.
    LockShopTo(0);
    RotateMove();
    // The tap lesson uses backToShopTapWait_ rather than backToShopWait_, so a returned piece
    // replays the tap hint and not the drag gesture.
    if (PlayGridController* grid = activeGridController.get()) {
        draggingWait_ =
            grid->FieldStartedDragging.Subscribe<&TutorialController::FieldStartedDragging>(this);
        backToShopTapWait_ =
            grid->FieldGotBackShop.Subscribe<&TutorialController::RotateMove>(this);
    }
    ListenToBin(true);
    // A tap that turns the piece ends the lesson; a press that carries it away does not.
    tapWait_ =
        ActionManager::PressedUpFieldButton.Subscribe<&TutorialController::EndRotateTutor>(this);
}

// Shows the tap hint, both at the start of the lesson and whenever the piece comes back untapped.
// The old tween is killed first, so repeated returns do not stack several moves on the hand.
void TutorialController::RotateMove() {
    ShowDescription(rotateDesc);
    engine::Tweens::Kill(GetInstanceID());
    ClearTrail();
    engine::GameObject* point = rotatePoint.get();
    PlaceHand(point);
    engine::GameObject* worldHand = hand.get();
    if (point == nullptr || worldHand == nullptr)
        return;
    // PlaceHand has already set the hand on the point, so this move covers no distance; its effect
    // is half a second of pause before the click animation.
    engine::Tweens::Move(worldHand->transform(), point->transform()->position(), 0.5f)
        .SetId(GetInstanceID())
        .OnComplete([this] { PlayHand(handAnimator.get(), kHandClick); });
}

void TutorialController::EndRotateTutor() {
    tapWait_.Reset();
    backToShopTapWait_.Reset();
    engine::Tweens::Kill(GetInstanceID());
    // A frame later, once the tap that ended the lesson is over.
    engine::DelayedCall::After(this, 0.0f, [this] { StartPlacingBought(); });
    // Changed now although the lesson itself starts a frame later, so a drag or bin event in
    // between is already handled as part of placing the bought piece. The stored lesson changes
    // only in StartPlacingBought.
    step_ = "placingBought";
}

void TutorialController::StartPlacingBought() {
    step_ = "placingBought";
    Store(Lesson::PlacingBought);
    LockShopTo(0);
    if (PlayGridController* grid = activeGridController.get()) {
        // Here a placement leads straight to the area lesson. placedFieldCount is no longer
        // involved, which is why FieldPlaced is not used.
        placedBoughtWait_ =
            grid->FieldPlaced.Subscribe<&TutorialController::StartBuyAreaTutor>(this);
        draggingWait_ =
            grid->FieldStartedDragging.Subscribe<&TutorialController::FieldStartedDragging>(this);
        backToShopBoughtWait_ =
            grid->FieldGotBackShop.Subscribe<&TutorialController::PlacingBoughtMove>(this);
    }
    ListenToBin(true);
    PlacingBoughtMove();
}

void TutorialController::PlacingBoughtMove() {
    SetFieldPlaceMats(boughtPieceCells);
    StopDragMove();
    // With fewer than two points, the missing one is passed as null and DragGesture ends without
    // showing hand or text. The cells have been highlighted by then, so the lesson can still be
    // completed.
    engine::GameObject* start = boughtDragPoints.size() > 0 ? boughtDragPoints[0].get() : nullptr;
    engine::GameObject* end = boughtDragPoints.size() > 1 ? boughtDragPoints[1].get() : nullptr;
    dragMove = engine::Routines::Start(
        this, DragGesture(start, end, placeTurnedDesc, CellsCentre(boughtPieceCells)));
}

// Reached from the placement event or, with a null field, from a restart; the argument is not
// used. It ends the waits of the previous lesson, forgets the carried piece so that nothing is
// given back, and removes the highlight from cells still empty.
void TutorialController::StartBuyAreaTutor(FieldController* /*field*/) {
    step_ = "area";
    Store(Lesson::Area);
    LockShopTo(-1);
    areaWait_ =
        ActionManager::OnGridAreaPurchased.Subscribe<&TutorialController::OnAreaPurchased>(this);
    placedBoughtWait_.Reset();
    draggingWait_.Reset();
    backToShopBoughtWait_.Reset();
    ListenToBin(false);
    carriedShape_ = FieldShape::None;
    StopDragMove();
    if (Velmora::MaterialManager* materials = Velmora::FindManager<Velmora::MaterialManager>()) {
        for (GridCell* cell : boughtPieceCells.stepGrids) {
            if (cell != nullptr && cell->IsEmpty())
                cell->SetMaterial(materials->GridNormalMaterial());
        }
    }
    engine::Tweens::Kill(GetInstanceID());
    ShowDescription(buyareaDesc);
    ClearTrail();
    PlaceHand(buyAreaPoint.get());
    PlayHand(handAnimator.get(), kHandClick);
    // The area need not be bought: the tutorial ends after kEndDelay (3.5 seconds) or on a
    // purchase, whichever comes first.
    endTutorialRun = engine::DelayedCall::After(this, kEndDelay, [this] { EndTutorial(); });
}

void TutorialController::OnAreaPurchased(IslandType /*island*/, GridArea* /*area*/) {
    areaWait_.Reset();
    EndTutorial();
}

void TutorialController::EndTutorial() {
    // Both the timer and the purchase lead here, and this guard keeps the rewards, unlocking and
    // completion event from happening twice.
    if (ended_)
        return;
    ended_ = true;
    // Set before the unlocking and before OnTutorialComplete is raised, so a listener that asks
    // whether the tutorial is running or the tags are locked gets false.
    step_ = "done";
    engine::DelayedCall::Cancel(endTutorialRun);
    areaWait_.Reset();
    PrefManager::SetTutorialActive(false);
    // Back to 0, the value of Fresh, so no old lesson remains to be resumed should the tutorial be
    // activated again.
    PrefManager::SetTutorialLesson(0);
    PrefManager::SetTutorialPiecesGiven(0);
    UnlockEverything();

    // The end is celebrated: a card, confetti and the success sound.
    HideCount();
    ShowDescription(wellDoneDesc);
    engine::DelayedCall::After(this, kWellDoneSeconds, [this] { HideDescription(); });
    if (canvasManager != nullptr)
        canvasManager->Confetti();
    Velmora::AudioManager::Play(AudioType::Success);
    ActionManager::OnTutorialComplete.Raise();
}

// Undoes the locks set in OnGameInit: camera, buy buttons, shop slots and hidden objects. Anything
// newly locked there needs its counterpart here, or it stays locked after the lessons.
void TutorialController::UnlockEverything() {
    FieldShopController* shop = shopController.get();
    if (shop != nullptr)
        shop->ActivateDragging(true);
    StopDragMove();
    handTarget_ = nullptr;
    handTargetIsPoint_ = false;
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
}

bool TutorialController::HandTarget(engine::Vector3* target) const {
    // A live transform takes precedence and is read at the time of the call, so a moving target is
    // followed. Otherwise the fixed point is used. With neither, the result is false and the
    // output is left untouched.
    engine::Transform* followed = handTarget_.get();
    if (followed == nullptr && !handTargetIsPoint_)
        return false;
    *target = followed != nullptr ? followed->position() : handTargetPoint_;
    return true;
}

// Averages the positions of the cells that exist: cells at x = 0, 2 and 4 give x = 2. Null cells
// do not count, and a list without usable cells gives zero instead of dividing by zero.
engine::Vector3 TutorialController::CellsCentre(const TutorialGridList& list) {
    engine::Vector3 sum = engine::Vector3::zero();
    int count = 0;
    for (GridCell* cell : list.stepGrids) {
        if (cell == nullptr)
            continue;
        sum += cell->transform()->position();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

void TutorialController::ShowCount(int lesson) {
    if (engine::Text* label = tutorCountText.get())
        label->SetText(std::to_string(lesson) + "/" + std::to_string(kPlacementLessons));
    if (engine::GameObject* badge = tutorCountGO.get())
        badge->SetActive(true);
}

void TutorialController::HideCount() {
    if (engine::GameObject* badge = tutorCountGO.get())
        badge->SetActive(false);
}

// ---------------------------------------------------------------- helpers

std::string TutorialController::DragTweenId() const {
    // The suffix keeps the drag tweens apart from those tagged with the bare instance id: for id
    // 42 the drag uses "42drag". RotateMove can therefore kill its own move without touching a
    // drag.
    return std::to_string(GetInstanceID()) + "drag";
}

// Both parts are needed: stopping the routine prevents further moves, but a tween already started
// runs on its own until killed. It can be called when no gesture is running.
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
    // Read before the panel is activated. The spring from 0.85 to full size plays only when the
    // panel was hidden; changing the text of a visible panel does not make it jump.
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
    // The hand stands beside its target, pointing at it.
    auto* placed = point->GetComponent<TutorialPoint>();
    // A point without a TutorialPoint gives an upright hand and no reported target. With one, its
    // target transform is used if set, and its worldPoint otherwise, so handTarget_ and
    // handTargetIsPoint_ are not both in effect.
    float roll = placed != nullptr ? placed->handRoll : 0.0f;
    worldHand->transform()->SetLocalEulerAngles({0.0f, 0.0f, roll});
    handTarget_ = placed != nullptr ? placed->target.get() : nullptr;
    handTargetIsPoint_ = placed != nullptr && placed->target.get() == nullptr;
    handTargetPoint_ = placed != nullptr ? placed->worldPoint : engine::Vector3::zero();
    worldHand->SetActive(true);
    // The hand has just jumped to a new place; clearing the trail last prevents a streak across
    // the scene from the old position.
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

// Changes only the empty flag; colours are handled by SetFieldPlaceMats. That method skips cells
// not marked empty when resetting, so marking comes before painting.
void TutorialController::MarkCells(const TutorialGridList& list, bool empty) {
    for (GridCell* cell : list.stepGrids) {
        if (cell != nullptr)
            cell->SetIsEmpty(empty);
    }
}

}  // namespace tessel

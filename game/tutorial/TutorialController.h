#pragma once

#include <string>
#include <vector>

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/ActionManager.h"
#include "game/core/ClickableObject.h"
#include "game/core/GameEnums.h"
#include "game/tutorial/TutorialGridList.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class TrailRenderer;
}  // namespace engine

namespace Velmora {
class GameManager;
}

namespace tessel {

class CanvasManager;
class FieldBuyButton;
class FieldController;
class FieldShopController;
class GridArea;
class PlayGridController;

// The first-run lessons: three prepared pieces placed on marked cells, a piece bought from the
// first plant button, a piece thrown away with the discard button (when it is switched on), a
// tap on a slot and the purchase of an area. A hand shows each gesture and a line of text says
// what to do; everything else is locked until the end, when it is all unlocked again and
// OnTutorialComplete is raised. The stored tutorial flag decides whether the lessons run and is
// cleared once the buy lesson is done.
class TutorialController : public ClickableObject {
public:
    // Hand animation states.
    static constexpr const char* kHandHold = "HandHold";
    static constexpr const char* kHandRelease = "HandRelease";
    static constexpr const char* kHandClick = "HandClick";
    static constexpr float kEndDelay = 3.5f;
    // How long the "Well done!" card stays once the lessons are over.
    static constexpr float kWellDoneSeconds = 2.5f;

    // How far the lessons have got, stored so that a restart goes on with the interrupted one.
    enum class Lesson : int {
        Fresh = 0,
        Placing = 1,
        Buying = 2,
        Discarding = 3,
        BuyingAgain = 4,
        Tapping = 5,
        PlacingBought = 6,
        Area = 7,
    };

    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> UIhand;
    engine::Ref<engine::TrailRenderer> handTrail;
    engine::Ref<FieldShopController> shopController;
    std::vector<engine::Ref<engine::GameObject>> tutorialHideObjects;
    engine::Ref<FieldBuyButton> firstFieldBuyButton;
    // Entries 0, 1, 2: the cells of the three placement lessons; entry 3: the cells freed after.
    std::vector<TutorialGridList> grids;
    // Start and end of the drag gesture of each placement lesson, in pairs.
    std::vector<engine::Ref<engine::GameObject>> dragPoints;
    // Where the hand points in the discard lesson, one per slot button layout.
    std::vector<engine::Ref<engine::GameObject>> discardPoints;
    engine::Ref<engine::GameObject> discardPoint;
    engine::Ref<engine::GameObject> rotatePoint;
    engine::Ref<engine::GameObject> buyAreaPoint;
    std::string dragDesc;
    std::string buyDesc;
    std::string discardDesc;
    std::string rotateDesc;
    std::string buyareaDesc;
    // The step after the tap lesson: the turned piece goes onto the free cells.
    std::string placeTurnedDesc;
    std::string wellDoneDesc;
    // The cells where the bought piece fits once turned, and the start and end of its gesture.
    TutorialGridList boughtPieceCells;
    std::vector<engine::Ref<engine::GameObject>> boughtDragPoints;
    engine::Ref<engine::GameObject> tutorDescriptionGO;
    engine::Ref<engine::Text> tutorDescriptionText;
    // The placement lesson's count ("1/3") on the instruction card.
    engine::Ref<engine::GameObject> tutorCountGO;
    engine::Ref<engine::Text> tutorCountText;

    int placedFieldCount = 1;
    int buyfieldCounter = 0;
    bool discarded = false;
    engine::DelayedCallHandle endTutorialRun;
    CanvasManager* canvasManager = nullptr;
    engine::Ref<engine::Animator> handAnimator;
    engine::Ref<engine::Animator> UIhandAnimator;
    engine::RoutineHandle dragMove;
    engine::Ref<PlayGridController> activeGridController;

    void Start() override;

    void OnGameInit();
    void StartDraggingTutorial();
    engine::Routine DragMoveIE();
    void FieldStartedDragging();
    void SetFieldPlaceMats(const TutorialGridList& list);
    void FieldPlaced(FieldController* field);
    void StartBuyFieldTutor();
    void FieldBought(PoolType plant, int cost, const MessageHandler& notSuccess, FieldShape shape,
                     const FieldHandler& success);
    void EndBuyTutor();
    void StartDiscardTutor();
    void StartRotateTutor();
    void RotateMove();
    void EndRotateTutor();
    void StartBuyAreaTutor(FieldController* field);
    void OnAreaPurchased(IslandType island, GridArea* area);
    void EndTutorial();

    // Where the hand points now and what it points at, as world points (for the state dump);
    // false when no hand is shown.
    bool HandTarget(engine::Vector3* target) const;

    // The lesson under way, for the state dump: "placing", "buying", "discarding", "tapping",
    // "placingBought", "area", "done", or "off" when the lessons do not run.
    const std::string& Step() const { return step_; }
    bool IsRunning() const { return step_ != "off" && step_ != "done"; }
    // The price tags take taps only in the area lesson (and once the lessons are over).
    bool AreTagsLocked() const { return IsRunning() && step_ != "area"; }

private:
    std::string DragTweenId() const;
    void StopDragMove();
    void ShowDescription(const std::string& text);
    void HideDescription();
    void PlaceHand(engine::GameObject* point);
    void PlayHand(engine::Animator* animator, const char* state);
    void ClearTrail();
    void MarkAllLessonCells(bool empty);
    void MarkCells(const TutorialGridList& list, bool empty);
    void ListenToGrid(bool listen);
    // The bin is watched while a lesson's piece can be carried from its slot.
    void ListenToBin(bool listen);
    void GiveBackBinnedPiece();
    void StopDiscardPulse();
    // Lessons whose cells are already covered (a restart during the placement lessons) are done.
    void SkipPlacedLessons();
    // Play has started: the lesson the stored progress names begins.
    void OnGameStart();
    void FinishPlacementLessons();
    void StartPlacingBought();
    void PlacingBoughtMove();
    engine::Routine DragGesture(engine::GameObject* start, engine::GameObject* end,
                                std::string text, engine::Vector3 cells);
    static engine::Vector3 CellsCentre(const TutorialGridList& list);
    void Store(Lesson lesson);
    // Only the slot at `position` can be touched (none for -1); the dig tool and the triangle
    // tile never can while the lessons run.
    void LockShopTo(int position);
    void ShowCount(int lesson);
    void HideCount();
    void UnlockEverything();

    engine::Ref<Velmora::GameManager> gameManager_;
    std::string step_ = "off";
    bool ended_ = false;
    Lesson resumeAt_ = Lesson::Placing;
    // The only slot that takes touches now (-1: none), and the piece last carried from it.
    int lessonSlot_ = -1;
    FieldShape carriedShape_ = FieldShape::None;
    PoolType carriedPlant_ = PoolType::Wheat;
    // What the hand points at, for the state dump.
    engine::Ref<engine::Transform> handTarget_;
    engine::Vector3 handTargetPoint_;
    bool handTargetIsPoint_ = false;
    // What the lessons wait for, each taken back when its lesson is over.
    engine::Subscription placedWait_;
    engine::Subscription draggingWait_;
    engine::Subscription backToShopWait_;
    engine::Subscription backToShopTapWait_;
    engine::Subscription binnedWait_;
    engine::Subscription placedBoughtWait_;
    engine::Subscription backToShopBoughtWait_;
    engine::Subscription gameStartWait_;
    engine::Subscription boughtWait_;
    engine::Subscription discardWait_;
    engine::Subscription tapWait_;
    engine::Subscription areaWait_;
    engine::Subscription runningAnswer_;
    engine::Subscription tagsLockedAnswer_;
};

}  // namespace tessel

/*
 * Drives a world's frames and decides which world is current. Step advances the clocks, then
 * alternates module phases with the behaviours' starts and updates, and finishes with EndOfFrame,
 * which carries out due destroys, compacts the stores and loads a requested scene. Lists stay
 * steady while they are walked: removed behaviours and objects leave null holes until
 * CompactLists, and modules made during a phase wait in addedDuringPhase_.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Debug.h"

namespace engine {

World* World::current_ = nullptr;
std::vector<World*> World::worlds_;

World::World() {
    worlds_.push_back(this);
    current_ = this;
}

World::Scope::~Scope() {
    // The earlier world may have been destroyed inside the scope, so its pointer is looked up
    // among the live worlds before it is used again.
    bool previousLives = std::find(worlds_.begin(), worlds_.end(), previous_) != worlds_.end();
    current_ = previousLives ? previous_ : (worlds_.empty() ? nullptr : worlds_.back());
}

World::~World() {
    // Teardown hooks see this world as the current one.
    World* before = current_ != this ? current_ : nullptr;
    current_ = this;
    for (GameObject* root : RootObjects())
        DestroyTree(root);
    ++structureVersion_;
    objects_.clear();
    addedDuringPhase_.clear();
    // Modules go after the objects, so object teardown can still reach them, and from the back, in
    // reverse of their order.
    while (!systems_.empty())
        systems_.pop_back();
    systemsByType_.clear();
    std::erase(worlds_, this);
    current_ = before != nullptr ? before : (worlds_.empty() ? nullptr : worlds_.back());
}

World& World::Current() {
    assert(current_ != nullptr && "no world");
    return *current_;
}

World* World::CurrentOrNull() {
    return current_;
}

// ---------------------------------------------------------------- modules and the frame

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    // Registered at once, so System<T>() finds a module that is still waiting to join instead of
    // making a second one.
    systemsByType_[type] = system.get();
    // A module first used in the middle of a phase joins the list once that phase is over, so
    // no module runs twice (or is skipped) in the phase that made it.
    if (phaseDepth_ > 0) {
        addedDuringPhase_.push_back(std::move(system));
        return;
    }
    InsertSystem(std::move(system));
}

void World::InsertSystem(std::unique_ptr<WorldSystem> system) {
    auto pos =
        std::upper_bound(systems_.begin(), systems_.end(), system->Order(),
                         [](SystemOrder order, const auto& s) { return order < s->Order(); });
    systems_.insert(pos, std::move(system));
}

void World::Halt(Behaviour* b) {
    for (auto& system : systems_)
        system->OnBehaviourHalted(*b);
    // Waiting modules are already in use and may hold work for this behaviour too.
    for (auto& system : addedDuringPhase_)
        system->OnBehaviourHalted(*b);
}

void World::ApplicationPaused() {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->OnApplicationPause();
    for (auto& system : addedDuringPhase_)
        system->OnApplicationPause();
}

void World::RunPhase(FramePhase phase) {
    ++phaseDepth_;
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->OnPhase(phase);
    // Phases can nest; only the outermost one lets the waiting modules in, as an outer loop may
    // still be walking systems_.
    if (--phaseDepth_ == 0 && !addedDuringPhase_.empty()) {
        for (auto& system : addedDuringPhase_)
            InsertSystem(std::move(system));
        addedDuringPhase_.clear();
    }
}

void World::RunUpdateList(UpdateKind kind) {
    std::vector<Behaviour*>& list = lists_[static_cast<int>(kind)];
    // Goes by index and rereads the size, so the list may grow during the walk.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b == nullptr || !b->started_)
            continue;
        switch (kind) {
            case UpdateKind::Update:
                b->Update();
                break;
            case UpdateKind::FixedUpdate:
                b->FixedUpdate();
                break;
            case UpdateKind::LateUpdate:
                b->LateUpdate();
                break;
        }
    }
}

void World::CompactLists() {
    if (listsDirty_) {
        for (auto& list : lists_) {
            // The list's place in the array is its UpdateKind, which selects the matching
            // listIndex_ entry.
            std::size_t kind = static_cast<std::size_t>(&list - lists_);
            std::size_t out = 0;
            for (Behaviour* b : list) {
                if (b == nullptr)
                    continue;
                // Each behaviour remembers its slot, so it must follow the move: in [A, null, B],
                // B goes from 2 to 1.
                b->listIndex_[kind] = static_cast<int>(out);
                list[out++] = b;
            }
            list.resize(out);
        }
        listsDirty_ = false;
    }
    if (objectsDirty_) {
        // Removed objects have left the index already; the others only move down, so their
        // entries are rewritten in place and the index allocates nothing.
        std::size_t out = 0;
        for (auto& go : objects_) {
            if (!go)
                continue;
            // The key is read before the move empties go. With no hole so far, the entry moves
            // onto itself, which unique_ptr allows.
            objectIndex_[go.get()] = out;
            objects_[out++] = std::move(go);
        }
        objects_.resize(out);
        objectsDirty_ = false;
    }
}

void World::Step(float deltaSeconds) {
    Scope scope(*this);
    double dt = std::max(0.0f, deltaSeconds);
    time.frameCount++;
    time.unscaledDeltaTime = dt;
    time.unscaledTime += dt;
    time.realtime += dt;
    // The cap comes before the scale: a stall of 1 s at scale 1 adds only a third of a second of
    // game time, while unscaled time gets it all.
    time.deltaTime = std::min(dt, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;

    RunPhase(FramePhase::Input);
    RunStarts();
    // Leftover time carries over: with steps of 0.02 s and frames of 1/60 s, the first frame runs
    // none and the second runs one. The 1e-9 absorbs rounding. fixedDeltaTime must be above 0 or
    // the loop never ends.
    while (time.fixedTime + time.fixedDeltaTime <= time.time + 1e-9) {
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        RunUpdateList(UpdateKind::FixedUpdate);
        RunPhase(FramePhase::FixedStep);
        time.inFixedStep = false;
        // Starts run again after each stage that can create behaviours, because RunUpdateList
        // skips those not started.
        RunStarts();
    }
    RunPhase(FramePhase::Pointer);
    RunStarts();
    RunUpdateList(UpdateKind::Update);
    RunPhase(FramePhase::Update);
    RunUpdateList(UpdateKind::LateUpdate);
    RunPhase(FramePhase::Late);
    RunPhase(FramePhase::Draw);
    EndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
}

void World::Advance(float seconds, float frameSeconds) {
    // Runs whole frames, so it can overshoot: 1 s in frames of 0.4 s takes three. frameSeconds
    // must be above 0 for the loop to end.
    double end = time.unscaledTime + seconds - 1e-9;
    while (time.unscaledTime < end)
        Step(frameSeconds);
}

void World::EndOfFrame() {
    if (!delayedDestroys_.empty()) {
        for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
            // Due times are on scaled time, so delayed destroys wait while timeScale is 0.
            if (delayedDestroys_[i].dueTime <= time.time) {
                destroyQueue_.push_back(delayedDestroys_[i]);
                // A null life marks the entry as moved to the queue, for the erase below.
                delayedDestroys_[i].life = nullptr;
            }
        }
        std::erase_if(delayedDestroys_, [](const PendingDestroy& d) { return !d.life; });
    }
    // OnDestroy hooks may destroy more; keep going until the queue is empty.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Copied, because a hook may add to the queue and move its storage.
        PendingDestroy d = destroyQueue_[i];
        // The life record outlives the object, so it is checked before the pointer, which may
        // already dangle.
        if (d.life && d.life->alive)
            DestroyImmediate(d.object);
    }
    destroyQueue_.clear();
    if (listsDirty_ || objectsDirty_)
        CompactLists();
    if (!pendingScene_.empty()) {
        // Taken out before loading, so that the load does not run with its own request still
        // pending.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
}

}  // namespace engine

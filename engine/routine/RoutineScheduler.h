#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

struct DelayedCallHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Runs the waiting routines and delayed calls of one world, once a frame after Update.
class RoutineScheduler : public WorldSystem {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler() override;

    // The current world's scheduler.
    static RoutineScheduler& Get();

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;

    DelayedCallHandle Call(const Object* owner, float seconds, bool realTime, Action action);
    void Cancel(DelayedCallHandle handle);
    bool IsPending(DelayedCallHandle handle) const;

    void Tick();
    std::size_t runningCount() const;

    void OnPhase(FramePhase phase) override;
    SystemOrder Order() const override { return SystemOrder::Routines; }
    void OnBehaviourHalted(Behaviour& behaviour) override { StopAll(&behaviour); }

private:
    struct Entry {
        std::uint64_t id;
        Behaviour* owner;
        Routine::Handle handle;
        bool stopped;
        bool resuming;
    };
    struct Delayed {
        std::uint64_t id;
        std::shared_ptr<const ObjectLife> owner;
        double due;
        bool realTime;
        bool cancelled;
        Action action;
    };
    bool Ready(const WaitState& w) const;
    // Resumes once; false when the routine has finished.
    bool Resume(Entry& e);
    void Finish(Entry& e);
    Entry* FindEntry(std::uint64_t id);

    void Forget(Behaviour* owner);

    std::vector<Entry> entries_;
    std::unordered_map<const Behaviour*, int> runningPerOwner_;
    std::vector<Delayed> delayed_;
    std::vector<Delayed> delayedAdded_;
    std::uint64_t nextId_ = 1;
    bool ticking_ = false;
};

// Waiting routines owned by a behaviour: they run at once up to their first wait and stop when
// their owner is destroyed or its object is deactivated.
struct Routines {
    static RoutineHandle Start(Behaviour* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(Behaviour* owner);
};

// Runs `action` after `seconds` of game time (or real time), unless cancelled first or the
// owner is destroyed in the meantime.
struct DelayedCall {
    static DelayedCallHandle After(const Object* owner, float seconds, Action action,
                                   bool realTime = false);
    static void Cancel(DelayedCallHandle handle);
    static bool IsPending(DelayedCallHandle handle);
};

}  // namespace engine

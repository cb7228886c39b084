/*
 * Drives coroutines and timed callbacks from the frame loop. Awaiting a wait stores a WaitState in
 * the routine's promise, and Tick resumes the routine once Ready finds that state satisfied. Start
 * runs a routine to its first wait right away; Tick, reached in the Update phase, takes routines
 * first and delayed calls second. Routine code and callbacks can call back into the scheduler, so
 * while ticking_ or an entry's resuming flag is set, stopping only marks the entry and its
 * coroutine frame is destroyed later.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

// Logs the exception instead of letting it leave resume(). The coroutine then reaches its final
// suspend point, so Resume sees done() and reports the routine as finished.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("routine failed");
    }
}

static WaitState MakeWait(WaitState::Kind kind, double due) {
    WaitState s;
    s.kind = kind;
    s.due = due;
    return s;
}

// The due time is absolute: 0.5 seconds asked for at time 10.0 gives due 10.5, and the first Tick
// at or past that resumes the routine. Zero seconds still waits for a Tick, because await_ready is
// false.
detail::WaitAwaiter Wait::Seconds(float seconds) {
    return {MakeWait(WaitState::Kind::Seconds, World::Current().time.time + seconds)};
}

detail::WaitAwaiter Wait::RealSeconds(float seconds) {
    return {MakeWait(WaitState::Kind::RealSeconds, World::Current().time.realtime + seconds)};
}

detail::WaitAwaiter Wait::NextFrame() {
    WaitState s;
    s.kind = WaitState::Kind::NextFrame;
    // Ready wants a greater frameCount than this, so a wait made in frame 7 ends in frame 8 even
    // if Tick has yet to run in frame 7.
    s.frame = World::Current().time.frameCount;
    return {s};
}

RoutineScheduler& RoutineScheduler::Get() {
    return World::Current().System<RoutineScheduler>();
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        if (e.handle)
            e.handle.destroy();
    }
}

// Takes the coroutine frame over from `routine`. An unusable owner gets an empty handle and the
// frame is destroyed before its body has run, since it starts suspended. A routine that ends
// without waiting also gives an empty handle.
RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    if (owner == nullptr || !owner->IsAlive() || !owner->gameObject()->activeInHierarchy()) {
        h.destroy();
        return {};
    }
    entries_.push_back(Entry{nextId_++, owner, h, false, false});
    runningPerOwner_[owner]++;
    std::uint64_t id = entries_.back().id;
    // Run at once up to the first wait. The entry may move while it runs, so find it again.
    Entry& e = entries_.back();
    if (!Resume(e)) {
        if (Entry* again = FindEntry(id))
            Finish(*again);
        return {};
    }
    return RoutineHandle{id};
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
    for (Entry& e : entries_) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

bool RoutineScheduler::Resume(Entry& e) {
    std::uint64_t id = e.id;
    Routine::Handle h = e.handle;
    e.resuming = true;
    // Clears the old wait, so a routine that suspends without setting a new one is ready at the
    // next Tick.
    h.promise().wait = WaitState{};
    h.resume();
    // The vector may have grown while the routine ran; refetch by id.
    Entry* again = FindEntry(id);
    if (again == nullptr)
        return false;
    again->resuming = false;
    // A routine stopped while it ran counts as finished too; the caller then destroys its frame,
    // which is suspended by now.
    return !again->stopped && !h.done();
}

// Leaves the entry in entries_ for Tick to erase. The emptied handle prevents a second destroy
// there, and the stopped check keeps the owner's count from dropping twice after Stop or StopAll.
void RoutineScheduler::Finish(Entry& e) {
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    if (!e.stopped) {
        e.stopped = true;
        Forget(e.owner);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = FindEntry(handle.id);
    if (e == nullptr || e->stopped)
        return;
    e->stopped = true;
    Forget(e->owner);
    // A routine that stops itself is destroyed once it has suspended.
    if (!e->resuming && !ticking_) {
        e->handle.destroy();
        e->handle = {};
        entries_.erase(entries_.begin() + (e - entries_.data()));
    }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (entries_.empty() || !runningPerOwner_.contains(owner))
        return;
    // Drops the owner's whole count at once, so the loop below must not call Forget.
    runningPerOwner_.erase(owner);
    for (Entry& e : entries_) {
        if (e.owner == owner && !e.stopped) {
            e.stopped = true;
            if (!e.resuming && !ticking_) {
                e.handle.destroy();
                e.handle = {};
            }
        }
    }
    if (!ticking_) {
        std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.resuming; });
    }
}

// Owners are removed at zero, which lets StopAll return early on a map lookup alone.
void RoutineScheduler::Forget(Behaviour* owner) {
    auto it = runningPerOwner_.find(owner);
    if (it != runningPerOwner_.end() && --it->second == 0)
        runningPerOwner_.erase(it);
}

void RoutineScheduler::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Update)
        Tick();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const Entry& e : entries_) {
        if (e.id == handle.id)
            return !e.stopped;
    }
    return false;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Ready(const WaitState& w) const {
    const TimeState& t = World::Current().time;
    switch (w.kind) {
        case WaitState::Kind::None:
            return true;
        case WaitState::Kind::Seconds:
            return t.time >= w.due;
        case WaitState::Kind::RealSeconds:
            return t.realtime >= w.due;
        case WaitState::Kind::NextFrame:
            return t.frameCount > w.frame;
        case WaitState::Kind::Until:
            // The predicate lives in the suspended coroutine's frame, so Tick skips stopped
            // entries before asking.
            return w.test(w.context);
    }
    return true;
}

// With a null owner only time and Cancel decide. During a tick the call goes to a second list,
// which keeps references into delayed_ valid and holds the new call back until the next Tick, even
// for zero seconds.
DelayedCallHandle RoutineScheduler::Call(const Object* owner, float seconds, bool realTime,
                                         Action action) {
    const TimeState& t = World::Current().time;
    Delayed d{nextId_++,
              owner ? owner->life() : nullptr,
              (realTime ? t.realtime : t.time) + seconds,
              realTime,
              false,
              std::move(action)};
    DelayedCallHandle handle{d.id};
    (ticking_ ? delayedAdded_ : delayed_).push_back(std::move(d));
    return handle;
}

void RoutineScheduler::Cancel(DelayedCallHandle handle) {
    for (auto* list : {&delayed_, &delayedAdded_}) {
        for (Delayed& d : *list) {
            if (d.id == handle.id)
                d.cancelled = true;
        }
    }
}

bool RoutineScheduler::IsPending(DelayedCallHandle handle) const {
    for (const auto* list : {&delayed_, &delayedAdded_}) {
        for (const Delayed& d : *list) {
            if (d.id == handle.id)
                return !d.cancelled;
        }
    }
    return false;
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    // Routines started during this tick already ran to their first wait; they wait a frame.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || !Ready(entries_[i].handle.promise().wait))
            continue;
        if (!Resume(entries_[i]))
            Finish(entries_[i]);
    }
    const TimeState& t = World::Current().time;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        Delayed& d = delayed_[i];
        if (d.cancelled)
            continue;
        if (d.owner && !d.owner->alive) {
            d.cancelled = true;
            continue;
        }
        if ((d.realTime ? t.realtime : t.time) < d.due)
            continue;
        // Marked before the action runs, so IsPending is already false inside it.
        d.cancelled = true;
        auto action = std::move(d.action);
        action();
    }
    ticking_ = false;
    // Entries were only marked during the loops, which kept their indexes valid; stopped ones are
    // removed here.
    for (Entry& e : entries_) {
        if (e.stopped && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
    for (Delayed& d : delayedAdded_)
        delayed_.push_back(std::move(d));
    delayedAdded_.clear();
}

RoutineHandle Routines::Start(Behaviour* owner, Routine routine) {
    return RoutineScheduler::Get().Start(owner, std::move(routine));
}

void Routines::Stop(RoutineHandle handle) {
    RoutineScheduler::Get().Stop(handle);
}

void Routines::StopAll(Behaviour* owner) {
    RoutineScheduler::Get().StopAll(owner);
}

DelayedCallHandle DelayedCall::After(const Object* owner, float seconds, Action action,
                                     bool realTime) {
    return RoutineScheduler::Get().Call(owner, seconds, realTime, std::move(action));
}

void DelayedCall::Cancel(DelayedCallHandle handle) {
    RoutineScheduler::Get().Cancel(handle);
}

bool DelayedCall::IsPending(DelayedCallHandle handle) {
    return RoutineScheduler::Get().IsPending(handle);
}

}  // namespace engine

#pragma once

// Multicast lists: handlers bound to an owner (or to nothing) and an operation key, called in
// the order they were added. Raising and asking work on a snapshot of the list: a handler added
// or removed while a raise runs takes effect from the next raise on. A handler whose owner has
// been destroyed is skipped, and dropped the next time the list changes. A query's last live
// answer wins.
//
// Subscribing gives a handle that takes the handler out again when it goes: a component keeps
// its handles as members, so its handlers end with it.
//
//   Subscription placed_ = grid->FieldPlaced.Subscribe<&Cell::OnFieldPlaced>(this);
//   placed_.Reset();  // out now, not only when the cell goes

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Identity of a handler's operation. Two handlers are equal when they have the same owner and
// the same key. `Of<&Class::Method>()` names a member function; handlers made from lambdas pick
// an explicit key: `HandlerKey{1}`, or the address of something of their own.
class HandlerKey {
public:
    constexpr HandlerKey() = default;
    constexpr explicit HandlerKey(std::uintptr_t id) : id_(id) {}
    explicit HandlerKey(const void* address) : id_(reinterpret_cast<std::uintptr_t>(address)) {}

    template <auto Operation>
    static HandlerKey Of() {
        return HandlerKey(static_cast<const void*>(&kTag<Operation>));
    }

    std::uintptr_t id() const { return id_; }
    friend bool operator==(HandlerKey, HandlerKey) = default;

private:
    template <auto>
    static constexpr char kTag = 0;
    std::uintptr_t id_ = 0;
};

// The handle of one subscribed handler: when it goes (or on Reset) the handler leaves its list;
// nothing happens when the handler was removed otherwise or the list is gone already. Moving it
// hands the subscription over; assigning another one ends the subscription held before.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept
        : anchor_(std::move(other.anchor_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            anchor_ = std::move(other.anchor_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Takes the handler out of its list now.
    void Reset() {
        if (anchor_ && anchor_->list != nullptr)
            anchor_->remove(anchor_->list, id_);
        anchor_.reset();
        id_ = 0;
    }
    // Holds a handler of a list that still exists.
    bool Active() const { return anchor_ && anchor_->list != nullptr; }

private:
    template <class>
    friend class HandlerList;
    // Where a list can be reached while it lives; the list clears `list` when it goes.
    struct Anchor {
        void* list = nullptr;
        void (*remove)(void* list, int id) = nullptr;
    };
    Subscription(std::shared_ptr<Anchor> anchor, int id) : anchor_(std::move(anchor)), id_(id) {}

    std::shared_ptr<Anchor> anchor_;
    int id_ = 0;
};

// The handles of one owner, ended together: when the owner goes, or on Clear.
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription subscription) {
        handles_.push_back(std::move(subscription));
        return *this;
    }
    void Clear() { handles_.clear(); }
    bool empty() const { return handles_.empty(); }

private:
    std::vector<Subscription> handles_;
};

// One entry of a list: the owner (nullptr for handlers that belong to no object), the owner's
// life, the operation key, the call, and the number the list gave it.
template <class Signature>
struct Handler {
    const Object* owner = nullptr;
    std::shared_ptr<const ObjectLife> life;
    HandlerKey key;
    std::function<Signature> call;
    int id = 0;

    bool Alive() const { return owner == nullptr || (life && life->alive); }
    // Same owner (the same object, not just the same address) and same operation.
    bool Matches(const Object* other, const ObjectLife* otherLife, HandlerKey otherKey) const {
        return owner == other && life.get() == otherLife && key == otherKey;
    }
};

// The list shared by events and queries. Changes made while a raise is running copy the list
// first, so the raise keeps walking the list as it stood when it began.
template <class Signature>
class HandlerList {
public:
    using Entry = Handler<Signature>;
    using Call = std::function<Signature>;

    HandlerList() = default;
    // A copy has the same handlers; the handles given out stay with the list they came from.
    HandlerList(const HandlerList& other) : list_(other.list_), nextId_(other.nextId_) {}
    HandlerList& operator=(const HandlerList& other) {
        if (this != &other) {
            Detach();
            list_ = other.list_;
            nextId_ = other.nextId_;
        }
        return *this;
    }
    ~HandlerList() { Detach(); }

    // Appends a handler; the same handler may be present several times. The handle takes it
    // out again when it goes.
    [[nodiscard]] Subscription Subscribe(const Object* owner, HandlerKey key, Call call) {
        return Subscription(Reachable(), Append(owner, key, std::move(call)));
    }
    template <auto Method, class T>
    [[nodiscard]] Subscription Subscribe(T* owner) {
        return Subscribe(owner, HandlerKey::Of<Method>(), Bind<Method>(owner));
    }
    // A handler known by its number only: `int id = Add(call, owner)`, later `Remove(id)`.
    int Add(Call call, const Object* owner = nullptr) {
        return Append(owner, HandlerKey{}, std::move(call));
    }

    // Removes the last occurrence of an equal handler; nothing when there is none.
    void Unsubscribe(const Object* owner, HandlerKey key) {
        const ObjectLife* life = owner != nullptr ? owner->life().get() : nullptr;
        EraseLast([&](const Entry& h) { return h.Matches(owner, life, key); });
    }
    template <auto Method, class T>
    void Unsubscribe(T* owner) {
        Unsubscribe(owner, HandlerKey::Of<Method>());
    }
    void Remove(int id) {
        EraseLast([id](const Entry& h) { return h.id == id; });
    }

    // Replaces the whole list by one handler.
    void Assign(const Object* owner, HandlerKey key, Call call) {
        Entry handler = Make(owner, key, std::move(call));
        List& list = Writable();
        list.clear();
        list.push_back(std::move(handler));
    }
    template <auto Method, class T>
    void Assign(T* owner) {
        Assign(owner, HandlerKey::Of<Method>(), Bind<Method>(owner));
    }

    void Clear() {
        if (list_ && list_.use_count() == 1) {
            list_->clear();
        } else {
            list_.reset();
        }
    }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    // The whole list in order, destroyed owners included (they are skipped when called).
    const std::vector<Entry>& handlers() const {
        static const std::vector<Entry> none;
        return list_ ? *list_ : none;
    }

protected:
    using List = std::vector<Entry>;
    std::shared_ptr<const List> Snapshot() const { return list_; }

private:
    int Append(const Object* owner, HandlerKey key, Call call) {
        Writable().push_back(Make(owner, key, std::move(call)));
        return nextId_;
    }
    const std::shared_ptr<Subscription::Anchor>& Reachable() {
        if (!anchor_) {
            anchor_ = std::make_shared<Subscription::Anchor>();
            anchor_->list = this;
            anchor_->remove = [](void* list, int id) {
                static_cast<HandlerList*>(list)->Remove(id);
            };
        }
        return anchor_;
    }
    // Handles given out so far no longer reach this list.
    void Detach() {
        if (anchor_) {
            anchor_->list = nullptr;
            anchor_.reset();
        }
    }

    Entry Make(const Object* owner, HandlerKey key, Call call) {
        Entry h;
        h.owner = owner;
        if (owner != nullptr)
            h.life = owner->life();
        h.key = key;
        h.call = std::move(call);
        h.id = ++nextId_;
        return h;
    }

    template <auto Method, class T>
    static Call Bind(T* owner) {
        return BindAs<Method>(owner, static_cast<Signature*>(nullptr));
    }
    template <auto Method, class T, class R, class... Args>
    static Call BindAs(T* owner, R (*)(Args...)) {
        return [owner](Args... args) -> R { return (owner->*Method)(std::forward<Args>(args)...); };
    }

    template <class Pred>
    void EraseLast(Pred matches) {
        if (!list_ || std::none_of(list_->begin(), list_->end(), matches))
            return;
        List& list = Writable();
        auto last = std::find_if(list.rbegin(), list.rend(), matches);
        if (last != list.rend())
            list.erase(std::next(last).base());
    }

    List& Writable() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        // Entries of destroyed owners can never run again; drop them while the list is ours.
        std::erase_if(*list_, [](const Entry& h) { return !h.Alive(); });
        return *list_;
    }

    std::shared_ptr<List> list_;
    int nextId_ = 0;
    std::shared_ptr<Subscription::Anchor> anchor_;
};

// An event: every live handler is called in list order with the arguments.
template <class... Args>
class Multicast : public HandlerList<void(Args...)> {
public:
    void Raise(Args... args) const {
        auto snapshot = this->Snapshot();
        if (!snapshot)
            return;
        for (const auto& handler : *snapshot) {
            if (handler.Alive())
                handler.call(args...);
        }
    }
};

template <class Signature>
class MulticastQuery;

// A query: every live answer is called in list order and the last one's result is returned;
// with no live answer the result is the type's neutral value (false, 0, nullptr, empty).
template <class R, class... Args>
class MulticastQuery<R(Args...)> : public HandlerList<R(Args...)> {
public:
    R Ask(Args... args) const {
        R result{};
        auto snapshot = this->Snapshot();
        if (!snapshot)
            return result;
        for (const auto& answer : *snapshot) {
            if (answer.Alive())
                result = answer.call(args...);
        }
        return result;
    }
};

}  // namespace engine

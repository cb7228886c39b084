#pragma once

// Multicast lists with the event hub's rules: handlers are bound to an owner and an operation,
// raising and asking work on a snapshot of the list, the last answer of a query wins, and a
// handler whose owner has been destroyed is skipped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace tessel {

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

// One entry of a list: the owner (nullptr for handlers that belong to no object), the owner's
// life, the operation key and the call.
template <class Signature>
struct HubHandler {
    const engine::Object* owner = nullptr;
    std::shared_ptr<const engine::ObjectLife> life;
    HandlerKey key;
    std::function<Signature> call;

    bool Alive() const { return owner == nullptr || (life && life->alive); }
    // Same owner (the same object, not just the same address) and same operation.
    bool Matches(const engine::Object* other, const engine::ObjectLife* otherLife,
                 HandlerKey otherKey) const {
        return owner == other && life.get() == otherLife && key == otherKey;
    }
};

class HubMember;

// The members of one hub, in declaration order, so that all of them can be emptied at once.
class HubRegistry {
public:
    constexpr HubRegistry() = default;
    void Add(HubMember* member);
    template <class Visitor>
    void ForEach(Visitor&& visit) const;

private:
    HubMember* first_ = nullptr;
    HubMember* last_ = nullptr;
};

// What every event and query offers regardless of its signature.
class HubMember {
public:
    HubMember() = default;
    HubMember(HubRegistry& registry, std::string_view name) : name_(name) { registry.Add(this); }
    HubMember(const HubMember&) = delete;
    HubMember& operator=(const HubMember&) = delete;
    virtual ~HubMember() = default;

    std::string_view name() const { return name_; }
    virtual std::size_t size() const = 0;
    bool empty() const { return size() == 0; }
    virtual void Clear() = 0;

private:
    friend class HubRegistry;
    std::string_view name_;
    HubMember* next_ = nullptr;
};

inline void HubRegistry::Add(HubMember* member) {
    if (last_ == nullptr) {
        first_ = member;
    } else {
        last_->next_ = member;
    }
    last_ = member;
}

template <class Visitor>
void HubRegistry::ForEach(Visitor&& visit) const {
    for (HubMember* m = first_; m != nullptr; m = m->next_)
        visit(*m);
}

// The list shared by events and queries. Changes made while a raise is running copy the list
// first, so the raise keeps walking the list as it stood when it began.
template <class Signature>
class HubList : public HubMember {
public:
    using Handler = HubHandler<Signature>;
    using Call = std::function<Signature>;
    using HubMember::HubMember;

    // Appends a handler; the same handler may be present several times.
    void Subscribe(const engine::Object* owner, HandlerKey key, Call call) {
        Writable().push_back(Make(owner, key, std::move(call)));
    }
    template <auto Method, class T>
    void Subscribe(T* owner) {
        Subscribe(owner, HandlerKey::Of<Method>(), Bind<Method>(owner));
    }

    // Removes the last occurrence of an equal handler; nothing when there is none.
    void Unsubscribe(const engine::Object* owner, HandlerKey key) {
        const engine::ObjectLife* life = owner != nullptr ? owner->life().get() : nullptr;
        auto matches = [&](const Handler& h) { return h.Matches(owner, life, key); };
        if (!list_ || std::none_of(list_->begin(), list_->end(), matches))
            return;
        List& list = Writable();
        auto last = std::find_if(list.rbegin(), list.rend(), matches);
        if (last != list.rend())
            list.erase(std::next(last).base());
    }
    template <auto Method, class T>
    void Unsubscribe(T* owner) {
        Unsubscribe(owner, HandlerKey::Of<Method>());
    }

    // Replaces the whole list by one handler.
    void Assign(const engine::Object* owner, HandlerKey key, Call call) {
        Handler handler = Make(owner, key, std::move(call));
        List& list = Writable();
        list.clear();
        list.push_back(std::move(handler));
    }
    template <auto Method, class T>
    void Assign(T* owner) {
        Assign(owner, HandlerKey::Of<Method>(), Bind<Method>(owner));
    }

    void Clear() override {
        if (list_ && list_.use_count() == 1) {
            list_->clear();
        } else {
            list_.reset();
        }
    }
    std::size_t size() const override { return list_ ? list_->size() : 0; }
    // The whole list in order, destroyed owners included (they are skipped when called).
    const std::vector<Handler>& handlers() const {
        static const std::vector<Handler> none;
        return list_ ? *list_ : none;
    }

protected:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> Snapshot() const { return list_; }

private:
    static Handler Make(const engine::Object* owner, HandlerKey key, Call call) {
        Handler h;
        h.owner = owner;
        if (owner != nullptr)
            h.life = owner->life();
        h.key = key;
        h.call = std::move(call);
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

    List& Writable() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        // Entries of destroyed owners can never run again; drop them while the list is ours.
        std::erase_if(*list_, [](const Handler& h) { return !h.Alive(); });
        return *list_;
    }

    std::shared_ptr<List> list_;
};

// An event: every live handler is called in list order with the arguments.
template <class... Args>
class Event : public HubList<void(Args...)> {
public:
    using HubList<void(Args...)>::HubList;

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
class Query;

// A query: every live answer is called in list order and the last one's result is returned;
// with no live answer the result is the type's neutral value (false, 0, nullptr, empty).
template <class R, class... Args>
class Query<R(Args...)> : public HubList<R(Args...)> {
public:
    using HubList<R(Args...)>::HubList;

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

}  // namespace tessel

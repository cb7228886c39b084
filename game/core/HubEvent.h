#pragma once

// The event hub's members: the engine's multicast lists (handlers bound to an owner and an
// operation, raising and asking on a snapshot of the list, the last answer of a query wins, a
// handler whose owner has been destroyed skipped), each with a name and listed in its hub so
// that all of them can be emptied at once.

#include <cstddef>
#include <string_view>

#include "engine/core/Multicast.h"

namespace tessel {

using HandlerKey = engine::HandlerKey;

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

// An event: every live handler is called in list order with the arguments.
template <class... Args>
class Event : public HubMember, public engine::Multicast<Args...> {
public:
    using HubMember::HubMember;
    std::size_t size() const override { return engine::Multicast<Args...>::size(); }
    bool empty() const { return size() == 0; }
    void Clear() override { engine::Multicast<Args...>::Clear(); }
};

template <class Signature>
class Query;

// A query: every live answer is called in list order and the last one's result is returned;
// with no live answer the result is the type's neutral value (false, 0, nullptr, empty).
template <class R, class... Args>
class Query<R(Args...)> : public HubMember, public engine::MulticastQuery<R(Args...)> {
public:
    using HubMember::HubMember;
    std::size_t size() const override { return engine::MulticastQuery<R(Args...)>::size(); }
    bool empty() const { return size() == 0; }
    void Clear() override { engine::MulticastQuery<R(Args...)>::Clear(); }
};

}  // namespace tessel

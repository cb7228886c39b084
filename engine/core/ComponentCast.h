#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

// What casting a component of one concrete type to T gives: where the T part of it sits, or
// nothing. It is the same for every component of that concrete type, so each thread keeps the
// answers for the concrete types it met last (one slot per few of them, chosen by the type).
struct CastCache {
    static constexpr std::size_t kSlots = 64;
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    const std::type_info* types[kSlots] = {};
    std::ptrdiff_t offsets[kSlots] = {};
};

}  // namespace detail

// dynamic_cast<T*>(component), asking the runtime type information once per concrete type (the
// component lookups of every frame ask it of the same few types again and again).
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (component == nullptr)
            return nullptr;
        thread_local detail::CastCache cache;
        const std::type_info* type = &typeid(*component);
        const std::size_t slot =
            (reinterpret_cast<std::uintptr_t>(type) >> 4) % detail::CastCache::kSlots;
        auto* bytes = reinterpret_cast<char*>(component);
        if (cache.types[slot] == type) {
            const std::ptrdiff_t offset = cache.offsets[slot];
            return offset == detail::CastCache::kNotA ? nullptr
                                                      : reinterpret_cast<T*>(bytes + offset);
        }
        T* cast = dynamic_cast<T*>(component);
        cache.types[slot] = type;
        cache.offsets[slot] =
            cast != nullptr ? reinterpret_cast<char*>(cast) - bytes : detail::CastCache::kNotA;
        return cast;
    }
}

}  // namespace engine

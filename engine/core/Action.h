/*
 * Stores a callable behind a table of four functions, picked by its type when it is set: call,
 * copy, move and destroy. The table pointer also tells whether the storage holds anything, so null
 * means empty and the storage must not be read. Small callables are built in the storage itself;
 * for others it holds a pointer to a heap object. Whatever fills or empties the storage has to
 * keep the table pointer in step.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A callback taking nothing and returning nothing, used like std::function<void()>. A callable
// of up to kInlineBytes (a lambda holding a Ref and a few values, or a std::function) lives
// inside the Action itself, so setting a tween's or a delayed call's callback asks the heap for
// nothing; a bigger one is kept on the heap.
class Action {
public:
    static constexpr std::size_t kInlineBytes = 48;

    Action() = default;
    Action(std::nullptr_t) {}

    // Leaves Action itself out, so copying a non-const Action picks the copy constructor instead
    // of wrapping one Action in another.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action> &&
                                                std::is_invocable_r_v<void, std::decay_t<F>&>>>
    Action(F&& callable) {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || IsStdFunction<Stored>::value) {
            // A null function pointer or an empty std::function makes an empty action.
            if (!callable)
                return;
        }
        if constexpr (FitsInside<Stored>()) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
            ops_ = &InlineOps<Stored>::kOps;
        } else {
            ::new (static_cast<void*>(storage_)) Stored*(new Stored(std::forward<F>(callable)));
            ops_ = &HeapOps<Stored>::kOps;
        }
    }

    Action(const Action& other) {
        if (other.ops_ != nullptr)
            other.ops_->copy(other.storage_, storage_);
        ops_ = other.ops_;
    }
    // The move operation also ends the source's object, so the source must be marked empty or its
    // destructor would destroy it again.
    Action(Action&& other) noexcept {
        if (other.ops_ != nullptr)
            other.ops_->move(other.storage_, storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }
    Action& operator=(const Action& other) {
        if (this != &other) {
            // Copies before letting go of the old callable, so a copy that throws leaves this
            // action as it was.
            Action copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Action& operator=(Action&& other) noexcept {
        // Moving onto itself would destroy the callable before reading it.
        if (this != &other) {
            Reset();
            if (other.ops_ != nullptr)
                other.ops_->move(other.storage_, storage_);
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
        return *this;
    }
    Action& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~Action() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calling an empty action does nothing. The const cast lets a const Action run a callable that
    // changes its own state.
    void operator()() const {
        if (ops_ != nullptr)
            ops_->call(const_cast<unsigned char*>(storage_));
    }

private:
    template <class F>
    struct IsStdFunction : std::false_type {};
    template <class Signature>
    struct IsStdFunction<std::function<Signature>> : std::true_type {};

    struct Ops {
        void (*call)(void* self);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to);  // leaves `from` destroyed
        void (*destroy)(void* self);
    };

    template <class F>
    static constexpr bool FitsInside() {
        // Action's own moves are noexcept, so a callable whose move may throw goes to the heap
        // however small it is; there a move hands over a pointer.
        return sizeof(F) <= kInlineBytes && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

    template <class F>
    struct InlineOps {
        // The storage is a byte array, so launder is what yields a valid pointer to the object
        // built in it.
        static F& Get(void* p) { return *std::launder(static_cast<F*>(p)); }
        static constexpr Ops kOps{
            [](void* self) { Get(self)(); },
            [](const void* from, void* to) {
                ::new (to) F(*std::launder(static_cast<const F*>(from)));
            },
            [](void* from, void* to) {
                ::new (to) F(std::move(Get(from)));
                Get(from).~F();
            },
            [](void* self) { Get(self).~F(); },
        };
    };

    // The storage holds an F*: copying makes a second heap object, while moving passes the same
    // one on, and the old pointer needs no cleanup.
    template <class F>
    struct HeapOps {
        static F*& Get(void* p) { return *std::launder(static_cast<F**>(p)); }
        static constexpr Ops kOps{
            [](void* self) { (*Get(self))(); },
            [](const void* from, void* to) {
                ::new (to) F*(new F(**std::launder(static_cast<F* const*>(from))));
            },
            [](void* from, void* to) { ::new (to) F*(Get(from)); },
            [](void* self) { delete Get(self); },
        };
    };

    void Reset() {
        if (ops_ != nullptr)
            ops_->destroy(storage_);
        ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
    const Ops* ops_ = nullptr;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// A call with no arguments, kept without allocating when what it captures fits in a few words (a
// tween's completion made on every hit); a larger capture goes to the heap. Move-only: a callback
// has one owner. Empty when default-made, made from nullptr, or moved from.
class Callback {
public:
    static constexpr std::size_t kRoom = 48;

    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, Callback> && std::is_invocable_v<D&>)
    Callback(F&& f) { // NOLINT: converts like std::function
        if constexpr (sizeof(D) <= kRoom && alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>) {
            new (room_) D(std::forward<F>(f));
            ops_ = &inlineOps<D>;
        } else {
            *reinterpret_cast<D**>(room_) = new D(std::forward<F>(f));
            ops_ = &heapOps<D>;
        }
    }
    Callback(Callback&& other) noexcept { take(other); }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->call(room_); }

private:
    struct Ops {
        void (*call)(void* room);
        void (*move)(void* from, void* to); // leaves `from` with nothing to destroy
        void (*destroy)(void* room);
    };
    template <class D> static constexpr Ops inlineOps = {
        [](void* room) { (*static_cast<D*>(room))(); },
        [](void* from, void* to) {
            new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* room) { static_cast<D*>(room)->~D(); },
    };
    template <class D> static constexpr Ops heapOps = {
        [](void* room) { (**static_cast<D**>(room))(); },
        [](void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* room) { delete *static_cast<D**>(room); },
    };

    void take(Callback& other) {
        if (other.ops_ == nullptr) return;
        other.ops_->move(other.room_, room_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void reset() {
        if (ops_ != nullptr) ops_->destroy(room_);
        ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char room_[kRoom];
    const Ops* ops_ = nullptr;
};

} // namespace platform

#pragma once
#include <cstddef>
#include <new>

// An allocator that keeps freed single objects of a size on a list of its
// thread and hands them out again: a turn makes and drops a hit record, its
// request's list and the list's first slot per hit, and these then cost no
// trip through the heap.  Arrays of more than one object and objects beyond
// the kept number come from and go back to the heap as usual.  A block may be
// given back on another thread than the one it came from.
namespace recycled {

template <std::size_t Size>
class Blocks {
public:
    static void* Take() {
        State& s = state_;
        if (s.head) {
            Node* n = s.head;
            s.head = n->next;
            --s.count;
            return n;
        }
        if (!s.closed) Close();
        return ::operator new(Size);
    }
    static void Give(void* p) {
        State& s = state_;
        if (s.closed || s.count >= kKeep) {
            ::operator delete(p);
            return;
        }
        if (!s.head) Close();
        auto* n = static_cast<Node*>(p);
        n->next = s.head;
        s.head = n;
        ++s.count;
    }

private:
    static constexpr std::size_t kKeep = 256;
    struct Node {
        Node* next;
    };
    // Plain data, valid until the thread's storage goes.
    struct State {
        Node* head;
        std::size_t count;
        bool closed;
    };
    // Gives the kept blocks back to the heap when the thread ends; blocks
    // given back after that go to the heap at once.
    struct Closer {
        ~Closer() {
            State& s = state_;
            s.closed = true;
            while (s.head) {
                Node* n = s.head;
                s.head = n->next;
                ::operator delete(n);
            }
            s.count = 0;
        }
    };
    static void Close() { static thread_local Closer closer; (void)closer; }
    static inline thread_local State state_{};
};

constexpr std::size_t Rounded(std::size_t n) { return (n + 15) / 16 * 16; }

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace recycled

template <class T>
struct Recycled {
    // The address sanitizer builds (gcc says so with __SANITIZE_ADDRESS__,
    // clang only through __has_feature) send every block to the heap, so that
    // a record used after it was dropped is still caught there.
    static constexpr bool kKeeps = !recycled::kAddressSanitizer;
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the heap's alignment");
    static_assert(sizeof(T) >= sizeof(void*), "room for the list's link");

    Recycled() = default;
    template <class U>
    Recycled(const Recycled<U>&) {}

    T* allocate(std::size_t n) {
        if (kKeeps && n == 1) return static_cast<T*>(recycled::Blocks<recycled::Rounded(sizeof(T))>::Take());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (kKeeps && n == 1) {
            recycled::Blocks<recycled::Rounded(sizeof(T))>::Give(p);
            return;
        }
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const Recycled<U>&) const {
        return true;
    }
};

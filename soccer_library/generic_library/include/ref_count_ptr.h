// Reference-counted owning pointer shared by every long-lived object of the agent.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// Deletes what a ref_count_ptr owns: a single object, or an array for T[].
template <typename T>
struct Ref_Count_Deleter {
    static void destroy(T* p) noexcept {
        static_assert(sizeof(T) > 0, "cannot delete an incomplete type");
        delete p;
    }
};

// Array form: the object was allocated with new[].
template <typename T>
struct Ref_Count_Deleter<T[]> {
    static void destroy(T* p) noexcept {
        static_assert(sizeof(T) > 0, "cannot delete an incomplete type");
        delete[] p;
    }
};

// Whether a ref_count_ptr<From> may be converted to a ref_count_ptr<To>:
// objects to a base or more const type; arrays only to the const form of the
// same element type, since indexing through a base would be wrong.
template <typename To, typename From>
constexpr bool ref_count_ptr_convertible() {
    typedef std::remove_extent_t<To> to_element;
    typedef std::remove_extent_t<From> from_element;
    if constexpr (std::is_array_v<To> || std::is_array_v<From>) {
        return std::is_array_v<To> && std::is_array_v<From> &&
               std::is_same_v<std::remove_cv_t<to_element>, std::remove_cv_t<from_element>> &&
               std::is_convertible_v<from_element*, to_element*>;
    } else {
        return std::is_convertible_v<From*, To*>;
    }
}

// Shared owning pointer.  It holds the object and a pointer to a counter
// shared by all holders.  The counter is only created (with the value 2) when
// a holder without one is first copied; a holder without a counter is the
// sole owner.  Whoever brings the counter to zero deletes the object and the
// counter.  ref_count_ptr<T[]> owns an array allocated with new[].
template <typename T>
class ref_count_ptr {
public:
    typedef std::remove_extent_t<T> element_type;

    ref_count_ptr() noexcept : ptr(nullptr), count(nullptr) {}

    // Takes sole ownership of p (which may be null).
    explicit ref_count_ptr(element_type* p) noexcept : ptr(p), count(nullptr) {}

    ref_count_ptr(const ref_count_ptr& other) : ptr(other.ptr), count(other.share()) {}

    ref_count_ptr(ref_count_ptr&& other) noexcept : ptr(other.ptr), count(other.count) {
        other.ptr = nullptr;
        other.count = nullptr;
    }

    // Shares an object held through a compatible pointer type, such as a
    // derived class or the non-const form of the same class.
    template <typename U, typename = std::enable_if_t<ref_count_ptr_convertible<T, U>()>>
    ref_count_ptr(const ref_count_ptr<U>& other) : ptr(other.ptr), count(other.share()) {}

    template <typename U, typename = std::enable_if_t<ref_count_ptr_convertible<T, U>()>>
    ref_count_ptr(ref_count_ptr<U>&& other) noexcept : ptr(other.ptr), count(other.count) {
        other.ptr = nullptr;
        other.count = nullptr;
    }

    ~ref_count_ptr() { release(); }

    // Assigning the object already held changes nothing; this also makes
    // self-assignment harmless.  The new object is shared before the old
    // one is released, so releasing cannot destroy what is being assigned.
    ref_count_ptr& operator=(const ref_count_ptr& other) {
        if (ptr != other.ptr) {
            ref_count_ptr copy(other);
            swap(copy);
        }
        return *this;
    }

    ref_count_ptr& operator=(ref_count_ptr&& other) noexcept {
        if (ptr != other.ptr) {
            ref_count_ptr taken(std::move(other));
            swap(taken);
        }
        return *this;
    }

    template <typename U, typename = std::enable_if_t<ref_count_ptr_convertible<T, U>()>>
    ref_count_ptr& operator=(const ref_count_ptr<U>& other) {
        if (ptr != other.ptr) {
            ref_count_ptr copy(other);
            swap(copy);
        }
        return *this;
    }

    // Releases the current object and takes sole ownership of p, unless p is
    // the object already held.
    void reset(element_type* p = nullptr) {
        if (ptr != p) {
            ref_count_ptr fresh(p);
            swap(fresh);
        }
    }

    void swap(ref_count_ptr& other) noexcept {
        std::swap(ptr, other.ptr);
        std::swap(count, other.count);
    }

    element_type* get() const noexcept { return ptr; }
    element_type& operator*() const noexcept { return *ptr; }
    element_type* operator->() const noexcept { return ptr; }
    element_type& operator[](std::ptrdiff_t i) const noexcept { return ptr[i]; }
    explicit operator bool() const noexcept { return ptr != nullptr; }

    // Number of holders: 0 when empty, 1 for a sole owner without a counter.
    long use_count() const noexcept {
        if (ptr == nullptr) {
            return 0;
        }
        return count == nullptr ? 1 : *count;
    }

private:
    template <typename U>
    friend class ref_count_ptr;

    // Counter to give to a new holder of the same object, creating it on the
    // first copy.  Null pointers are never counted.
    long* share() const {
        if (ptr == nullptr) {
            return nullptr;
        }
        if (count == nullptr) {
            count = new long(1);
        }
        ++*count;
        return count;
    }

    void release() noexcept {
        if (count != nullptr) {
            if (--*count == 0) {
                destroy_shared(ptr, count);
            }
        } else if (ptr != nullptr) {
            Ref_Count_Deleter<T>::destroy(ptr);
        }
        ptr = nullptr;
        count = nullptr;
    }

    // Kept out of line: when GCC inlines the deletion into callers that hold
    // several copies, it cannot tell that only the last one reaches it and
    // warns about a use after free that cannot happen.
    [[gnu::noinline]] static void destroy_shared(element_type* p, long* c) noexcept {
        Ref_Count_Deleter<T>::destroy(p);
        delete c;
    }

    element_type* ptr;
    mutable long* count;
};

template <typename T, typename U>
bool operator==(const ref_count_ptr<T>& a, const ref_count_ptr<U>& b) noexcept {
    return a.get() == b.get();
}

template <typename T, typename U>
bool operator!=(const ref_count_ptr<T>& a, const ref_count_ptr<U>& b) noexcept {
    return !(a == b);
}

// Orders by object address, so that pointers can be kept in ordered sets.
template <typename T, typename U>
bool operator<(const ref_count_ptr<T>& a, const ref_count_ptr<U>& b) noexcept {
    return std::less<const volatile void*>()(a.get(), b.get());
}

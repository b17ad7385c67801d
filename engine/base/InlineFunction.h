/*
 * Stores a copyable callable of any type and works on it through a table of four functions made
 * for that type. The converting constructor builds the callable in the buffer, or in a FreeLists
 * block whose address the buffer then holds. From there on _operations alone tells what the buffer
 * contains, and null means empty. Copying duplicates the callable; moving hands it over and leaves
 * the source empty.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/base/FreeLists.h"

namespace engine {

// Only the Result(Args...) form is defined. InlineBytes must leave room for a pointer, which is
// what the buffer holds for a large callable.
template <typename Signature, std::size_t InlineBytes = 48>
class InlineFunction;

// A call-back that keeps a callable of up to InlineBytes inside itself (a lambda holding a few
// pointers, handles or a std::function), so that making one allocates nothing; larger callables go
// to the engine's free lists. Empty when made from nullptr or from an empty std::function.
template <typename Result, typename... Args, std::size_t InlineBytes>
class InlineFunction<Result(Args...), InlineBytes> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // The constraint keeps InlineFunction itself out: for a non-const lvalue this template would
    // match better than the copy constructor and wrap one call-back inside another.
    template <typename Callable,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, InlineFunction>>>
    InlineFunction(Callable&& callable) {
        using Stored = std::decay_t<Callable>;
        if (isEmpty<Stored>(callable)) {
            return;
        }
        if constexpr (fitsInline<Stored>()) {
            new (_buffer) Stored(std::forward<Callable>(callable));
            _operations = &inlineOperations<Stored>;
        } else {
            *reinterpret_cast<Stored**>(_buffer) =
                makeApart<Stored>(std::forward<Callable>(callable));
            _operations = &heapOperations<Stored>;
        }
    }
    // Setting the table before copying does no harm: if the copy throws, construction has not
    // finished and the destructor does not run.
    InlineFunction(const InlineFunction& other) : _operations(other._operations) {
        if (_operations != nullptr) {
            _operations->copy(other._buffer, _buffer);
        }
    }
    // Being noexcept lets std::vector move call-backs when it grows; a callable whose move throws
    // ends the program.
    InlineFunction(InlineFunction&& other) noexcept { takeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // On self-assignment, reset() would destroy the very callable about to be taken.
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            reset();
            if (other._operations != nullptr) {
                other._operations->copy(other._buffer, _buffer);
                // Set only after the copy has succeeded: this object already exists, so after a
                // throw its destructor must find it empty.
                _operations = other._operations;
            }
        }
        return *this;
    }
    ~InlineFunction() { reset(); }

    explicit operator bool() const { return _operations != nullptr; }
    // Needs a callable inside, so test with operator bool first. The const does not extend to the
    // callable: a mutable lambda may change its own state.
    Result operator()(Args... args) const {
        return _operations->invoke(_buffer, std::forward<Args>(args)...);
    }

  private:
    struct Operations {
        Result (*invoke)(const unsigned char* buffer, Args&&... args);
        void (*copy)(const unsigned char* from, unsigned char* to);
        // Moves the callable over and ends it at the old place.
        void (*relocate)(unsigned char* from, unsigned char* to);
        void (*destroy)(unsigned char* buffer);
    };

    template <typename Stored>
    static constexpr bool fitsInline() {
        // With the default 48 bytes, a lambda holding six 8-byte pointers fits and one holding
        // seven goes apart. An over-aligned callable also fails this test and is then rejected at
        // compile time by makeApart().
        return sizeof(Stored) <= InlineBytes && alignof(Stored) <= alignof(std::max_align_t);
    }
    template <typename T>
    struct IsStdFunction : std::false_type {};
    template <typename S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    template <typename Stored>
    static bool isEmpty(const Stored& callable) {
        if constexpr (IsStdFunction<Stored>::value || std::is_pointer_v<Stored>) {
            return callable == nullptr;
        } else {
            return false;
        }
    }

    template <typename Stored>
    static Stored& inlineObject(const unsigned char* buffer) {
        // The buffer is declared as bytes, so std::launder is needed to reach the object that
        // placement new put there.
        return *std::launder(reinterpret_cast<Stored*>(const_cast<unsigned char*>(buffer)));
    }
    template <typename Stored>
    static Stored& heapObject(const unsigned char* buffer) {
        return **reinterpret_cast<Stored* const*>(buffer);
    }
    // A callable too large to keep inside, in a free-list block (aligned as the heap aligns).
    template <typename Stored, typename From>
    static Stored* makeApart(From&& from) {
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        void* block = FreeLists::allocate(sizeof(Stored));
        try {
            return new (block) Stored(std::forward<From>(from));
        } catch (...) {
            // No one else knows the block yet, so it has to go back before the exception travels
            // on.
            FreeLists::release(block, sizeof(Stored));
            throw;
        }
    }
    template <typename Stored>
    static void destroyApart(Stored& object) {
        object.~Stored();
        // The size picks the free list, so it must equal the one passed to allocate().
        FreeLists::release(&object, sizeof(Stored));
    }

    // The table includes a copy for each stored type, so a move-only callable does not compile
    // even if it is never copied.
    template <typename Stored>
    static constexpr Operations inlineOperations = {
        [](const unsigned char* buffer, Args&&... args) -> Result {
            return inlineObject<Stored>(buffer)(std::forward<Args>(args)...);
        },
        [](const unsigned char* from, unsigned char* to) {
            new (to) Stored(inlineObject<Stored>(from));
        },
        [](unsigned char* from, unsigned char* to) {
            Stored& object = inlineObject<Stored>(from);
            new (to) Stored(std::move(object));
            // The moved-from object still has to be destroyed here, because takeFrom() marks the
            // source empty and its reset() will then skip it.
            object.~Stored();
        },
        [](unsigned char* buffer) { inlineObject<Stored>(buffer).~Stored(); }};

    // Moving passes on just the pointer, so the callable keeps its address; copying makes a second
    // block.
    template <typename Stored>
    static constexpr Operations heapOperations = {
        [](const unsigned char* buffer, Args&&... args) -> Result {
            return heapObject<Stored>(buffer)(std::forward<Args>(args)...);
        },
        [](const unsigned char* from, unsigned char* to) {
            *reinterpret_cast<Stored**>(to) = makeApart<Stored>(heapObject<Stored>(from));
        },
        [](unsigned char* from, unsigned char* to) {
            *reinterpret_cast<Stored**>(to) = *reinterpret_cast<Stored**>(from);
        },
        [](unsigned char* buffer) { destroyApart(heapObject<Stored>(buffer)); }};

    // Expects this object to be empty, as whatever the buffer held would be overwritten without
    // being destroyed.
    void takeFrom(InlineFunction& other) {
        if (other._operations != nullptr) {
            other._operations->relocate(other._buffer, _buffer);
            _operations = other._operations;
            other._operations = nullptr;
        }
    }

    void reset() {
        if (_operations != nullptr) {
            const Operations* operations = _operations;
            // Cleared first, so that a callable whose destructor reaches back to this object finds
            // it empty and is not destroyed twice.
            _operations = nullptr;
            operations->destroy(_buffer);
        }
    }

    // Left uninitialised while _operations is null. The alignment covers every type that
    // fitsInline() admits.
    alignas(std::max_align_t) unsigned char _buffer[InlineBytes];
    const Operations* _operations = nullptr;
};

}  // namespace engine

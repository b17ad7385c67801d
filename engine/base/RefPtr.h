#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owning handle: holds one reference to a RefCounted object for as long as it points at it.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : _object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : _object(other._object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : _object(other._object) { other._object = nullptr; }
    template <typename U>
    RefPtr(const RefPtr<U>& other) : _object(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            _object = other._object;
            other._object = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset(nullptr);
        return *this;
    }

    // Retains the new object before releasing the old one, so that resetting to the same object
    // or to an object the old one owns is safe.
    void reset(T* object = nullptr) {
        if (object != nullptr) {
            object->retain();
        }
        T* old = _object;
        _object = object;
        if (old != nullptr) {
            old->release();
        }
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }

  private:
    void retainObject() {
        if (_object != nullptr) {
            _object->retain();
        }
    }
    void releaseObject() {
        if (_object != nullptr) {
            T* old = _object;
            _object = nullptr;
            old->release();
        }
    }

    T* _object = nullptr;
};

}  // namespace engine

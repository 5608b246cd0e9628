// Reference counting as the game's design expects it: an object starts with
// one reference, `create()` functions hand it to the autorelease pool, the
// director drains the pool after every frame, and containers (children
// lists, the scene stack, RefPtr) hold a reference on what they keep.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Destroys the object when the last reference goes.
    void release();
    // Adds one pending release to the current pool; returns this for chaining.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return referenceCount_; }

    // Objects alive right now (every Ref subclass); tests use it to catch leaks.
    static std::size_t liveCount();

protected:
    Ref();

private:
    unsigned int referenceCount_ = 1;
};

// The pool of pending releases, drained by the director once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pending object; objects autoreleased while draining wait
    // for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Owning handle for holders outside the node tree. Game code keeps nodes alive
// through RefPtr, never through hand-written retain/release.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    explicit RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}  // NOLINT(google-explicit-constructor)
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        RefPtr copy(other);
        swap(copy);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr moved(std::move(other));
        swap(moved);
        return *this;
    }

    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

// The creation pattern: allocate, run init with the arguments, hand the object
// to the pool on success, delete it and return null on failure.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine

// Reference counting as the game's design expects it: an object starts with
// one reference, `create()` functions hand it to the autorelease pool, the
// director drains the pool after every frame, and containers (children
// lists, the scene stack, RefPtr) hold a reference on what they keep.
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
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

// The creation pattern: allocate, initialise, hand the object to the pool on
// success, delete it and return null on failure. createAutoreleased runs the
// class's init with the arguments; createAutoreleasedWith runs what it is
// given first (a member such as &Sprite::initWithFile, or a function of the
// new object) with the rest.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args);
template <typename T, typename Init, typename... Args>
T* createAutoreleasedWith(Init init, Args&&... args);

// Allocates for the creation helpers alone. A class whose constructor is not
// public, so that create() is the only way to make one, befriends it.
class Creation {
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    template <typename T, typename Init, typename... Args>
    friend T* createAutoreleasedWith(Init init, Args&&... args);

    template <typename T>
    static T* allocate() {
        return new T();
    }

    template <typename T>
    static T* autoreleasedIfInitialised(T* object, bool initialised) {
        if (initialised) {
            object->autorelease();
            return object;
        }
        delete object;
        return nullptr;
    }
};

template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = Creation::allocate<T>();
    return Creation::autoreleasedIfInitialised(object, object->init(std::forward<Args>(args)...));
}

template <typename T, typename Init, typename... Args>
T* createAutoreleasedWith(Init init, Args&&... args) {
    T* object = Creation::allocate<T>();
    return Creation::autoreleasedIfInitialised(object, std::invoke(init, *object, std::forward<Args>(args)...));
}

}  // namespace engine

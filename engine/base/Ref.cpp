/*
 * Counts references per object and live objects overall, and keeps the single pool of pending
 * releases. autorelease queues one release, and clear gives each queued entry exactly one release,
 * so an object queued twice is released twice.
 */
#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

namespace {
std::size_t liveRefs = 0;
}

Ref::Ref() { ++liveRefs; }

Ref::~Ref() { --liveRefs; }

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain() on an object that is being destroyed");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release() called more often than retain()");
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

std::size_t Ref::liveCount() { return liveRefs; }

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    // Swapping first empties the pool before any release, so objects autoreleased by destructors
    // during this drain go into the fresh list.
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine

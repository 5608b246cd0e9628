/*
 * Checks reference counting through a probe that sets a caller's flag in its destructor: an
 * autoreleased object lives until the autorelease pool is cleared, and RefPtr holders keep it
 * alive across a clear.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

using engine::AutoreleasePool;
using engine::Ref;
using engine::RefPtr;

class Probe : public Ref {
public:
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    EXPECT_FALSE(destroyed);
    AutoreleasePool::getInstance().clear();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, RefPtrKeepsAnAutoreleasedObjectAliveAcrossDrains) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    {
        RefPtr<Probe> holder(probe);
        AutoreleasePool::getInstance().clear();
        EXPECT_FALSE(destroyed);
        RefPtr<Probe> copy = holder;
        // The copy is now the only holder, so the probe lives until the copy leaves scope at the
        // closing brace.
        holder.reset();
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace

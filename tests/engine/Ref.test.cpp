#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/Ref.h"

using namespace ge;
using ge_test::EngineTest;

namespace {

/// Counts live instances so tests can see frees (and would crash under ASan on a double
/// free).
class Counted : public Node {
  public:
    GE_CREATE(Counted)
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

class Refuses : public Node {
  public:
    GE_CREATE(Refuses)
    bool init() override { return false; }
};

}  // namespace

TEST_F(EngineTest, AutoreleasedObjectLivesUntilTheFrameEnds) {
    Counted::alive = 0;
    Counted* loose = Counted::create();
    Counted* kept = Counted::create();
    scene->addChild(kept);
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    EXPECT_EQ(Counted::alive, 2);
    frames(1);
    EXPECT_EQ(Counted::alive, 1);  // the loose one went with the pool
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->removeFromParent();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(EngineTest, TreeFreesChildrenOnceAndDrainQueuesLateAutoreleases) {
    Counted::alive = 0;
    Counted* parent = Counted::create();
    parent->retain();
    for (int i = 0; i < 3; ++i) parent->addChild(Counted::create());
    frames(1);
    EXPECT_EQ(Counted::alive, 4);
    parent->autorelease();  // the pool now owes the last release
    EXPECT_EQ(Counted::alive, 4);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(EngineTest, CreateYieldsNullWhenInitFails) {
    size_t before = AutoreleasePool::getInstance().size();
    EXPECT_EQ(Refuses::create(), nullptr);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), before);
}

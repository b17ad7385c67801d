/*
 * Follows object lifetimes through the counting tools: the autorelease pool, RefVector, RefPtr and
 * the ResetRegistry. A new object starts with one reference that belongs to its creator; the pool
 * takes that one over, while containers and pointers add their own. Destructors count into an int
 * of the test, so each check can tell a missing destruction from a double one. The registry tests
 * record the order in which the reset functions run.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/ResetRegistry.h"

namespace {

using engine::AutoreleasePool;
using engine::RefCounted;
using engine::RefPtr;
using engine::RefVector;

// Counts its own destruction. The counter is not owned and has to outlive the object.
class Tracked : public RefCounted {
  public:
    explicit Tracked(int* destroyed) : _destroyed(destroyed) {}
    ~Tracked() override { ++*_destroyed; }

  private:
    int* _destroyed;
};

class PoolTest : public ::testing::Test {
  protected:
    // Drains whatever a test left in the process-wide pool, so that nothing carries over to the
    // next test.
    void TearDown() override { engine::ResetRegistry::resetAll(); }
};

TEST_F(PoolTest, AutoreleasedObjectNobodyRetainedDiesOnceWhenDrained) {
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    object->autorelease();
    EXPECT_EQ(destroyed, 0);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(destroyed, 1);
    // The pool must have forgotten the object by now; a second release here would touch freed
    // memory.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(PoolTest, RetainedObjectSurvivesTheDrainAndDiesAtItsLastRelease) {
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    object->autorelease();
    // Two references now: the drain gives back the creator's and leaves this one.
    object->retain();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

// An object that autoreleases another from its destructor: the drain must reach it too.
class Chained : public RefCounted {
  public:
    Chained(int* destroyed, bool spawn) : _destroyed(destroyed), _spawn(spawn) {}
    ~Chained() override {
        ++*_destroyed;
        if (_spawn) {
            (new Chained(_destroyed, false))->autorelease();
        }
    }

  private:
    int* _destroyed;
    bool _spawn;
};

TEST_F(PoolTest, ObjectsAutoreleasedDuringTheDrainAreDrainedToo) {
    int destroyed = 0;
    (new Chained(&destroyed, true))->autorelease();
    AutoreleasePool::getInstance()->clear();
    // One for the object put in the pool and one for the object its destructor added while the
    // pool was being cleared.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
}

TEST_F(PoolTest, ResetDrainsThePool) {
    int destroyed = 0;
    (new Tracked(&destroyed))->autorelease();
    engine::ResetRegistry::resetAll();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefVectorTest, HoldsOneReferencePerEntryAndErasesTheFirstMatch) {
    int destroyed = 0;
    auto* a = new Tracked(&destroyed);
    auto* b = new Tracked(&destroyed);
    {
        RefVector<Tracked> list;
        list.pushBack(a);
        list.pushBack(b);
        list.pushBack(a);
        // One reference is the creator's and two are the list's, since the same object may be
        // entered twice.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_TRUE(list.eraseObject(a));
        EXPECT_EQ(a->getReferenceCount(), 2u);
        ASSERT_EQ(list.size(), 2u);
        // Only the first entry of a went, so [a, b, a] became [b, a].
        EXPECT_EQ(list.at(0), b);
        EXPECT_EQ(list.at(1), a);
        EXPECT_EQ(list.getIndex(a), 1);

        RefVector<Tracked> copy(list);
        // The creator, the list and the copy hold one each; clearing the copy gives back only its
        // own.
        EXPECT_EQ(b->getReferenceCount(), 3u);
        copy.clear();
        EXPECT_EQ(b->getReferenceCount(), 2u);
        EXPECT_FALSE(copy.eraseObject(b));
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 2);
}

// An entry whose destructor erases another entry from the same list while it is being cleared.
class ListMember : public RefCounted {
  public:
    ListMember(RefVector<ListMember>* list, ListMember* victim) : _list(list), _victim(victim) {}
    ~ListMember() override {
        if (_victim != nullptr) {
            _list->eraseObject(_victim);
        }
    }

  private:
    // Neither pointer is retained. The victim is only used as a key to look up in the list, so it
    // adds no reference that would keep it alive.
    RefVector<ListMember>* _list;
    ListMember* _victim;
};

TEST(RefVectorTest, ClearIsSafeWhenAReleaseTouchesTheList) {
    RefVector<ListMember> list;
    auto* second = new ListMember(&list, nullptr);
    auto* first = new ListMember(&list, second);
    list.pushBack(first);
    list.pushBack(second);
    // With the creator's references gone, the list holds the only ones, so clearing it destroys
    // the entries. Destroying first then erases second from the list that is being cleared.
    first->release();
    second->release();
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(RefPtrTest, RetainsWhileHeldAndSurvivesSelfAssignment) {
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    {
        RefPtr<Tracked> first(object);
        // Hands the object over to first, which now holds the only reference.
        object->release();
        EXPECT_EQ(object->getReferenceCount(), 1u);
        RefPtr<Tracked> second = first;
        EXPECT_EQ(object->getReferenceCount(), 2u);
        // Assigning the pointer it already holds must leave the count at 2.
        second = second.get();
        EXPECT_EQ(object->getReferenceCount(), 2u);
        second = nullptr;
        EXPECT_EQ(object->getReferenceCount(), 1u);
        // Moving passes the reference on without changing the count, so the object lives until
        // moved leaves the scope.
        RefPtr<Tracked> moved = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(ResetRegistryTest, RunsNewestFirstAndResetsWhatAResetRevives) {
    std::vector<int> order;
    engine::ResetRegistry::add([&] { order.push_back(1); });
    engine::ResetRegistry::add([&] {
        order.push_back(2);
        // Registered while a reset is running, this still runs in the same resetAll, after the
        // older functions.
        engine::ResetRegistry::add([&] { order.push_back(3); });
    });
    engine::ResetRegistry::resetAll();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    order.clear();
    engine::ResetRegistry::resetAll();
    // Functions added with add run once and are then dropped. These capture locals by reference,
    // so they must be used up before the test ends.
    EXPECT_TRUE(order.empty());
}

TEST(ResetRegistryTest, AddsOnceForAnOwnerUntilTheNextReset) {
    int cache = 0;
    int resets = 0;
    // The address of cache identifies the owner; the second call for the same owner is ignored.
    engine::ResetRegistry::addOnce(&cache, [&] { ++resets; });
    engine::ResetRegistry::addOnce(&cache, [&] { ++resets; });
    engine::ResetRegistry::resetAll();
    EXPECT_EQ(resets, 1);
    // Filled again while it is reset: the cache registers afresh and goes in the next round.
    engine::ResetRegistry::addOnce(&cache, [&] {
        ++resets;
        engine::ResetRegistry::addOnce(&cache, [&] { ++resets; });
    });
    engine::ResetRegistry::resetAll();
    // The count was 1 before. The outer function makes it 2, and the one it registers from inside
    // the reset makes it 3.
    EXPECT_EQ(resets, 3);
}

TEST(ResetRegistryTest, RunsALastingFunctionFirstInEveryReset) {
    // A lasting function stays for the process: added once, holding nothing of this test's.
    static std::vector<int> order;
    // The static initialiser runs once per process, so repeating the test does not register the
    // function a second time.
    static const bool added = [] {
        engine::ResetRegistry::addLasting([] { order.push_back(2); });
        return true;
    }();
    ASSERT_TRUE(added);
    // Other resets in the same process also append to this list, so it has to start empty here.
    order.clear();
    engine::ResetRegistry::add([] { order.push_back(1); });
    engine::ResetRegistry::resetAll();
    engine::ResetRegistry::resetAll();
    // The first reset runs the lasting function and then the ordinary one; the second has only the
    // lasting one left.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2}));
}

}  // namespace

// Erasing from the front half moves the entries before it, from the back half those after it;
// either way the list must read like a plain vector that had the same entries erased.
TEST(RefVectorTest, ErasingAnywhereKeepsTheOrderOfTheRest) {
    int destroyed = 0;
    std::vector<Tracked*> objects;
    RefVector<Tracked> list;
    std::vector<Tracked*> model;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(new Tracked(&destroyed));
        list.pushBack(objects.back());
        model.push_back(objects.back());
    }
    // The indices hit both halves: 30 comes when 37 entries are left, 5 when 36 are left. The run
    // of zeros then keeps taking entries from the front.
    const std::size_t erasures[] = {0, 0, 1, 30, 5, 0, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    for (std::size_t index : erasures) {
        list.erase(index);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
        if (index == 5) {
            // The first two erasures removed objects 0 and 1. They come back here, one near the
            // front and one at the end, to mix insertions with the room that erasing left. Both
            // are still alive because the test keeps its own reference to each object.
            list.insert(2, objects[0]);
            model.insert(model.begin() + 2, objects[0]);
            list.pushBack(objects[1]);
            model.push_back(objects[1]);
        }
        ASSERT_EQ(std::vector<Tracked*>(list.begin(), list.end()), model);
    }
    RefVector<Tracked> copy(list);
    EXPECT_EQ(std::vector<Tracked*>(copy.begin(), copy.end()), model);
    copy.clear();
    list.clear();
    for (Tracked* object : objects) {
        // With both lists cleared only the creator's reference may remain, whether the object was
        // erased, put back or copied.
        EXPECT_EQ(object->getReferenceCount(), 1u);
        object->release();
    }
    EXPECT_EQ(destroyed, 40);
}

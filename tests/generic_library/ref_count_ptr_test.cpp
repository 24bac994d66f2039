/*
 * Exercises the shared-ownership pointer by watching two numbers: how many tracked objects are
 * alive and what use_count() reports. The tests copy, move, assign, reset and convert holders,
 * then check that an object dies when its last holder lets go and not before. The fixture zeroes
 * the shared instance counter before each test and requires it to be zero again afterwards, so a
 * leak fails the test that caused it. The array test holds plain characters, so it relies on
 * use_count() and the contents instead.
 */
#include "ref_count_ptr.h"

#include <gtest/gtest.h>

#include <set>

// Counts live instances so that every test can check that each object was
// deleted exactly once (AddressSanitizer catches the double deletes).
struct Tracked_Base {
    static int live;
    Tracked_Base() { ++live; }
    // Must be virtual, because one test lets a holder of const Tracked_Base delete a Tracked
    // object.
    virtual ~Tracked_Base() { --live; }
};
int Tracked_Base::live = 0;

struct Tracked : Tracked_Base {
    explicit Tracked(int v = 0) : value(v) {}
    int value;
    // Lets one object own another, so a test can assign from a holder that lives inside the object
    // being released.
    ref_count_ptr<Tracked> next;
};

class Ref_Count_Ptr_Test : public ::testing::Test {
protected:
    void SetUp() override { Tracked_Base::live = 0; }
    // Runs after the locals of the test body are destroyed, so holders still in scope at the end
    // of a test have already released their objects.
    void TearDown() override { EXPECT_EQ(Tracked_Base::live, 0); }
};

TEST_F(Ref_Count_Ptr_Test, SoleOwnerDeletesWithoutCounter) {
    {
        ref_count_ptr<Tracked> p(new Tracked(7));
        EXPECT_EQ(Tracked_Base::live, 1);
        EXPECT_EQ(p.use_count(), 1);
        EXPECT_EQ(p->value, 7);
        EXPECT_EQ((*p).value, 7);
    }
    EXPECT_EQ(Tracked_Base::live, 0);
}

TEST_F(Ref_Count_Ptr_Test, CopiesShareOneCounterAndLastHolderDeletes) {
    for (bool first_goes_first : {true, false}) {
        // The holders themselves are on the heap so that the loop can destroy them in either
        // order; the result must not depend on whether the original or its copy goes first.
        auto* a = new ref_count_ptr<Tracked>(new Tracked);
        const ref_count_ptr<Tracked>* const_a = a;
        auto* b =
            new ref_count_ptr<Tracked>(*const_a); // copying a const holder creates the counter
        EXPECT_EQ(a->use_count(), 2);
        EXPECT_EQ(b->get(), a->get());
        ref_count_ptr<Tracked> c = *b;
        EXPECT_EQ(a->use_count(), 3);
        delete (first_goes_first ? a : b);
        EXPECT_EQ(c.use_count(), 2);
        delete (first_goes_first ? b : a);
        EXPECT_EQ(c.use_count(), 1);
        EXPECT_EQ(Tracked_Base::live, 1);
        c = ref_count_ptr<Tracked>();
        EXPECT_EQ(Tracked_Base::live, 0);
    }
}

TEST_F(Ref_Count_Ptr_Test, AssigningTheHeldObjectChangesNothing) {
    ref_count_ptr<Tracked> p(new Tracked);
    ref_count_ptr<Tracked>& alias = p;
    p = alias; // self-assignment of a holder without a counter
    EXPECT_EQ(p.use_count(), 1);
    // A self-move must not empty the holder, although a move from a different holder of another
    // object does.
    p = std::move(alias);
    ASSERT_TRUE(p);
    EXPECT_EQ(p.use_count(), 1);

    ref_count_ptr<Tracked> q = p;
    p = q;
    q = p;
    EXPECT_EQ(p.use_count(), 2);
    // Resetting to the pointer already held must be a no-op; releasing and adopting it again would
    // break the count shared with q.
    p.reset(p.get());
    EXPECT_EQ(p.use_count(), 2);
    EXPECT_EQ(Tracked_Base::live, 1);
}

TEST_F(Ref_Count_Ptr_Test, AssignmentReleasesThePreviousObject) {
    ref_count_ptr<Tracked> p(new Tracked(1));
    ref_count_ptr<Tracked> q(new Tracked(2));
    ref_count_ptr<Tracked> keep = p;
    p = q;
    EXPECT_EQ(Tracked_Base::live, 2);
    EXPECT_EQ(keep.use_count(), 1);
    EXPECT_EQ(p->value, 2);
    // keep was the last holder of object 1, so this assignment deletes it and leaves p, q and keep
    // on object 2.
    keep = q;
    EXPECT_EQ(Tracked_Base::live, 1);
    EXPECT_EQ(q.use_count(), 3);
    p.reset(new Tracked(3));
    EXPECT_EQ(q.use_count(), 2);
    EXPECT_EQ(Tracked_Base::live, 2);
}

TEST_F(Ref_Count_Ptr_Test, AssigningAnObjectOwnedByTheReleasedOne) {
    // The only holder of the second node lives inside the first node: the
    // assignment must take the second node before the first one dies.
    ref_count_ptr<Tracked> head(new Tracked(1));
    head->next = ref_count_ptr<Tracked>(new Tracked(2));
    head = head->next;
    EXPECT_EQ(head->value, 2);
    EXPECT_EQ(Tracked_Base::live, 1);

    head->next = ref_count_ptr<Tracked>(new Tracked(3));
    // copy keeps node 2 alive while head moves on to node 3. After that copy is the sole holder of
    // node 2, so the next assignment deletes the node whose member it reads from.
    ref_count_ptr<Tracked> copy = head;
    head = head->next;
    copy = copy->next; // drops node 2 while reading node 2's member
    EXPECT_EQ(copy->value, 3);
    EXPECT_EQ(Tracked_Base::live, 1);
}

TEST_F(Ref_Count_Ptr_Test, ConvertsToConstBaseAndDeletesThroughIt) {
    ref_count_ptr<const Tracked_Base> base;
    {
        ref_count_ptr<Tracked> derived(new Tracked);
        base = derived;
        EXPECT_EQ(base.use_count(), 2);
        EXPECT_TRUE(base == derived);
    }
    EXPECT_EQ(base.use_count(), 1);
    // The count is 1 because the converted temporary no longer holds the object.
    ref_count_ptr<const Tracked_Base> moved(ref_count_ptr<Tracked>(new Tracked));
    EXPECT_EQ(moved.use_count(), 1);
    EXPECT_EQ(Tracked_Base::live, 2);
}

TEST_F(Ref_Count_Ptr_Test, EmptyPointersNeverCount) {
    ref_count_ptr<Tracked> empty;
    ref_count_ptr<Tracked> copy = empty;
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.use_count(), 0);
    ref_count_ptr<Tracked> p(new Tracked);
    p = empty;
    EXPECT_FALSE(p);
    EXPECT_EQ(Tracked_Base::live, 0);
    p.reset(new Tracked);
    p.reset();
    EXPECT_EQ(Tracked_Base::live, 0);
}

TEST_F(Ref_Count_Ptr_Test, MoveLeavesSourceEmpty) {
    ref_count_ptr<Tracked> a(new Tracked);
    ref_count_ptr<Tracked> b = a;
    ref_count_ptr<Tracked> c(std::move(b));
    EXPECT_FALSE(b);
    EXPECT_EQ(a.use_count(), 2);
    // Source and target hold the same object, so c keeps its share and the count stays 2. In the
    // later move the objects differ: a drops its old one, takes the new one and leaves c empty.
    a = std::move(c);
    EXPECT_EQ(a.use_count(), 2); // same object: nothing changed
    c = ref_count_ptr<Tracked>(new Tracked);
    a = std::move(c);
    EXPECT_FALSE(c);
    EXPECT_EQ(Tracked_Base::live, 1);
}

TEST_F(Ref_Count_Ptr_Test, ArraysAreDeletedAsArrays) {
    ref_count_ptr<char[]> buf(new char[16]());
    buf[3] = 'x';
    ref_count_ptr<const char[]> view = buf;
    EXPECT_EQ(view[3], 'x');
    EXPECT_EQ(buf.use_count(), 2);
    // view still holds the old 16-character array, now as its only owner.
    buf.reset(new char[4]);
    EXPECT_EQ(view.use_count(), 1);
}

TEST_F(Ref_Count_Ptr_Test, OrderedSetKeepsDistinctObjects) {
    std::set<ref_count_ptr<Tracked>> set;
    ref_count_ptr<Tracked> a(new Tracked);
    ref_count_ptr<Tracked> b(new Tracked);
    set.insert(a);
    set.insert(b);
    // Ordering follows the held object, so this repeat is rejected and the set keeps one copy of
    // a; with a itself that makes a count of 2.
    set.insert(a);
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(a.use_count(), 2);
    set.clear();
    EXPECT_EQ(a.use_count(), 1);
}

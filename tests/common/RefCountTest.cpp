/*
 * Tests intrusive reference counting. CRefCountObject keeps the count and deletes itself when
 * Release takes the last reference. RefPtr adds and drops references as it is copied, assigned,
 * released and destroyed. Counted reports each deletion through a caller's integer, and CountOf
 * reads a count without changing it.
 */
#include "Common/core/RefCountObject.h"
#include "Common/core/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destructions, so a test sees exactly when the last release
// deleted it.
class Counted : public Osk::CRefCountObject {
public:
    explicit Counted(int* deletions) : deletions_(deletions) {}
    ~Counted() override { ++*deletions_; }

private:
    // Not owned; every test keeps the counter in scope longer than the object that writes to it.
    int* deletions_;
};

// The count of `object`, read by the only public operation that reports it
// (and put back afterwards).
int32_t CountOf(Osk::CRefCountObject& object)
{
    object.AddRef();
    return object.DecRef();
}

TEST(RefCountObjectTest, LastReleaseDeletesNotBefore)
{
    int deletions = 0;
    Counted* object = new Counted(&deletions);
    object->AddRef();
    object->AddRef();
    object->Release();
    EXPECT_EQ(deletions, 0);
    object->Release();
    EXPECT_EQ(deletions, 1);
}

// A new object starts at 0, so the first Release takes it to -1 without deleting it. Deletion
// happens only when Release goes from 1 to 0, as the test above shows.
TEST(RefCountObjectTest, ReleaseBelowOneOnlyDecrements)
{
    int deletions = 0;
    Counted object(&deletions);  // on the stack: a delete here would be caught by the sanitizer
    object.Release();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(CountOf(object), -1);
    object.AddRef();
    object.AddRef();
    EXPECT_EQ(object.DecRef(), 0);  // DecRef never deletes, even on reaching 0
    EXPECT_EQ(deletions, 0);
}

// Copy construction starts the copy at 0, and assignment leaves the target's own count of 2.
// References held on the source are never carried over.
TEST(RefCountObjectTest, CopiesAndAssignmentsKeepTheirOwnCounts)
{
    int deletions = 0;
    Counted original(&deletions);
    for (int i = 0; i < 3; ++i) {
        original.AddRef();
    }
    Counted copy(original);
    EXPECT_EQ(CountOf(copy), 0);
    EXPECT_EQ(CountOf(original), 3);

    Counted source(&deletions);
    Counted target(&deletions);
    for (int i = 0; i < 5; ++i) {
        source.AddRef();
    }
    target.AddRef();
    target.AddRef();
    target = source;
    EXPECT_EQ(CountOf(target), 2);
    EXPECT_EQ(CountOf(source), 5);
}

TEST(RefPtrTest, LastReferenceReleaseDeletesTheObject)
{
    int deletions = 0;
    {
        // Taking a new object gives it its first reference, so the count is 1.
        RefPtr<Counted> first(new Counted(&deletions));
        EXPECT_EQ(CountOf(*first), 1);
        {
            RefPtr<Counted> second(first);
            RefPtr<Counted> third;
            third = second;
            EXPECT_EQ(third.Get(), first.Get());
            EXPECT_EQ(CountOf(*first), 3);
        }
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(CountOf(*first), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(RefPtrTest, AssignmentReleasesTheOldObjectAndKeepsTheNew)
{
    int oldDeletions = 0;
    int newDeletions = 0;
    RefPtr<Counted> holder(new Counted(&oldDeletions));
    {
        RefPtr<Counted> other(new Counted(&newDeletions));
        // Dropping the holder's old reference takes that object to 0 and deletes it at once, while
        // the new object gains a second reference.
        holder = other;
        EXPECT_EQ(oldDeletions, 1);
    }
    EXPECT_EQ(newDeletions, 0);
    holder = RefPtr<Counted>();
    EXPECT_EQ(newDeletions, 1);
    EXPECT_EQ(holder.Get(), nullptr);
}

TEST(RefPtrTest, SelfAssignmentKeepsTheObject)
{
    int deletions = 0;
    RefPtr<Counted> only(new Counted(&deletions));
    RefPtr<Counted>& alias = only;
    // Assigning the pointer to itself leaves the count at 1, rather than releasing the object and
    // losing it.
    only = alias;
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(CountOf(*only), 1);
}

TEST(RefPtrTest, ExplicitReleaseLeavesNullAndIsNotRepeated)
{
    int deletions = 0;
    RefPtr<Counted> first(new Counted(&deletions));
    RefPtr<Counted> second(first);
    second.Release();
    EXPECT_EQ(second.Get(), nullptr);
    // A second Release on a null RefPtr does nothing, so first still holds the one remaining
    // reference.
    second.Release();
    EXPECT_EQ(CountOf(*first), 1);
    first.Release();
    EXPECT_EQ(deletions, 1);
}  // both destructors run on null pointers: no second release

TEST(RefPtrTest, NullReferencesCopyAndAssign)
{
    RefPtr<Counted> empty;
    RefPtr<Counted> copy(empty);
    RefPtr<Counted> fromNull(nullptr);
    copy = fromNull;
    EXPECT_EQ(copy.Get(), nullptr);
}

}  // namespace

/*
 * Checks Delegate binding an object pointer to a member function. Calls must reach the bound
 * object, and multiple inheritance must land on the right base part. Equality compares both object
 * and member, an empty delegate calls nothing and returns a default, and copies keep the target.
 * Counter's running total shows which member ran on which object.
 */
#include "Common/events/Delegate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both members return the new total, so each result also reflects the calls before it.
class Counter {
public:
    int Add(int amount)
    {
        total += amount;
        return total;
    }
    int Subtract(int amount)
    {
        total -= amount;
        return total;
    }
    int total = 0;
};

// Its vtable pointer and three longs give the first base a size, which pushes the Named part away
// from Widget's start.
class Padding {
public:
    virtual ~Padding() = default;
    long filler[3] = {};
};

class Named {
public:
    virtual ~Named() = default;
    // The result names the class whose override ran and the name field that was read.
    virtual std::string Describe(const std::string& prefix) { return prefix + "named " + name; }
    std::string name = "base";
};

// Named is the second base, so its part lies at an offset inside the object.
class Widget : public Padding, public Named {
public:
    std::string Describe(const std::string& prefix) override { return prefix + "widget " + name; }
};

TEST(DelegateTest, InvokeCallsTheMemberOnTheObjectAndReturnsItsResult)
{
    Counter counter;
    const auto add = Delegate<int(int)>::Bind(&counter, &Counter::Add);
    EXPECT_EQ(add.Invoke(4), 4);
    // 0 + 4 = 4, then 4 + 3 = 7, so both calls changed the same counter.
    EXPECT_EQ(add.Invoke(3), 7);
    EXPECT_EQ(counter.total, 7);
}

TEST(DelegateTest, BindingThroughADerivedPointerReachesTheRightBasePart)
{
    Widget widget;
    widget.name = "w1";
    // Bound to the base's member through the derived object: the call reaches
    // the Named part (its field) and the override.
    const auto describe = Delegate<std::string(const std::string&)>::Bind(&widget, &Named::Describe);
    EXPECT_EQ(describe.Invoke("a "), "a widget w1");

    Named plain;
    const auto describePlain = Delegate<std::string(const std::string&)>::Bind(&plain, &Named::Describe);
    EXPECT_EQ(describePlain.Invoke(""), "named base");
}

TEST(DelegateTest, EqualWhenObjectAndMemberAreEqual)
{
    Counter first;
    Counter second;
    using IntDelegate = Delegate<int(int)>;
    struct Case {
        const char* name;
        IntDelegate left;
        IntDelegate right;
        bool equal;
    };
    const Case cases[] = {
        {"sameObjectSameMember", IntDelegate::Bind(&first, &Counter::Add), IntDelegate::Bind(&first, &Counter::Add),
         true},
        {"otherObject", IntDelegate::Bind(&first, &Counter::Add), IntDelegate::Bind(&second, &Counter::Add), false},
        {"otherMember", IntDelegate::Bind(&first, &Counter::Add), IntDelegate::Bind(&first, &Counter::Subtract), false},
        {"bothEmpty", IntDelegate(), IntDelegate(), true},
        {"emptyAndBound", IntDelegate(), IntDelegate::Bind(&first, &Counter::Add), false},
    };
    // Each pair is compared both ways, so == must also be symmetric.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.right == c.left, c.equal);
    }
}

TEST(DelegateTest, VirtualMemberBoundThroughBaseOrOverrideIsEqual)
{
    Widget widget;
    using DescribeDelegate = Delegate<std::string(const std::string&)>;
    Named* asNamed = &widget;
    // asNamed already points at the Named part; binding &widget compares equal only if it is
    // adjusted to that same address.
    EXPECT_TRUE(DescribeDelegate::Bind(asNamed, &Named::Describe) == DescribeDelegate::Bind(&widget, &Named::Describe));
}

TEST(DelegateTest, EmptyDelegateCallsNothing)
{
    const Delegate<int(int)> empty;
    EXPECT_TRUE(empty.IsEmpty());
    // Invoke on an empty delegate returns 0 for the int result.
    EXPECT_EQ(empty.Invoke(5), 0);

    Counter* none = nullptr;
    // A null object binds to an empty delegate, which equals a default-constructed one.
    const auto boundToNull = Delegate<int(int)>::Bind(none, &Counter::Add);
    EXPECT_TRUE(boundToNull.IsEmpty());
    EXPECT_EQ(boundToNull.Invoke(5), 0);
    EXPECT_TRUE(boundToNull == empty);
}

TEST(DelegateTest, CopiesCallTheSameTarget)
{
    Counter counter;
    Delegate<int(int)> copy;
    {
        const auto original = Delegate<int(int)>::Bind(&counter, &Counter::Add);
        copy = original;
        EXPECT_TRUE(copy == original);
    }
    // The original is gone by here, yet the copy still reaches counter: 0 + 2 = 2.
    EXPECT_FALSE(copy.IsEmpty());
    EXPECT_EQ(copy.Invoke(2), 2);
}

}  // namespace

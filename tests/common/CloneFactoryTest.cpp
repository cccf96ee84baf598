/*
 * Checks CCloneFactory, which maps case-sensitive names to functions that each return a new
 * ICloneAble, and stamps the requested name onto every object it creates. A local State type
 * records which function made it, and its Clone copies the whole object, class name included.
 * Registering a name a second time needs the overwrite flag, and a null function is refused.
 * Instance returns the same object on every call.
 */
#include "Common/core/CloneFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class State : public ICloneAble {
public:
    explicit State(int stateKind) : kind(stateKind) {}
    // The copy constructor carries the class name along, which is why a clone of a factory-made
    // object still reports its name.
    ICloneAble* Clone() const override { return new State(*this); }
    int kind;
};

ICloneAble* MakeMenu() { return new State(1); }

ICloneAble* MakeOptions() { return new State(2); }

ICloneAble* MakeNothing() { return nullptr; }

// Copies a prototype made under another name, so the object it returns
// already carries a class name.
ICloneAble* CloneOfPrototype()
{
    // This is filled on the first call only, from the shared factory, so Test.Prototype must
    // already be registered when GSMenu is first created.
    static std::unique_ptr<ICloneAble> prototype(CCloneFactory::Instance().Create("Test.Prototype"));
    return prototype->Clone();
}

int KindOf(ICloneAble* object)
{
    // Takes ownership so that the object is deleted. A null pointer reports kind 0.
    const std::unique_ptr<ICloneAble> owned(object);
    return owned == nullptr ? 0 : static_cast<State*>(owned.get())->kind;
}

TEST(CloneFactoryTest, CreatesByRegisteredNameAndSetsTheClassName)
{
    CCloneFactory factory;
    ASSERT_TRUE(factory.Register("GSMenu", MakeMenu, false));
    const std::unique_ptr<ICloneAble> made(factory.Create("GSMenu"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "GSMenu");
    EXPECT_EQ(static_cast<State*>(made.get())->kind, 1);

    const std::unique_ptr<ICloneAble> copy(made->Clone());
    EXPECT_EQ(copy->ClassName(), "GSMenu");

    EXPECT_EQ(factory.Create("gsmenu"), nullptr);  // names are case-sensitive
    EXPECT_EQ(factory.Create("GSUnknown"), nullptr);
}

TEST(CloneFactoryTest, SecondRegistrationNeedsOverwrite)
{
    CCloneFactory factory;
    EXPECT_TRUE(factory.Register("GSMenu", MakeMenu, false));
    // Without overwrite, the existing function stays in place, as the kind 1 below shows.
    EXPECT_FALSE(factory.Register("GSMenu", MakeOptions, false));
    EXPECT_EQ(KindOf(factory.Create("GSMenu")), 1);
    EXPECT_TRUE(factory.Register("GSMenu", MakeOptions, true));
    EXPECT_EQ(KindOf(factory.Create("GSMenu")), 2);
    EXPECT_TRUE(factory.Register("GSOptions", MakeOptions, true));  // overwrite of a new name: plain registration
}

TEST(CloneFactoryTest, NameAskedForReplacesTheNameTheObjectCameWith)
{
    CCloneFactory& factory = CCloneFactory::Instance();
    EXPECT_EQ(&factory, &CCloneFactory::Instance());
    // With overwrite set, registration succeeds whether or not the shared factory already knows
    // the name, so the results go unchecked.
    factory.Register("Test.Prototype", MakeMenu, true);
    factory.Register("GSMenu", CloneOfPrototype, true);
    const std::unique_ptr<ICloneAble> made(factory.Create("GSMenu"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "GSMenu");
}

TEST(CloneFactoryTest, NullFunctionsAreRefusedOrMakeNothing)
{
    CCloneFactory factory;
    // This is refused even with overwrite set, so the name stays unknown.
    EXPECT_FALSE(factory.Register("GSNone", nullptr, true));
    EXPECT_EQ(factory.Create("GSNone"), nullptr);
    EXPECT_TRUE(factory.Register("GSEmpty", MakeNothing, false));
    EXPECT_EQ(factory.Create("GSEmpty"), nullptr);
}

TEST(CloneAbleTest, DefaultObjectHasNoClassName)
{
    const State state(3);
    EXPECT_EQ(state.ClassName(), "");
}

}  // namespace

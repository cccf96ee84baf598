/*
 * Drives GUIGameStateManager, a stack of GUIGameState objects, with RecordingState, which appends
 * "<label>.<hook>" to g_calls for each hook it receives and for its own deletion, and can pop
 * itself from Init or Update. States are created by name through CCloneFactory, where SetUp
 * registers three names. Stack notices reach StateHandlerLog delegates directly, while state news
 * goes through the global EventQueue and reaches StateNewsListener only when ProcessQueue runs.
 * The tests cover push, change and pop requests by name or by address, the background and blocking
 * flags, states and handlers leaving while the stack is calling them, and the stack's destructor;
 * the last two tests check StateRequest parsing on its own.
 */
#include "framework/states/GUIGameState.h"
#include "framework/states/GUIGameStateManager.h"
#include "framework/states/StateRequest.h"

#include "Common/core/CloneFactory.h"
#include "Common/services/EventQueue.h"
#include "Common/services/IGlobalEventListener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Display ignores the renderer, so an empty type is enough.
class TestRenderer {};

using Stack = GUIGameStateManager<TestRenderer>;
using StateBase = GUIGameState<TestRenderer>;

// Every hook call of every recording state, as "<label>.<hook>".
std::vector<std::string> g_calls;

class RecordingState : public StateBase {
public:
    RecordingState() = default;
    explicit RecordingState(const std::string& stateLabel) : label(stateLabel) {}
    RecordingState(const RecordingState&) = default;
    // Logging deletion lets the tests see when the stack frees a state relative to the other
    // hooks, for example after the Update walk ends.
    ~RecordingState() override { g_calls.push_back(Label() + ".deleted"); }

    // The copy keeps label and flags. States made by name come from MakeRecordingState with no
    // label, so they log under ClassName as GSGame, GSMenu or GSOptions.
    ICloneAble* Clone() const override { return new RecordingState(*this); }
    void Init() override
    {
        g_calls.push_back(Label() + ".Init");
        if (popSelfInInit) {
            // A state that removes itself while still in Init; the stack must finish the push
            // without using it afterwards.
            stack->RemoveTopState(this);
        }
    }
    void Exit() override { g_calls.push_back(Label() + ".Exit"); }
    void Display(TestRenderer*) override {}
    void Update(float elapsed) override
    {
        g_calls.push_back(Label() + ".Update " + std::to_string(static_cast<int>(elapsed * 1000)));
        if (popSelfInUpdate) {
            StateParameters self;
            // PopState finds the state by its address, written in decimal under "State", the same
            // form Address produces.
            self["State"] = std::to_string(reinterpret_cast<uintptr_t>(this));
            stack->PopState(self, nullptr);
        }
    }
    void UpdateFixed() override { g_calls.push_back(Label() + ".UpdateFixed"); }
    void Pause() override { g_calls.push_back(Label() + ".Pause"); }
    void ResumeWithParams(const StateParameters& given) override
    {
        resumedWith = given;
        // The base call is what produces the logged Resume entry that the pop tests expect after
        // the parameters are stored.
        StateBase::ResumeWithParams(given);
    }
    void Resume() override { g_calls.push_back(Label() + ".Resume"); }
    void WindowDeactivated() override { g_calls.push_back(Label() + ".Deactivated"); }
    void WindowActivated() override { g_calls.push_back(Label() + ".Activated"); }
    bool ProcessEvent(const GUI::OutputEvent& event) override
    {
        g_calls.push_back(Label() + ".Event " + std::to_string(event.type));
        return false;
    }

    std::string Label() const { return label.empty() ? ClassName() : label; }

    std::string label;
    bool popSelfInUpdate = false;
    bool popSelfInInit = false;
    StateParameters resumedWith;
};

// Registered as the factory maker for every name, so each name gives an unlabeled RecordingState.
ICloneAble* MakeRecordingState() { return new RecordingState(); }

// Collects the texts of the "App.StateInitialized" / "App.StateExited" events.
class StateNewsListener : public IGlobalEventListener {
public:
    void ProcessGlobalEvent(const GlobalEvent& event) override
    {
        EventQueue& queue = EventQueue::Instance();
        // EventId maps an event name to its id, so news are told apart by name.
        if (event.id == queue.EventId("App.StateInitialized")) {
            news.push_back("initialized " + event.text);
        } else if (event.id == queue.EventId("App.StateExited")) {
            news.push_back("exited " + event.text);
        }
    }
    std::vector<std::string> news;
};

class StateHandlerLog {
public:
    // Takes itself and `other` off the stack's list at its first call.
    void RemoveBoth(const tStateEvent<TestRenderer>& event)
    {
        seen.push_back("remover " + std::to_string(event.kind));
        // Both handlers are taken off the list during the first notice. The test expects the
        // second handler, though listed, not to be called even for that same notice.
        stack->RemoveStateHandler(Bind(this, &StateHandlerLog::RemoveBoth));
        stack->RemoveStateHandler(Bind(other, &StateHandlerLog::OnStateEvent));
    }
    static Delegate<void(const tStateEvent<TestRenderer>&)>
    Bind(StateHandlerLog* log, void (StateHandlerLog::*method)(const tStateEvent<TestRenderer>&))
    {
        return Delegate<void(const tStateEvent<TestRenderer>&)>::Bind(log, method);
    }
    GUIGameStateManager<TestRenderer>* stack = nullptr;
    StateHandlerLog* other = nullptr;

    void OnStateEvent(const tStateEvent<TestRenderer>& event)
    {
        // Only RecordingState objects are pushed in these tests, so the cast holds and the log
        // names each state by its label.
        seen.push_back(std::to_string(event.kind) + " " + static_cast<RecordingState*>(event.state)->Label());
    }
    std::vector<std::string> seen;
};

class GameStateStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"GSGame", "GSMenu", "GSOptions"}) {
            CCloneFactory::Instance().Register(name, &MakeRecordingState, false);
        }
        // Draining events left by earlier tests before adding the listener means news holds only
        // this test's events.
        EventQueue::Instance().ProcessQueue();
        EventQueue::Instance().AddListener(&listener);
        g_calls.clear();
    }
    void TearDown() override
    {
        // Pending events are handled while the listener is still registered, and it is taken off
        // before the fixture destroys it.
        EventQueue::Instance().ProcessQueue();
        EventQueue::Instance().RemoveListener(&listener);
    }

    static GlobalEvent Request(const std::string& text, intptr_t object = 0)
    {
        // The text carries the state name and its parameter list. A nonzero object is the address
        // of an existing state, for by-object requests.
        return GlobalEvent(0, text, object, 0, 0, 0);
    }
    // Decimal text of the pointer, the form AddressParameter reads back.
    static std::string Address(const void* state) { return std::to_string(reinterpret_cast<uintptr_t>(state)); }

    StateNewsListener listener;
};

TEST_F(GameStateStackTest, PushByNameParsesParametersPausesBelowAndTellsHandlersAndQueue)
{
    StateHandlerLog handlers;  // outlives the stack, which tells it about its last states
    Stack stack;
    stack.AddStateHandler(
        Delegate<void(const tStateEvent<TestRenderer>&)>::Bind(&handlers, &StateHandlerLog::OnStateEvent));
    stack.PushStateRequest(Request("GSGame"));
    // The text in parentheses becomes the state's parameters, here Menu=1.
    stack.PushStateRequest(Request("GSOptions( Menu=1 )"));

    auto* options = static_cast<RecordingState*>(stack.CurrentState());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->ClassName(), "GSOptions");
    EXPECT_EQ(options->parameters, (StateParameters{{"Menu", "1"}}));
    EXPECT_EQ(options->stack, &stack);
    // Pushing GSOptions pauses GSGame first. Handlers get kinds 1 and 2 for each pushed state in
    // turn.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"GSGame.Init", "GSGame.Pause", "GSOptions.Init"}));
    EXPECT_EQ(handlers.seen, (std::vector<std::string>{"1 GSGame", "2 GSGame", "1 GSOptions", "2 GSOptions"}));

    EventQueue::Instance().ProcessQueue();
    // News arrive only when the queue is processed, in push order.
    EXPECT_EQ(listener.news, (std::vector<std::string>{"initialized GSGame", "initialized GSOptions"}));
}

TEST_F(GameStateStackTest, ChangeByNameReplacesTheTopWithoutResumingTheStateBelow)
{
    StateHandlerLog handlers;  // outlives the stack, which tells it about its last states
    Stack stack;
    stack.AddStateHandler(
        Delegate<void(const tStateEvent<TestRenderer>&)>::Bind(&handlers, &StateHandlerLog::OnStateEvent));
    stack.PushState(new RecordingState("bottom"));
    stack.PushState(new RecordingState("top"));
    g_calls.clear();
    handlers.seen.clear();
    EventQueue::Instance().ProcessQueue();
    listener.news.clear();

    // The top is exited and deleted first, and bottom is paused again rather than resumed before
    // GSMenu's Init.
    stack.ChangeStateRequest(Request("GSMenu"));

    EXPECT_EQ(g_calls, (std::vector<std::string>{"top.Exit", "top.deleted", "bottom.Pause", "GSMenu.Init"}));
    EXPECT_EQ(handlers.seen, (std::vector<std::string>{"3 top", "4 top", "1 GSMenu", "2 GSMenu"}));
    EXPECT_EQ(static_cast<RecordingState*>(stack.CurrentState())->ClassName(), "GSMenu");
    EventQueue::Instance().ProcessQueue();
    // The exit news for the replaced state carries an empty text, while the init news names
    // GSMenu.
    EXPECT_EQ(listener.news, (std::vector<std::string>{"exited ", "initialized GSMenu"}));
}

TEST_F(GameStateStackTest, ChangeByNameReplacesTheStateNamedOldState)
{
    Stack stack;
    auto* bottom = new RecordingState("bottom");
    stack.PushState(bottom);
    stack.PushState(new RecordingState("top"));
    g_calls.clear();

    GlobalEvent change = Request("GSMenu");
    // OldState names bottom by its address, so bottom is replaced instead of the top. The new
    // state still goes on top, which pauses the old top.
    change.parameters["OldState"] = Address(bottom);
    stack.ChangeStateRequest(change);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"bottom.Exit", "bottom.deleted", "top.Pause", "GSMenu.Init"}));
    EXPECT_EQ(static_cast<RecordingState*>(stack.CurrentState())->ClassName(), "GSMenu");
}

TEST_F(GameStateStackTest, RequestsThatNameNoStateOrAStateNotOnTheStackChangeNothing)
{
    Stack stack;
    auto* only = new RecordingState("only");
    stack.PushState(only);
    RecordingState outsider("outsider");
    g_calls.clear();

    stack.PushStateRequest(Request("GSUnknown"));
    // Names are looked up as written, so "GSMenu " with its blank matches no registered name.
    stack.ChangeStateRequest(Request("GSMenu (x=1)"));  // the blank before "(" is part of the name
    stack.ChangeStateRequest(Request("", 0));           // by object, without an object
    GlobalEvent pop = Request("");
    pop.parameters["State"] = Address(&outsider);
    // outsider is not on the stack, so neither pop kind, RemoveTopState nor pushing null may touch
    // the stack or call any hook.
    stack.PopStateRequest(pop);
    stack.PopAnyStateRequest(pop);
    stack.RemoveTopState(&outsider);
    stack.PushState(nullptr);

    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(stack.CurrentState(), only);
}

TEST_F(GameStateStackTest, PopGivesTheUncoveredStateTheParametersAndByDefaultResume)
{
    Stack stack;
    auto* game = new RecordingState("game");
    stack.PushState(game);
    stack.PushStateRequest(Request("GSOptions"));
    g_calls.clear();

    GlobalEvent pop = Request("GSOptions( Saved=yes )");
    // Parameters in the pop text go to the uncovered state: game receives Saved=yes through
    // ResumeWithParams, and that logs its Resume.
    stack.PopStateRequest(pop);

    EXPECT_EQ(g_calls, (std::vector<std::string>{"GSOptions.Exit", "GSOptions.deleted", "game.Resume"}));
    EXPECT_EQ(game->resumedWith, (StateParameters{{"Saved", "yes"}}));
    EXPECT_EQ(stack.CurrentState(), game);
}

TEST_F(GameStateStackTest, PopsPassOverBackgroundStatesButPopAnyTakesTheTop)
{
    Stack stack;
    auto* game = new RecordingState("game");
    auto* overlay = new RecordingState("overlay");
    overlay->background = true;
    stack.PushState(game);
    stack.PushState(overlay);
    // CurrentState passes over background states, so game counts as current with the overlay above
    // it.
    EXPECT_EQ(stack.CurrentState(), game);
    g_calls.clear();

    // PopAnyState removes the real top even though it is a background state.
    stack.PopAnyState(StateParameters());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"overlay.Exit", "overlay.deleted", "game.Resume"}));

    auto* second = new RecordingState("second");
    second->background = true;
    stack.PushState(second);
    g_calls.clear();
    // PopState passes over the background state second and removes game. Nothing is resumed, since
    // only second is left.
    stack.PopState(StateParameters(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"game.Exit", "game.deleted"}));
    stack.PopState(StateParameters(), nullptr);  // only a background state left: it goes
    EXPECT_EQ(stack.CurrentState(), nullptr);
    // On an empty stack both pops must return without effect.
    stack.PopState(StateParameters(), nullptr);
    stack.PopAnyState(StateParameters());
}

TEST_F(GameStateStackTest, UpdateSharesTheElapsedTimeByTheFlags)
{
    struct Case {
        bool topBlocking;
        bool middleBackground;
        bool bottomWhileCovered;
        std::vector<std::string> expected;
    };
    // Every state gets an Update call. 0.25 s is logged as 250, and a state that gets no time is
    // logged with 0.
    const Case cases[] = {
        {true, false, true, {"top.Update 250", "middle.Update 0", "bottom.Update 250"}},
        {true, false, false, {"top.Update 250", "middle.Update 0", "bottom.Update 0"}},
        {false, false, false, {"top.Update 250", "middle.Update 250", "bottom.Update 0"}},
        {true, true, false, {"top.Update 250", "middle.Update 250", "bottom.Update 0"}},
    };
    for (const Case& c : cases) {
        Stack stack;
        auto* bottom = new RecordingState("bottom");
        auto* middle = new RecordingState("middle");
        auto* top = new RecordingState("top");
        bottom->updateWhileCovered = c.bottomWhileCovered;
        middle->updateWhileCovered = false;
        middle->background = c.middleBackground;
        top->blocking = c.topBlocking;
        stack.PushState(bottom);
        stack.PushState(middle);
        stack.PushState(top);
        g_calls.clear();
        stack.Update(0.25f);
        // Under a blocking state only background states and those updated while
        // covered keep their time; a non-blocking top leaves the middle one unblocked.
        EXPECT_EQ(g_calls, c.expected) << "case " << (&c - cases);
    }
}

TEST_F(GameStateStackTest, AStatePoppingItselfDuringUpdateIsDeletedAfterTheWalk)
{
    Stack stack;
    auto* bottom = new RecordingState("bottom");
    auto* middle = new RecordingState("middle");
    auto* top = new RecordingState("top");
    stack.PushState(bottom);
    stack.PushState(middle);
    stack.PushState(top);
    top->popSelfInUpdate = true;
    middle->popSelfInUpdate = true;
    g_calls.clear();

    stack.Update(0.5f);

    // top pops itself in Update: it exits and middle resumes at once, and the walk then reaches
    // middle, which does the same, so bottom resumes and is updated. The freeing of both waits
    // until the walk ends: middle first, then top.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"top.Update 500", "top.Exit", "middle.Resume", "middle.Update 500",
                                                 "middle.Exit", "bottom.Resume", "bottom.Update 500", "middle.deleted",
                                                 "top.deleted"}));
    EXPECT_EQ(stack.CurrentState(), bottom);
}

TEST_F(GameStateStackTest, AStateLeavingInItsInitOrAHandlerLeavingTheListIsSafe)
{
    StateHandlerLog remover;
    StateHandlerLog removed;
    StateHandlerLog watcher;
    Stack stack;
    remover.stack = &stack;
    remover.other = &removed;
    stack.AddStateHandler(StateHandlerLog::Bind(&remover, &StateHandlerLog::RemoveBoth));
    stack.AddStateHandler(StateHandlerLog::Bind(&removed, &StateHandlerLog::OnStateEvent));
    auto* below = new RecordingState("below");
    stack.PushState(below);
    // remover sees kind 1 of the first push and takes both handlers off, and removed gets nothing
    // from that push.
    EXPECT_EQ(remover.seen, (std::vector<std::string>{"remover 1"}));
    EXPECT_TRUE(removed.seen.empty());

    stack.AddStateHandler(StateHandlerLog::Bind(&watcher, &StateHandlerLog::OnStateEvent));
    auto* leaving = new RecordingState("leaving");
    leaving->popSelfInInit = true;
    g_calls.clear();
    stack.PushState(leaving);
    // leaving pops itself in Init: its Exit and below's Resume happen during the push, and its
    // deletion only after. watcher gets no kind 2 for it, only 1, 3 and 4.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"below.Pause", "leaving.Init", "leaving.Exit", "below.Resume",
                                                 "leaving.deleted"}));
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"1 leaving", "3 leaving", "4 leaving"}));
    EXPECT_EQ(stack.CurrentState(), below);
}

TEST_F(GameStateStackTest, EventsFixedStepsAndWindowChangesReachTheRightStates)
{
    Stack stack;
    stack.PushState(new RecordingState("bottom"));
    stack.PushState(new RecordingState("top"));
    auto* overlay = new RecordingState("overlay");
    overlay->background = true;
    stack.PushState(overlay);
    g_calls.clear();

    // The event goes only to top, the current state, and not to the background overlay or to
    // bottom; UpdateFixed likewise. The window changes reach every state from top to bottom. The
    // stack reports true even though top answered false, and an empty stack reports true as well.
    EXPECT_TRUE(stack.ProcessEvent(GUI::OutputEvent(0x1000, 7, nullptr, 0, 0, 0, 0)));
    stack.UpdateFixed();
    stack.Deactivate();
    stack.Activate();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"top.Event 4096", "top.UpdateFixed", "overlay.Deactivated",
                                                 "top.Deactivated", "bottom.Deactivated", "overlay.Activated",
                                                 "top.Activated", "bottom.Activated"}));

    Stack empty;
    EXPECT_TRUE(empty.ProcessEvent(GUI::OutputEvent(0x1000, 7, nullptr, 0, 0, 0, 0)));
}

TEST_F(GameStateStackTest, ByObjectRequestsMergeOrReplaceTheParameters)
{
    Stack stack;
    auto* pushed = new RecordingState("pushed");
    pushed->parameters = {{"Menu", "own"}};
    GlobalEvent push = Request("", reinterpret_cast<intptr_t>(pushed));
    push.parameters = {{"Menu", "event"}, {"Level", "3"}};
    stack.PushStateRequest(push);
    // A by-object push merges the parameters: keys the state lacks are taken from the event, and
    // its own Menu value stays.
    EXPECT_EQ(pushed->parameters, (StateParameters{{"Level", "3"}, {"Menu", "own"}}));

    auto* changed = new RecordingState("changed");
    changed->parameters = {{"Menu", "own"}};
    GlobalEvent change = Request("", reinterpret_cast<intptr_t>(changed));
    change.parameters = {{"Level", "4"}};
    stack.ChangeStateRequest(change);
    // A by-object change replaces the state's parameters with the event's, dropping Menu.
    EXPECT_EQ(changed->parameters, (StateParameters{{"Level", "4"}}));
    EXPECT_EQ(stack.CurrentState(), changed);
}

TEST_F(GameStateStackTest, TheDestructorDeletesTheRemainingStatesAndRemovingAHandlerStopsIt)
{
    StateHandlerLog handlers;
    const auto handler =
        Delegate<void(const tStateEvent<TestRenderer>&)>::Bind(&handlers, &StateHandlerLog::OnStateEvent);
    {
        Stack stack;
        stack.AddStateHandler(handler);
        // Both additions are listed, so the first push notifies twice per kind. One
        // RemoveStateHandler then stops every notice: none for b, and none during destruction.
        stack.AddStateHandler(handler);
        stack.PushState(new RecordingState("a"));
        stack.RemoveStateHandler(handler);
        stack.PushState(new RecordingState("b"));
        g_calls.clear();
    }
    EXPECT_EQ(handlers.seen, (std::vector<std::string>{"1 a", "1 a", "2 a", "2 a"}));
    // The destructor exits and deletes b, resumes a, then exits and deletes a.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Exit", "b.deleted", "a.Resume", "a.Exit", "a.deleted"}));
    // After the stack is gone, EventId reports -1 for "App.SendStateParam".
    EXPECT_EQ(EventQueue::Instance().EventId("App.SendStateParam"), -1);
}

TEST(StateRequestTest, ParsesTheNameAndTheParameterList)
{
    struct Case {
        const char* text;
        const char* name;
        StateParameters parameters;
    };
    // Entries are split at commas and then at the first '='. Keys and values keep their inner
    // blanks, and entries without '=', as well as empty ones, are dropped. A missing ")" drops the
    // whole list. Text after ")" is ignored, while the blank before "(" stays in the name.
    const Case cases[] = {
        {"GSOptions( Menu=1 )", "GSOptions", {{"Event", "e"}, {"Menu", "1"}}},
        {"GSOptions( Menu=1", "GSOptions", {{"Event", "e"}}},
        {"GSMenu", "GSMenu", {{"Event", "e"}}},
        {"GS(a = b,Event=x, flag ,k==v,)", "GS", {{"Event", "x"}, {"a ", " b"}, {"k", "=v"}}},
        {"GS () tail", "GS ", {{"Event", "e"}}},
    };
    for (const Case& c : cases) {
        // Entries given here are defaults: a parsed entry with the same key replaces them, as
        // Event=x does.
        const StateRequest request = StateRequest::Parse(c.text, {{"Event", "e"}});
        EXPECT_EQ(request.name, c.name) << c.text;
        EXPECT_EQ(request.parameters, c.parameters) << c.text;
    }
}

TEST(StateRequestTest, ReadsFullWidthAddressesAndRefusesOtherTexts)
{
    const uintptr_t high = static_cast<uintptr_t>(0x7fff12345678ull);
    // An address needing more than 32 bits must be read back in full.
    EXPECT_EQ(StateRequest::AddressParameter({{"State", std::to_string(high)}}, "State"), high);
    for (const char* bad : {"", "12x", "-5", " 12", "99999999999999999999999"}) {
        // Empty text, trailing letters, a sign, a leading blank, and a number too large for
        // uintptr_t all give 0, as does a missing key.
        EXPECT_EQ(StateRequest::AddressParameter({{"State", bad}}, "State"), 0u) << bad;
    }
    EXPECT_EQ(StateRequest::AddressParameter({}, "State"), 0u);
}

}  // namespace

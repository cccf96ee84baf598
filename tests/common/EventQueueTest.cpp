/*
 * Tests EventQueue. Event names map to numeric ids, and listeners receive events by id. PostEvent
 * queues an event until ProcessQueue drains it, while SendEvent delivers it at once. Draining goes
 * listener by listener. Additions, removals and posts made during a draining take effect only
 * afterwards, but sends made during it go out at once. The fixture registers T.Event and lists
 * three ScriptedListeners that log that id's events and can run an action for each event text; the
 * table tests script such actions to change the queue in the middle of a draining.
 */
#include "Common/services/EventQueue.h"

#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// AsParam stores a listener pointer in an event parameter, which only works if the parameter is
// pointer-sized.
static_assert(sizeof(GlobalEvent::param1) == sizeof(void*), "event parameters carry object pointers");

intptr_t AsParam(IGlobalEventListener* listener) { return reinterpret_cast<intptr_t>(listener); }

// Logs the events of one id as "<name>:<text>", then runs the action set for that text.
class ScriptedListener : public IGlobalEventListener {
public:
    ScriptedListener(std::string name, Log* log, const int32_t* loggedId)
        : name_(std::move(name)), log_(log), loggedId_(loggedId)
    {}

    void ProcessGlobalEvent(const GlobalEvent& event) override
    {
        // Events with other ids, such as the queue's own listener requests, are ignored and not
        // logged.
        if (event.id != *loggedId_) {
            return;
        }
        log_->push_back(name_ + ":" + event.text);
        // The action runs after the logging, so any change it makes appears after this listener's
        // own entry.
        const auto action = actions.find(event.text);
        if (action != actions.end()) {
            action->second();
        }
    }

    std::map<std::string, std::function<void()>> actions;

private:
    std::string name_;
    Log* log_;
    const int32_t* loggedId_;
};

// Keeps copies of every event it receives.
class CapturingListener : public IGlobalEventListener {
public:
    void ProcessGlobalEvent(const GlobalEvent& event) override { received.push_back(event); }
    std::vector<GlobalEvent> received;
};

class EventQueueTest : public ::testing::Test {
public:  // the scripts of the re-entrancy table reach the members
    // A, B and C are listed in this order, which fixes the order of every log; D stays unlisted so
    // tests can add it.
    EventQueueTest()
    {
        queue.AddListener(&a);
        queue.AddListener(&b);
        queue.AddListener(&c);
    }
    // Unregistering the name keeps the queue's destructor from logging it as left over.
    ~EventQueueTest() override { queue.UnregisterEvent(eventId); }

    void Post(const std::string& text) { queue.PostEvent("T.Event", text, 0, 0, 0, 0); }
    void Send(const std::string& text) { queue.SendEvent("T.Event", text, 0, 0, 0, 0); }

    EventQueue queue;
    // Declared after queue, so the queue exists when this initialiser registers the name; the
    // listeners below read the id through a pointer to it.
    const int32_t eventId = queue.RegisterEvent("T.Event");
    Log log;
    ScriptedListener a{"A", &log, &eventId};
    ScriptedListener b{"B", &log, &eventId};
    ScriptedListener c{"C", &log, &eventId};
    ScriptedListener d{"D", &log, &eventId};  // not listed at the start
};

TEST(EventQueueIdsTest, IdsCountFromOneAndAreNeverReused)
{
    EventQueue queue;
    // The queue registers its own two request events first, so user names start at 3.
    EXPECT_EQ(queue.EventId("Queue.AddListener"), 1);
    EXPECT_EQ(queue.EventId("Queue.RemoveListener"), 2);
    EXPECT_EQ(queue.RegisterEvent("App.ChangeState"), 3);
    // Registering a known name returns its id instead of a new one.
    EXPECT_EQ(queue.RegisterEvent("App.ChangeState"), 3);
    EXPECT_EQ(queue.RegisterEvent("App.PushState"), 4);
    queue.UnregisterEvent(3);
    queue.UnregisterEvent(99);  // unknown: nothing
    EXPECT_EQ(queue.EventId("App.ChangeState"), -1);
    EXPECT_EQ(queue.EventId("app.pushstate"), -1);  // names are case-sensitive
    // Freed ids are not handed out again: after 3 was unregistered the next ids are 5 and then 6,
    // so a re-registered name gets a new id.
    EXPECT_EQ(queue.RegisterEvent("App.PopState"), 5);
    EXPECT_EQ(queue.RegisterEvent("App.ChangeState"), 6);
    for (const char* name : {"App.PushState", "App.PopState", "App.ChangeState"}) {
        queue.UnregisterEvent(queue.EventId(name));
    }
}

TEST(EventQueueIdsTest, DestructionLogsTheNamesLeftRegistered)
{
    testsupport::CopyDataSink viewer("Tracewell V2");
    {
        EventQueue clean;
        clean.UnregisterEvent(clean.RegisterEvent("App.Gone"));
    }
    // A queue left holding only its own two events logs nothing.
    EXPECT_TRUE(viewer.Received().empty());
    {
        EventQueue queue;
        queue.RegisterEvent("App.B");
        queue.RegisterEvent("App.A");
        queue.PostEvent("App.A", 0, 0, 0, 0);  // never drained: dropped without delivery
    }
    ASSERT_EQ(viewer.Received().size(), 3u);
    // The count covers only user names, and App.A is listed before App.B although it was
    // registered after it; the undelivered posted event adds no line.
    EXPECT_EQ(viewer.Received()[0].text, "EventQueue 2 Events not unregistered!\n");
    EXPECT_EQ(viewer.Received()[1].text, "Event App.A\n");
    EXPECT_EQ(viewer.Received()[2].text, "Event App.B\n");
}

TEST_F(EventQueueTest, DrainingIsListenerMajor)
{
    Post("e1");
    Post("e2");
    queue.ProcessQueue();
    // Listener-major: A receives every queued event before B receives any.
    EXPECT_EQ(log, (Log{"A:e1", "A:e2", "B:e1", "B:e2", "C:e1", "C:e2"}));
    log.clear();
    queue.ProcessQueue();
    // A draining empties the queue, so the second one finds nothing.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventQueueTest, SentEventsGoAtOncePostedOnesWaitForTheDraining)
{
    Post("posted");
    EXPECT_TRUE(log.empty());
    Send("sent");
    // The send reaches all listeners before the earlier post, which is still waiting in the queue.
    EXPECT_EQ(log, (Log{"A:sent", "B:sent", "C:sent"}));
    queue.ProcessQueue();
    EXPECT_EQ(log, (Log{"A:sent", "B:sent", "C:sent", "A:posted", "B:posted", "C:posted"}));
}

// One way of posting or sending and the event that the listeners receive.
struct DeliveryCase {
    const char* name;
    std::function<void(EventQueue&)> deliver;
    bool delivered;
    int32_t id;  // 0: the id of "T.Event"
    std::string text;
    intptr_t param4;
    std::string menu;  // the named text "Menu"
};

// Lets gtest print a case by its name instead of dumping its bytes, which include a std::function.
void PrintTo(const DeliveryCase& c, std::ostream* out) { *out << c.name; }

GlobalEvent WithParameters()
{
    GlobalEvent event(77, "carried", 5, 6, 7, 8);
    event.parameters["Menu"] = "1";
    return event;
}

class EventQueueDelivery : public ::testing::TestWithParam<DeliveryCase> {};

// Given by name, the event takes that name's id even though the record carries 77; posting or
// sending the record itself keeps 77. Unknown names deliver nothing.
const DeliveryCase kDeliveryCases[] = {
    {"postByNameWithNumbers", [](EventQueue& q) { q.PostEvent("T.Event", 1, 2, 3, 4); }, true, 0, "", 4, ""},
    {"postByNameWithText", [](EventQueue& q) { q.PostEvent("T.Event", "hello", 1, 2, 3, 9); }, true, 0, "hello", 9, ""},
    {"postByNameTakesTheNamesId", [](EventQueue& q) { q.PostEvent("T.Event", WithParameters()); }, true, 0, "carried",
     8, "1"},
    {"postRecordKeepsItsId", [](EventQueue& q) { q.PostEvent(WithParameters()); }, true, 77, "carried", 8, "1"},
    {"postUnknownNameWithNumbers", [](EventQueue& q) { q.PostEvent("T.Nope", 1, 2, 3, 4); }, false, 0, "", 0, ""},
    {"postUnknownNameWithRecord", [](EventQueue& q) { q.PostEvent("T.Nope", WithParameters()); }, false, 0, "", 0, ""},
    {"sendByNameWithText", [](EventQueue& q) { q.SendEvent("T.Event", "now", 1, 2, 3, 4); }, true, 0, "now", 4, ""},
    {"sendByNameTakesTheNamesId", [](EventQueue& q) { q.SendEvent("T.Event", WithParameters()); }, true, 0, "carried",
     8, "1"},
    {"sendRecordKeepsItsId", [](EventQueue& q) { q.SendEvent(WithParameters()); }, true, 77, "carried", 8, "1"},
    {"sendUnknownNameWithText", [](EventQueue& q) { q.SendEvent("T.Nope", "x", 1, 2, 3, 4); }, false, 0, "", 0, ""},
    {"sendUnknownNameWithRecord", [](EventQueue& q) { q.SendEvent("T.Nope", WithParameters()); }, false, 0, "", 0, ""},
};

TEST_P(EventQueueDelivery, ListenersReceiveTheEventAsGiven)
{
    const DeliveryCase& c = GetParam();
    EventQueue queue;
    const int32_t id = queue.RegisterEvent("T.Event");
    CapturingListener listener;
    queue.AddListener(&listener);
    testsupport::CopyDataSink viewer("Tracewell V2");
    c.deliver(queue);
    queue.ProcessQueue();
    // None of these forms logs anything, not even with an unknown name; only posting text by an
    // unknown name does, as the next test shows.
    EXPECT_TRUE(viewer.Received().empty());
    ASSERT_EQ(listener.received.size(), c.delivered ? 1u : 0u);
    if (c.delivered) {
        const GlobalEvent& event = listener.received[0];
        EXPECT_EQ(event.id, c.id == 0 ? id : c.id);
        EXPECT_EQ(event.text, c.text);
        EXPECT_EQ(event.param4, c.param4);
        EXPECT_EQ(event.parameters.size(), c.menu.empty() ? 0u : 1u);
        if (!c.menu.empty()) {
            EXPECT_EQ(event.parameters.at("Menu"), c.menu);
        }
    }
    queue.UnregisterEvent(id);
}

INSTANTIATE_TEST_SUITE_P(Forms, EventQueueDelivery, ::testing::ValuesIn(kDeliveryCases),
                         [](const ::testing::TestParamInfo<DeliveryCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(EventQueueLogTest, PostingTextByAnUnknownNameLogsTheNameAndTheCount)
{
    EventQueue queue;
    const int32_t id = queue.RegisterEvent("T.Event");
    testsupport::CopyDataSink viewer("Tracewell V2");
    queue.PostEvent("T.Nope", "text", 0, 0, 0, 0);
    ASSERT_EQ(viewer.Received().size(), 1u);
    // Three ids are registered: T.Event and the queue's own two.
    EXPECT_EQ(viewer.Received()[0].text, "Event T.Nope not found (3 Events registered)\n");
    queue.UnregisterEvent(id);
}

// A change made while draining e1 and e2, and what the next draining (of e3) sees.
struct DrainCase {
    const char* name;
    std::function<void(EventQueueTest&)> arrange;
    Log expected;
};

void PrintTo(const DrainCase& c, std::ostream* out) { *out << c.name; }

class EventQueueReentrancy : public EventQueueTest, public ::testing::WithParamInterface<DrainCase> {};

// Wraps one statement as a captureless function of the fixture, so each table entry can install
// actions on the fixture's listeners.
#define SCRIPT(body) [](EventQueueTest& t) { body; }

// In each expected log, the entries up to the first e3 show the change taking effect during the
// draining, and the e3 entries show the lasting result. A listener that removes itself, or removes
// a later listener, stops that listener receiving at once. Removing an earlier listener only shows
// at e3. A posted p is drained before e3 because it was queued first.
const DrainCase kDrainCases[] = {
    {"listenerRemovesItself",
     SCRIPT(t.b.actions["e1"] = [&t] { t.queue.RemoveListener(&t.b); }),
     {"A:e1", "A:e2", "B:e1", "C:e1", "C:e2", "A:e3", "C:e3"}},
    {"laterListenerRemovedGetsNothing",
     SCRIPT(t.a.actions["e1"] = [&t] { t.queue.RemoveListener(&t.c); }),
     {"A:e1", "A:e2", "B:e1", "B:e2", "A:e3", "B:e3"}},
    {"earlierListenerRemoved",
     SCRIPT(t.c.actions["e1"] = [&t] { t.queue.RemoveListener(&t.a); }),
     {"A:e1", "A:e2", "B:e1", "B:e2", "C:e1", "C:e2", "B:e3", "C:e3"}},
    {"listenerAddedWaitsForTheNextDraining",
     SCRIPT(t.a.actions["e1"] = [&t] { t.queue.AddListener(&t.d); }),
     {"A:e1", "A:e2", "B:e1", "B:e2", "C:e1", "C:e2", "A:e3", "B:e3", "C:e3", "D:e3"}},
    {"listenerAddedTwiceIsListedOnce",
     SCRIPT(t.a.actions["e1"] =
                [&t] {
                    // D joins after this draining, listed once at the end after C.
                    t.queue.AddListener(&t.d);
                    t.queue.AddListener(&t.d);
                }),
     {"A:e1", "A:e2", "B:e1", "B:e2", "C:e1", "C:e2", "A:e3", "B:e3", "C:e3", "D:e3"}},
    {"removalAfterAnAdditionRemoves",
     SCRIPT(t.a.actions["e1"] =
                [&t] {
                    t.queue.AddListener(&t.d);
                    t.queue.AddListener(&t.d);
                    // The removal cancels both pending additions, so D never receives e3.
                    t.queue.RemoveListener(&t.d);
                }),
     {"A:e1", "A:e2", "B:e1", "B:e2", "C:e1", "C:e2", "A:e3", "B:e3", "C:e3"}},
    {"removedAndAddedAgainStaysRemoved",
     SCRIPT(t.a.actions["e1"] =
                [&t] {
                    // The removal wins: B receives nothing more in this draining or the next, even
                    // though it was added again.
                    t.queue.RemoveListener(&t.b);
                    t.queue.AddListener(&t.b);
                }),
     {"A:e1", "A:e2", "C:e1", "C:e2", "A:e3", "C:e3"}},
    {"eventPostedWhileDrainingWaitsForTheNext",
     SCRIPT(t.b.actions["e2"] = [&t] { t.Post("p"); }),
     {"A:e1", "A:e2", "B:e1", "B:e2", "C:e1", "C:e2", "A:p", "A:e3", "B:p", "B:e3", "C:p", "C:e3"}},
    {"sendWhileDrainingGoesAtOnceToListenersNotRemoved",
     SCRIPT(t.a.actions["e1"] =
                [&t] {
                    // C is removed first, so the send goes at once to A and B only, before A
                    // receives e2; C stays absent for e3.
                    t.queue.RemoveListener(&t.c);
                    t.Send("s");
                }),
     {"A:e1", "A:s", "B:s", "A:e2", "B:e1", "B:e2", "A:e3", "B:e3"}},
    // The queue is the first listener, so B leaves before it receives anything
    // of this draining, also events queued before the request.
    {"removalThroughTheQueue",
     SCRIPT(t.queue.PostEvent("Queue.RemoveListener", AsParam(&t.b), 0, 0, 0)),
     {"A:e1", "A:e2", "C:e1", "C:e2", "A:e3", "C:e3"}},
    {"additionThroughTheQueue",
     SCRIPT(t.queue.PostEvent("Queue.AddListener", AsParam(&t.d), 0, 0, 0)),
     {"A:e1", "A:e2", "B:e1", "B:e2", "C:e1", "C:e2", "A:e3", "B:e3", "C:e3", "D:e3"}},
    {"drainingFromInsideAListenerDoesNothing",
     SCRIPT(t.a.actions["e1"] = [&t] { t.queue.ProcessQueue(); }),
     {"A:e1", "A:e2", "B:e1", "B:e2", "C:e1", "C:e2", "A:e3", "B:e3", "C:e3"}},
};

TEST_P(EventQueueReentrancy, ChangesWaitForTheDrainingToEnd)
{
    // The arrangement runs before e1 and e2 are posted, so any queue request it posts is drained
    // ahead of them.
    GetParam().arrange(*this);
    Post("e1");
    Post("e2");
    queue.ProcessQueue();
    Post("e3");
    queue.ProcessQueue();
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventQueueReentrancy, ::testing::ValuesIn(kDrainCases),
                         [](const ::testing::TestParamInfo<DrainCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A removal made while draining marks the listener for good: immediate sends
// pass over it even after it was added again, while drained events reach it.
TEST_F(EventQueueTest, ListenerRemovedWhileDrainingAndAddedAgainIsPassedOverBySends)
{
    // B is removed while A handles e1, so B misses e1 entirely.
    a.actions["e1"] = [this] { queue.RemoveListener(&b); };
    Post("e1");
    queue.ProcessQueue();
    a.actions.clear();
    // Added again after the draining, B is skipped by the send but receives the posted e2, as the
    // last listener after C.
    queue.AddListener(&b);
    Send("s");
    Post("e2");
    queue.ProcessQueue();
    EXPECT_EQ(log, (Log{"A:e1", "C:e1", "A:s", "C:s", "A:e2", "C:e2", "B:e2"}));
}

TEST_F(EventQueueTest, SendOutsideADrainingPassesOverListenersThatLeftAndFreedThemselves)
{
    // X is listed after C. doomed is captured by reference below so that the action can set the
    // variable itself to null.
    auto* doomed = new ScriptedListener("X", &log, &eventId);
    queue.AddListener(doomed);  // A B C X
    b.actions["s1"] = [this, &doomed] {
        queue.RemoveListener(doomed);
        delete doomed;
        doomed = nullptr;
        queue.RemoveListener(&c);
        queue.AddListener(&d);
    };
    // During s1, B removes and frees X, removes C and adds D. The ongoing send skips C and the
    // freed X, and D first receives s2.
    Send("s1");
    Send("s2");
    EXPECT_EQ(log, (Log{"A:s1", "B:s1", "A:s2", "B:s2", "D:s2"}));
}

TEST_F(EventQueueTest, ListenerFreedRightAfterItsRemovalWhileDrainingIsNotTouched)
{
    auto* doomed = new ScriptedListener("X", &log, &eventId);
    queue.AddListener(doomed);  // A B C X
    a.actions["e1"] = [this, &doomed] {
        queue.RemoveListener(doomed);
        delete doomed;
        doomed = nullptr;
        // The send inside the draining skips the freed X but still reaches B and C, which receive
        // e1 after it.
        Send("s");
    };
    Post("e1");
    queue.ProcessQueue();
    Post("e2");
    queue.ProcessQueue();
    // X receives nothing after its removal, neither the send nor the rest of the draining.
    EXPECT_EQ(log, (Log{"A:e1", "A:s", "B:s", "C:s", "B:e1", "C:e1", "A:e2", "B:e2", "C:e2"}));
}

}  // namespace

/*
 * Tests EventProducer<int> with ScriptedListener, which logs its name followed by the value, runs
 * any action set for that value and returns its handles flag. The fixture lists A, B and C in that
 * order and keeps D unlisted. Each re-entrancy case arranges actions that add, remove or send from
 * inside a delivery, then sends 1 and 2 and compares the log. Together the tests pin down the rule
 * that a listener being removed is skipped at once, while removals and additions reach the list
 * only when the outermost send ends.
 */
#include "Common/events/EventListener.h"
#include "Common/events/EventProducer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Logs every event it receives as its name followed by the value, then runs
// the action set for that value (if any).
class ScriptedListener : public EventListener<int> {
public:
    ScriptedListener(std::string name, Log* log) : name_(std::move(name)), log_(log) {}

    bool ProcessEvent(const int& event) override
    {
        log_->push_back(name_ + std::to_string(event));
        const auto action = actions.find(event);
        if (action != actions.end()) {
            action->second();
        }
        // The answer is what SendEvent combines into its result; the first test shows that a true
        // answer from B does not stop C from being called.
        return handles;
    }

    std::map<int, std::function<void()>> actions;
    bool handles = false;

private:
    std::string name_;
    Log* log_;
};

class EventProducerTest : public ::testing::Test {
public:  // the scripts of the re-entrancy table reach the members
    EventProducerTest()
    {
        producer.AddListener(&a);
        producer.AddListener(&b);
        producer.AddListener(&c);
    }

    Log log;
    EventProducer<int> producer;
    ScriptedListener a{"A", &log};
    ScriptedListener b{"B", &log};
    ScriptedListener c{"C", &log};
    ScriptedListener d{"D", &log};  // not listed at the start
};

TEST_F(EventProducerTest, SendReachesListenersInOrderAndReportsHandling)
{
    EXPECT_FALSE(producer.SendEvent(1));
    b.handles = true;
    EXPECT_TRUE(producer.SendEvent(2));
    // B's true answer makes the second send report true, while C still receives 2.
    EXPECT_EQ(log, (Log{"A1", "B1", "C1", "A2", "B2", "C2"}));
}

TEST_F(EventProducerTest, SendWithoutListenersReportsFalse)
{
    EventProducer<int> empty;
    EXPECT_FALSE(empty.SendEvent(1));
}

TEST_F(EventProducerTest, SecondAdditionIsIgnoredAndRemovalOutsideASendIsImmediate)
{
    producer.AddListener(&a);
    producer.RemoveListener(&d);  // not listed: nothing
    producer.RemoveListener(&b);
    producer.SendEvent(1);
    producer.AddListener(&b);
    producer.SendEvent(2);
    // Adding a again changes nothing. Removing the unlisted d does nothing, and removing b outside
    // a send takes effect at once. b, added back after that, joins at the end, after C.
    EXPECT_EQ(log, (Log{"A1", "C1", "A2", "C2", "B2"}));
}

TEST_F(EventProducerTest, PostQueuesWithEveryListenerUntilTheyProcess)
{
    // PostEvent only queues with each listener, so nothing is logged until ProcessQueuedEvents
    // hands the event out.
    producer.PostEvent(5);
    EXPECT_TRUE(log.empty());
    producer.ProcessQueuedEvents();
    EXPECT_EQ(log, (Log{"A5", "B5", "C5"}));
}

// A change made from inside a delivery, and what the next delivery sees.
struct ReentrancyCase {
    const char* name;
    std::function<void(EventProducerTest&)> arrange;
    // Only the first send runs the arranged actions; the second shows the list that the first send
    // left behind.
    Log expected;  // SendEvent(1), then SendEvent(2)
};

// Lets gtest print a failing case by its name.
void PrintTo(const ReentrancyCase& c, std::ostream* out) { *out << c.name; }

class EventProducerReentrancy : public EventProducerTest, public ::testing::WithParamInterface<ReentrancyCase> {};

#define SCRIPT(body) [](EventProducerTest& t) { body; }

const ReentrancyCase kReentrancyCases[] = {
    {"listenerRemovesItself",
     SCRIPT(t.b.actions[1] = [&t] { t.producer.RemoveListener(&t.b); }),
     {"A1", "B1", "C1", "A2", "C2"}},
    {"listenerAddedDuringSendWaitsForTheNext",
     SCRIPT(t.a.actions[1] = [&t] { t.producer.AddListener(&t.d); }),
     {"A1", "B1", "C1", "A2", "B2", "C2", "D2"}},
    {"laterListenerRemovedIsNotCalled",
     SCRIPT(t.a.actions[1] = [&t] { t.producer.RemoveListener(&t.c); }),
     {"A1", "B1", "A2", "B2"}},
    {"earlierListenerRemoved",
     SCRIPT(t.c.actions[1] = [&t] { t.producer.RemoveListener(&t.a); }),
     {"A1", "B1", "C1", "B2", "C2"}},
    {"removeAllStopsTheWalkAndKeepsAdditions",
     SCRIPT({
         t.a.actions[1] = [&t] { t.producer.AddListener(&t.d); };
         t.b.actions[1] = [&t] { t.producer.RemoveAllListeners(); };
     }),
     {"A1", "B1", "D2"}},
    {"removedThenAddedAgainStaysRemoved",
     SCRIPT(t.a.actions[1] =
                [&t] {
                    // b is removed and added again within one send: the removal holds, so b is
                    // skipped for the rest of event 1 and is gone for event 2.
                    t.producer.RemoveListener(&t.b);
                    t.producer.AddListener(&t.b);
                }),
     {"A1", "C1", "A2", "C2"}},
    {"addedThenRemovedNeverJoins",
     SCRIPT(t.a.actions[1] =
                [&t] {
                    // d was never listed, and its last request is a removal, so it does not join.
                    t.producer.AddListener(&t.d);
                    t.producer.RemoveListener(&t.d);
                }),
     {"A1", "B1", "C1", "A2", "B2", "C2"}},
    {"addedTwiceJoinsOnce",
     SCRIPT(t.a.actions[1] =
                [&t] {
                    t.producer.AddListener(&t.d);
                    // A second addition of d in the same send leaves one entry, so D2 is logged
                    // once.
                    t.producer.AddListener(&t.d);
                }),
     {"A1", "B1", "C1", "A2", "B2", "C2", "D2"}},
    // The nested send must neither apply the removal under the outer walk nor
    // drop it: it holds after the outermost send.
    {"removalBeforeANestedSendHoldsAfterTheOuterSend",
     SCRIPT(t.a.actions[1] =
                [&t] {
                    t.producer.RemoveListener(&t.b);
                    // The nested send already skips b (A10, C10), and the outer walk then goes on
                    // to C1. b stays removed for event 2.
                    t.producer.SendEvent(10);
                }),
     {"A1", "A10", "C10", "C1", "A2", "C2"}},
    {"nestedSendRemovesTheListenerTheOuterWalkIsAt",
     SCRIPT({
         t.b.actions[1] = [&t] { t.producer.SendEvent(10); };
         t.a.actions[10] = [&t] { t.producer.RemoveListener(&t.b); };
     }),
     {"A1", "B1", "A10", "C10", "C1", "A2", "C2"}},
    {"nestedSendRemovesTheNextListenerOfTheOuterWalk",
     SCRIPT({
         t.a.actions[1] = [&t] { t.producer.SendEvent(10); };
         t.c.actions[10] = [&t] { t.producer.RemoveListener(&t.b); };
     }),
     {"A1", "A10", "B10", "C10", "C1", "A2", "C2"}},
    {"additionInANestedSendWaitsForTheOutermostEnd",
     SCRIPT({
         t.a.actions[1] = [&t] { t.producer.SendEvent(10); };
         t.b.actions[10] = [&t] {
             // d added two sends deep appears neither in 20, nor in the rest of 10 or 1. It is
             // listed only for event 2, after C.
             t.producer.AddListener(&t.d);
             t.producer.SendEvent(20);
         };
     }),
     {"A1", "A10", "B10", "A20", "B20", "C20", "C10", "B1", "C1", "A2", "B2", "C2", "D2"}},
};

TEST_P(EventProducerReentrancy, ChangesWaitForTheOutermostSendToEnd)
{
    // The actions must be in place before the first send, because they fire on values seen during
    // it.
    GetParam().arrange(*this);
    producer.SendEvent(1);
    producer.SendEvent(2);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventProducerReentrancy, ::testing::ValuesIn(kReentrancyCases),
                         [](const ::testing::TestParamInfo<ReentrancyCase>& param) {
                             // The case name becomes the test name, so it must be a valid gtest
                             // name.
                             return std::string(param.param.name);
                         });

TEST_F(EventProducerTest, DeferredRemovalDoesNotUndoALaterRegistration)
{
    // The removal of b asked for during send 1 takes effect when that send ends. The later
    // AddListener must then list b again, at the end.
    b.actions[1] = [this] { producer.RemoveListener(&b); };
    producer.SendEvent(1);
    b.actions.clear();
    producer.AddListener(&b);
    producer.SendEvent(2);
    EXPECT_EQ(log, (Log{"A1", "B1", "C1", "A2", "C2", "B2"}));
}

// The producer must not touch a listener again once it has been removed, even
// while its pointer still waits in the producer's lists: here it is freed at once.
TEST_F(EventProducerTest, ListenerFreedRightAfterItsRemovalInANestedSendIsNotTouched)
{
    auto* doomed = new ScriptedListener("X", &log);
    producer.AddListener(doomed);  // A B C X
    a.actions[1] = [this] { producer.SendEvent(10); };
    b.actions[10] = [this, &doomed] {
        // X, the fourth listener, is removed inside nested send 10 before either walk reaches it.
        // From then on the producer must not call or read it, so X never shows in the log.
        producer.RemoveListener(doomed);
        delete doomed;
        doomed = nullptr;
    };
    producer.SendEvent(1);
    producer.SendEvent(2);
    EXPECT_EQ(log, (Log{"A1", "A10", "B10", "C10", "B1", "C1", "A2", "B2", "C2"}));
}

// Posted events are handed out by each listener's own ProcessQueuedEvents; a
// listener that leaves from there is gone once the producer's run ends.
TEST_F(EventProducerTest, RemovalDuringProcessQueuedEventsHoldsAfterwards)
{
    // b asks to leave while handling posted 5. It still logs B5, but the second send reaches only
    // A and C.
    b.actions[5] = [this] { producer.RemoveListener(&b); };
    producer.PostEvent(5);
    producer.ProcessQueuedEvents();
    producer.SendEvent(2);
    EXPECT_EQ(log, (Log{"A5", "B5", "C5", "A2", "C2"}));
}

}  // namespace

/*
 * Exercises EventHandler<int>, a list of delegates, by binding Target methods whose calls append
 * the target's name and the event value to one shared log. The fixture owns the log, the handler
 * list and three targets. HandlerOf binds a target's OnEvent, and the tests treat two such
 * bindings of the same object and method as the same handler for AddHandler and RemoveHandler. The
 * tests cover duplicate and empty additions, queued delivery, and changes that a handler makes
 * while a send is still running.
 */
#include "Common/events/EventHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using IntHandler = EventHandler<int>::Handler;

class Target {
public:
    Target(std::string name, Log* log) : name_(std::move(name)), log_(log) {}

    void OnEvent(const int& event)
    {
        log_->push_back(name_ + std::to_string(event));
        // The action runs after the log entry, so the log shows the call that changed the list
        // before any effect of that change.
        if (action) {
            action(event);
        }
    }
    void OnOther(const int& event) { log_->push_back(name_ + "other" + std::to_string(event)); }

    std::function<void(int)> action;

private:
    std::string name_;
    Log* log_;
};

class EventHandlerTest : public ::testing::Test {
protected:
    IntHandler HandlerOf(Target& target) { return IntHandler::Bind(&target, &Target::OnEvent); }

    Log log;
    EventHandler<int> handlers;
    Target a{"A", &log};
    Target b{"B", &log};
    Target c{"C", &log};
};

TEST_F(EventHandlerTest, EqualDelegateIsAddedOnceAndSendReportsFalse)
{
    handlers.AddHandler(HandlerOf(a));
    handlers.AddHandler(HandlerOf(a));
    handlers.AddHandler(IntHandler::Bind(&a, &Target::OnOther));
    handlers.AddHandler(IntHandler());  // empty: never listed
    handlers.AddHandler(HandlerOf(b));
    EXPECT_FALSE(handlers.SendEvent(1));
    handlers.RemoveHandler(HandlerOf(a));
    handlers.SendEvent(2);
    // Removing a's OnEvent binding leaves its OnOther binding, which counts as a different
    // delegate, so event 2 reaches only Aother and B.
    EXPECT_EQ(log, (Log{"A1", "Aother1", "B1", "Aother2", "B2"}));
}

TEST_F(EventHandlerTest, QueuedEventsReachEveryHandlerOldestFirst)
{
    handlers.AddHandler(HandlerOf(a));
    handlers.AddHandler(HandlerOf(b));
    handlers.QueueEvent(1);
    handlers.QueueEvent(2);
    // Queuing alone calls nothing; handlers see queued events only from ProcessQueuedEvents,
    // oldest first and each event to every handler.
    EXPECT_TRUE(log.empty());
    handlers.ProcessQueuedEvents();
    handlers.ProcessQueuedEvents();
    EXPECT_EQ(log, (Log{"A1", "B1", "A2", "B2"}));
}

TEST_F(EventHandlerTest, ChangesDuringASendWaitForItsEnd)
{
    handlers.AddHandler(HandlerOf(a));
    handlers.AddHandler(HandlerOf(b));
    a.action = [this](int event) {
        if (event == 1) {
            handlers.RemoveHandler(HandlerOf(a));
            handlers.RemoveHandler(HandlerOf(b));
            handlers.AddHandler(HandlerOf(c));
            // The expected log has no entry for 10: a and b, already asked to leave, are skipped,
            // and c joins only after the outer send ends. b also never gets 1.
            handlers.SendEvent(10);  // nested: none of the changes shows yet
        }
    };
    handlers.SendEvent(1);
    handlers.SendEvent(2);
    EXPECT_EQ(log, (Log{"A1", "C2"}));
}

TEST_F(EventHandlerTest, RemoveAllDuringASendStopsItAndKeepsAdditions)
{
    handlers.AddHandler(HandlerOf(a));
    handlers.AddHandler(HandlerOf(b));
    a.action = [this](int event) {
        handlers.AddHandler(HandlerOf(c));
        // RemoveAllHandlers ends the outer walk before b gets 1, yet the addition of c made just
        // before it survives. Clearing the action keeps the second send from repeating this, so 2
        // reaches only C.
        handlers.RemoveAllHandlers();
    };
    handlers.SendEvent(1);
    a.action = nullptr;
    handlers.SendEvent(2);
    EXPECT_EQ(log, (Log{"A1", "C2"}));
}

TEST_F(EventHandlerTest, HandlerRemovedWhileQueuedEventsAreDeliveredGetsNoMore)
{
    handlers.AddHandler(HandlerOf(a));
    handlers.AddHandler(HandlerOf(b));
    a.action = [this](int event) {
        if (event == 1) {
            handlers.RemoveHandler(HandlerOf(b));
            // a handles 1 before b's turn, so b gets neither 1 nor anything later, and 3 arrives
            // after 2 within the same run.
            handlers.QueueEvent(3);  // queued during the run: delivered by it too
        }
    };
    handlers.QueueEvent(1);
    handlers.QueueEvent(2);
    handlers.ProcessQueuedEvents();
    handlers.SendEvent(4);
    EXPECT_EQ(log, (Log{"A1", "A2", "A3", "A4"}));
}

}  // namespace

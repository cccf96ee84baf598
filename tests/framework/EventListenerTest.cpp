/*
 * Tests the event queue that EventListener<int> keeps, through RecordingListener, which records
 * every event it receives, answers true for the values in handled and queues ten times the value
 * equal to requeueOn. The tests check that a handled event ends a ProcessQueuedEvents run and
 * leaves the rest queued, that an event queued during a run is delivered in that run, and that a
 * copied listener has its own copy of the pending queue.
 */
#include "Common/events/EventListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Handles (answers true for) the event values in `handled`.
class RecordingListener : public EventListener<int> {
public:
    bool ProcessEvent(const int& event) override
    {
        received.push_back(event);
        if (event == requeueOn) {
            QueueEvent(event * 10);
        }
        for (int value : handled) {
            if (value == event) {
                return true;
            }
        }
        return false;
    }
    std::vector<int> handled;
    std::vector<int> received;
    int requeueOn = -1;
};

TEST(EventListenerTest, HandledEventStopsTheRunAndLeavesTheRestQueued)
{
    RecordingListener listener;
    listener.handled = {2};
    listener.QueueEvent(1);
    listener.QueueEvent(2);
    listener.QueueEvent(3);
    // Handling 2 ends this run after 1 and 2, and 3 waits for the next call. A third call then
    // finds nothing and adds nothing.
    listener.ProcessQueuedEvents();
    EXPECT_EQ(listener.received, (std::vector<int>{1, 2}));
    listener.ProcessQueuedEvents();
    EXPECT_EQ(listener.received, (std::vector<int>{1, 2, 3}));
    listener.ProcessQueuedEvents();
    EXPECT_EQ(listener.received.size(), 3u);
}

TEST(EventListenerTest, EventQueuedWhileProcessingIsDeliveredInTheSameRun)
{
    RecordingListener listener;
    listener.requeueOn = 1;
    listener.QueueEvent(1);
    listener.QueueEvent(2);
    listener.ProcessQueuedEvents();
    // The 10 queued while processing 1 goes in behind 2 and is still delivered before this run
    // returns.
    EXPECT_EQ(listener.received, (std::vector<int>{1, 2, 10}));
}

TEST(EventListenerTest, CopyGetsItsOwnCopyOfTheQueue)
{
    RecordingListener original;
    original.QueueEvent(7);
    original.QueueEvent(8);
    // Both the copy and the original hold 7 and 8, so each processes both on its own. received is
    // copied along with the queue, so it is cleared for the copy.
    RecordingListener copy(original);
    copy.received.clear();
    copy.ProcessQueuedEvents();
    EXPECT_EQ(copy.received, (std::vector<int>{7, 8}));
    original.ProcessQueuedEvents();
    EXPECT_EQ(original.received, (std::vector<int>{7, 8}));
}

}  // namespace

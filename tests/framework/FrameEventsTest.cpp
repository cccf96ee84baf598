/*
 * Sends tXFrameEvent values through an EventProducer to two FrameEventLog listeners, which keep a
 * copy of each event and answer true. The test checks that SendEvent delivers to both before it
 * returns, and that the console line's text stays in the listeners' copies after the sent event
 * has gone out of scope.
 */
#include "Common/events/EventListener.h"
#include "Common/events/EventProducer.h"
#include "framework/events/XFrameEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Osk::Gamebase::tXFrameEvent;

class FrameEventLog : public EventListener<tXFrameEvent> {
public:
    bool ProcessEvent(const tXFrameEvent& event) override
    {
        seen.push_back(event);
        // Answering true makes each SendEvent report true.
        return true;
    }
    std::vector<tXFrameEvent> seen;
};

// Framework events are sent, never queued: each listener has its copy as soon
// as the send returns, and the text outlives the sender's record.
TEST(FrameEventsTest, SentEventsReachEveryListenerAtOnceWithTheirText)
{
    EventProducer<tXFrameEvent> framework;
    FrameEventLog application;
    FrameEventLog texture;
    framework.AddListener(&application);
    framework.AddListener(&texture);
    {
        // The event lives only inside this block, so the checks below read the listeners' own
        // copies of its text.
        const tXFrameEvent line(tXFrameEvent::kConsoleLine, std::string("FX.Volume=50"), 0, 0);
        EXPECT_TRUE(framework.SendEvent(line));
    }
    EXPECT_TRUE(framework.SendEvent(tXFrameEvent(tXFrameEvent::kShutdown, 0, 0)));

    for (const FrameEventLog* listener : {&application, &texture}) {
        ASSERT_EQ(listener->seen.size(), 2u);
        EXPECT_EQ(listener->seen[0].type, 6);
        EXPECT_EQ(listener->seen[0].text, "FX.Volume=50");
        EXPECT_EQ(listener->seen[1].type, 8);
        // The shutdown event is built with two zero numbers and no text, and must arrive with both
        // numbers zero and an empty text.
        EXPECT_EQ(listener->seen[1].number1, 0);
        EXPECT_EQ(listener->seen[1].number2, 0);
        EXPECT_EQ(listener->seen[1].text, "");
    }
}

}  // namespace

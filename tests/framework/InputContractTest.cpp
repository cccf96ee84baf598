/*
 * Checks the layering of the input service contract. Static asserts show that the
 * producer-over-service template derives from both the input interface and ITask. A small
 * interface of the same shape is then registered by name in the environment, looked up, and used
 * to send input events to listeners. Further tests pin how mouse positions pack into one int and
 * the two ways an ITask ends.
 */
#include "Common/events/EventProducerImpl.h"
#include "framework/input/InputEvent.h"
#include "framework/input/XInput.h"

#include "Common/services/Environment.h"
#include "Common/services/ServiceImpl.h"
#include "Common/events/EventListener.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

using Vantor::tInputEvent;

// The input services' base: the default service behaviour and the listener
// list on the input contract.
using InputServiceBase = EventProducerImpl<tInputEvent, Osk::Service::ServiceImpl<Vantor::XInput>>;
static_assert(std::is_base_of_v<Vantor::XInput, InputServiceBase>);
static_assert(std::is_base_of_v<Osk::ITask, InputServiceBase>);

// The same layering on a small contract of the same shape.
class IEventSource : public Osk::IService, public IEventProducer<tInputEvent> {};
// Gets its listener list and its default service replies from the two template layers alone, and
// declares no members of its own.
class EventSource : public EventProducerImpl<tInputEvent, Osk::Service::ServiceImpl<IEventSource>> {};

class Recorder : public EventListener<tInputEvent> {
public:
    bool ProcessEvent(const tInputEvent& event) override
    {
        seen.push_back(event);
        if (source != nullptr) {
            // RemoveListener is called from inside ProcessEvent, so sending must cope with the
            // list changing mid-delivery. "leaves" is expected to see only the first event, while
            // "stays", added after it, still receives that event.
            source->RemoveListener(this);  // leaves after this delivery
        }
        return true;
    }
    std::vector<tInputEvent> seen;
    EventSource* source = nullptr;
};

TEST(InputContractTest, AServiceWithAProducerPartIsFoundByNameAndSendsToItsListeners)
{
    EventSource source;
    Osk::Service::Environment& registry = Osk::Service::Environment::Instance();
    // The registry is shared through Instance(), so the test removes "Input" at its end.
    registry.SetService("Input", &source);
    IEventSource* const found = dynamic_cast<IEventSource*>(registry.GetService("Input"));
    ASSERT_EQ(found, &source);
    // The default service reply to an unknown notification is expected to be false.
    EXPECT_FALSE(found->ProcessNotification("x.y", nullptr));

    Recorder stays;
    Recorder leaves;
    leaves.source = &source;
    found->AddListener(&leaves);
    found->AddListener(&stays);
    EXPECT_TRUE(found->SendEvent(tInputEvent(tInputEvent::kBindingActive, 0, 0, "Jump")));
    EXPECT_TRUE(found->SendEvent(tInputEvent(tInputEvent::kKeyDown, 61, 1)));
    found->RemoveAllListeners();
    // After RemoveAllListeners no listener takes the event, and the send is expected to return
    // false.
    EXPECT_FALSE(found->SendEvent(tInputEvent(tInputEvent::kKeyUp, 61, 0)));
    registry.RemoveService("Input");

    ASSERT_EQ(leaves.seen.size(), 1u);
    EXPECT_EQ(leaves.seen[0].text, "Jump");
    ASSERT_EQ(stays.seen.size(), 2u);
    EXPECT_EQ(stays.seen[0].type, tInputEvent::kBindingActive);
    EXPECT_EQ(stays.seen[1].type, tInputEvent::kKeyDown);
    EXPECT_EQ(stays.seen[1].value, 61);
    EXPECT_EQ(stays.seen[1].param, 1);
    // An event built without text carries an empty string.
    EXPECT_EQ(stays.seen[1].text, "");
}

TEST(InputContractTest, MousePositionsPackAsXTimes65536PlusY)
{
    struct Case {
        int32_t x, y, value;
    };
    // Worked case: {10, 20} packs to 10 * 65536 + 20 = 655380. The case {0, -1} gives -1, which
    // shows that y is added as a signed value and is not masked.
    const Case cases[] = {
        {10, 20, 10 * 65536 + 20},
        {0, 0, 0},
        {799, 599, 799 * 65536 + 599},
        {40000, 5, static_cast<int32_t>(40000u * 65536u + 5u)},  // wraps in 32 bits, no overflow
        {0, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tInputEvent::PackPosition(c.x, c.y), c.value) << c.x << ", " << c.y;
    }
}

TEST(InputContractTest, ATaskHasTwoEndingsThatBothFinishIt)
{
    Osk::ITask plain;
    // A plain ITask counts as finished as soon as it is constructed, and calling both endings
    // keeps it finished.
    EXPECT_TRUE(plain.IsFinished());
    plain.SetFinished();
    plain.Finish();
    EXPECT_TRUE(plain.IsFinished());

    // Each ending is an operation of its own that a task may take over.
    struct CountingTask : Osk::ITask {
        void SetFinished() override { ++setFinished; }
        void Finish() override { ++finish; }
        int setFinished = 0;
        int finish = 0;
    } counting;
    Osk::ITask& task = counting;
    // The calls go through the base reference, so the separate counts show that each ending is
    // overridden on its own.
    task.SetFinished();
    task.Finish();
    task.Finish();
    EXPECT_EQ(counting.setFinished, 1);
    EXPECT_EQ(counting.finish, 2);
}

}  // namespace

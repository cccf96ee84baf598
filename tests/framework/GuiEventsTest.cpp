/*
 * Checks the GUI event records and how they are delivered. The ComponentEvent, DragRecord and
 * OutputEvent constructors are run over pattern-filled storage or on the stack, and every field is
 * compared against the expected value. Listener subclasses then read a pointer carried in an
 * integer field when an event is queued or sent. The last test also copies a listener that holds a
 * queued event, and a producer that holds a listener, and expects each copy to deliver on its own.
 */
#include "Common/events/EventListener.h"
#include "Common/events/EventProducer.h"
#include "gui/ComponentEvent.h"
#include "gui/DragRecord.h"
#include "gui/OutputEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using GUI::ComponentEvent;
using GUI::OutputEvent;

// Storage filled with a pattern, so that a field the constructor forgets shows
// up as garbage instead of passing by luck of zeroed memory.
template <typename Record>
struct alignas(Record) DirtyStorage {
    DirtyStorage() { std::memset(bytes, 0xA5, sizeof(bytes)); }
    // Sized for one Record and aligned for it through the struct's alignas, so placement new may
    // construct a Record in these bytes.
    unsigned char bytes[sizeof(Record)];
};

// The tests only compare these pointers and never read through them, so no Component needs to
// exist at the address.
GUI::Component* FakeComponent(uintptr_t address) { return reinterpret_cast<GUI::Component*>(address); }

TEST(ComponentEventTest, ConstructorSetsTypeAndComponentAndZeroesTheRest)
{
    DirtyStorage<ComponentEvent> storage;
    GUI::Component* const component = FakeComponent(0x7ffe12345670u);
    // The event is built over the 0xA5 bytes, so each zero expected below can only have been
    // written by the constructor.
    const ComponentEvent* event = new (storage.bytes) ComponentEvent(ComponentEvent::kDragQuery, component);

    EXPECT_EQ(event->type, 768);
    EXPECT_EQ(event->component, component);
    EXPECT_EQ(event->buttons, 0);
    EXPECT_EQ(event->x, 0);
    EXPECT_EQ(event->y, 0);
    EXPECT_EQ(event->value, 0);
    EXPECT_EQ(event->key, 0);
}

TEST(DragRecordTest, NewRecordHasEveryFieldZero)
{
    DirtyStorage<DragRecord> storage;
    const DragRecord* record = new (storage.bytes) DragRecord();

    EXPECT_EQ(record->source, nullptr);
    EXPECT_EQ(record->dragComponent, nullptr);
    EXPECT_EQ(record->reserved, 0);
    EXPECT_EQ(record->offsetX, 0);
    EXPECT_EQ(record->offsetY, 0);
}

// Each argument lands in its own field, and an address above 4 GiB in param1
// survives whole.
TEST(OutputEventTest, ConstructorFillsEachFieldFromItsArgument)
{
    GUI::Component* const component = FakeComponent(0x7ffe00001230u);
    const intptr_t record = static_cast<intptr_t>(0x00005555deadbee0);
    const OutputEvent event(OutputEvent::kDropped, 42, component, record, -1, 3, 4);

    EXPECT_EQ(event.type, 0x2032);
    EXPECT_EQ(event.componentId, 42);
    EXPECT_EQ(event.component, component);
    EXPECT_EQ(event.param1, record);
    EXPECT_EQ(event.param2, -1);
    EXPECT_EQ(event.param3, 3);
    EXPECT_EQ(event.param4, 4);

    // Only the type, id and component are given, so the four params take their defaults, which are
    // expected to be zero.
    const OutputEvent bare(OutputEvent::kMouseEntered, 7, component);
    EXPECT_EQ(bare.param1, 0);
    EXPECT_EQ(bare.param2, 0);
    EXPECT_EQ(bare.param3, 0);
    EXPECT_EQ(bare.param4, 0);
}

class ComponentEventLog : public EventListener<ComponentEvent> {
public:
    bool ProcessEvent(const ComponentEvent& event) override
    {
        // value holds the address of a std::string owned by the sender, and the listener copies
        // that string. The caller must therefore keep it alive until the queue is processed.
        captions.push_back(*reinterpret_cast<const std::string*>(event.value));
        return false;
    }
    std::vector<std::string> captions;
};

class OutputEventLog : public EventListener<OutputEvent> {
public:
    bool ProcessEvent(const OutputEvent& event) override
    {
        const DragRecord* record = reinterpret_cast<const DragRecord*>(event.param1);
        // Packs both offsets into one int so a single compare checks them: offsetX 12 and offsetY
        // 34 give 12 * 1000 + 34 = 12034.
        offsets.push_back(record->offsetX * 1000 + record->offsetY);
        return true;
    }
    std::vector<int> offsets;
};

// Pointers travel in value and param1 through the template instances, and the
// copies that game states and components are cloned by keep the queue and the
// listener list.
TEST(GuiEventsTest, PointersSurviveDeliveryAndCopiesKeepQueueAndListeners)
{
    const std::string caption = "Start";
    ComponentEvent setCaption(ComponentEvent::kSetCaption, nullptr);
    setCaption.value = reinterpret_cast<intptr_t>(&caption);

    ComponentEventLog component;
    component.QueueEvent(setCaption);
    // The copy is made after QueueEvent. Both logs below expect "Start" once, which shows the
    // clone carries the pending event and the original still keeps it.
    ComponentEventLog clone = component;
    clone.ProcessQueuedEvents();
    component.ProcessQueuedEvents();
    EXPECT_EQ(clone.captions, std::vector<std::string>{"Start"});
    EXPECT_EQ(component.captions, std::vector<std::string>{"Start"});

    DragRecord record;
    record.offsetX = 12;
    record.offsetY = 34;
    OutputEventLog state;
    EventProducer<OutputEvent> container;
    container.AddListener(&state);
    // Copied while state is registered, so clearing the original's listeners on the next line must
    // not reach the copy.
    const EventProducer<OutputEvent> containerCopy = container;
    container.RemoveAllListeners();

    EventProducer<OutputEvent> sender = containerCopy;
    const OutputEvent dropped(OutputEvent::kDropped, 1, nullptr, reinterpret_cast<intptr_t>(&record));
    // sender is a copy of the copy and still holds state, so its send is expected to report true.
    // container has no listeners left and reports false, and state records the drop only once.
    EXPECT_TRUE(sender.SendEvent(dropped));
    EXPECT_FALSE(container.SendEvent(dropped));
    EXPECT_EQ(state.offsets, std::vector<int>{12034});
}

}  // namespace

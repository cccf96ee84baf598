/*
 * Checks how a root component routes mouse input: hit testing, frame and client presses, moving a
 * window by its frame, mouse capture, modal blocking and drag and drop. Each test builds a
 * TestRoot, adds components made with new, and drives it through ProcessEvent with Mouse events;
 * the optional last argument of Mouse is the held buttons. NotingComponent and ListenerLog write
 * lines to a shared Journal, so a test compares those lines with the order it expects. Clearing
 * the journal before the step under test keeps lines written during setup out of the comparison.
 */
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace guitest;

// The journal lines without their last word, the parameter, where that is an
// address.
std::vector<std::string> WithoutParameter(const std::vector<std::string>& lines)
{
    std::vector<std::string> cut;
    for (const std::string& line : lines) {
        // rfind finds the last space and substr keeps what lies before it, so "T out 0x2032
        // <address>" becomes "T out 0x2032"; a line with no space gets npos from rfind and is kept
        // whole.
        cut.push_back(line.substr(0, line.rfind(' ')));
    }
    return cut;
}

TEST(MouseRoutingTest, HitTestPrefersTheLaterChildAndSkipsHiddenDeletedAndIgnored)
{
    enum Change { kNone, kHide, kDelete, kIgnore };
    struct Case {
        Change change;
        bool skipIgnored;
        bool expectLater;
    };
    // Point (60, 60) lies inside both siblings, earlier at (0, 0) and later at (50, 50), each 100
    // by 100. The later one wins unless it is hidden, deleted or flagged as ignored, and an
    // ignored one still wins when the last argument of ComponentAt is false.
    const std::vector<Case> cases = {
        {kNone, true, true},    {kHide, true, false},   {kDelete, true, false},
        {kIgnore, true, false}, {kIgnore, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "change " << test.change << " skip " << test.skipIgnored);
        TestRoot root;
        Component* const earlier = new Component(0, 0, 100, 100, 1);
        Component* const later = new Component(50, 50, 100, 100, 2);
        root.Add(earlier);
        root.Add(later);
        switch (test.change) {
        case kHide: later->SetVisible(false); break;
        case kDelete: root.Delete(later); break;
        case kIgnore: later->ModifyFlags(Component::kIgnoredByHitTest, 0); break;
        case kNone: break;
        }
        EXPECT_EQ(root.ComponentAt({60, 60}, false, test.skipIgnored), test.expectLater ? later : earlier);
    }

    TestRoot root;
    Component* const window = new Component(10, 10, 100, 100, 1);
    Component* const button = new Component(5, 5, 20, 20, 2);
    root.Add(window);
    window->Add(button);
    // (20, 20) is (10, 10) in the window, (9, 9) in its client area, (4, 4) in the button.
    EXPECT_EQ(root.ComponentAt({20, 20}, true, true), button);
    // With false as the second argument the search stops at the top-level window instead of
    // descending to the button.
    EXPECT_EQ(root.ComponentAt({20, 20}, false, true), window);
    // (5, 5) lies left of and above the window at (10, 10), so nothing is hit even when
    // descending.
    EXPECT_EQ(root.ComponentAt({5, 5}, true, true), nullptr);
}

// A press on the frame reaches the child as a frame press relative to its
// corner and counts as used; a wheel over the frame is not delivered.
TEST(MouseRoutingTest, FramePressesAndClientPresses)
{
    Journal journal;
    TestRoot root;
    NotingComponent* const child = new NotingComponent("C", 10, 10, 100, 100, &journal);
    root.Add(child);
    child->ModifyEdge(Component::kRaisedEdge, 0);  // client area from (2, 2)
    // Placeholder that the frame handler overwrites; the checks read its type and coordinates.
    ComponentEvent seen(0, nullptr);
    // The handler returns false, yet the press below still makes ProcessEvent return true.
    child->onEvent[ComponentEvent::kFrameLeftButtonDown] = [&](const ComponentEvent& event) {
        seen = event;
        return false;
    };
    // Clears any lines written while the child was added and given its edge, so only routed events
    // count.
    journal.lines.clear();

    // (11, 11) is (1, 1) from the child's corner at (10, 10), inside the two-pixel raised edge, so
    // the press becomes a frame press with those corner-relative coordinates.
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 11, 11, 1)));
    EXPECT_EQ(seen.type, ComponentEvent::kFrameLeftButtonDown);
    EXPECT_EQ(seen.x, 1);
    EXPECT_EQ(seen.y, 1);
    journal.lines.clear();
    // A wheel over the same frame point is reported unused and reaches no component.
    EXPECT_FALSE(root.ProcessEvent(Mouse(ComponentEvent::kWheel, 11, 11)));
    EXPECT_TRUE(journal.lines.empty());

    // From here on, only output events are journalled, and only the one type noted below.
    child->noteComponentEvents = false;
    child->NoteOutput(OutputEvent::kLeftButtonDown);
    // 50 − 10 − 2 = 38: this press is measured from the client area, which the raised edge starts
    // at (2, 2).
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 50, 40, 1)));
    EXPECT_EQ(journal.lines, std::vector<std::string>{"C out 0x1003 38"}) << "client coordinates";
    EXPECT_FALSE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 500, 500, 1))) << "nothing hit";
}

// A movable top-level component grabbed on its frame follows the mouse with
// the grabbed point fixed under it, is busy while it moves and is let go by
// a move without buttons.
TEST(MouseRoutingTest, FrameMoveKeepsTheGrabbedPointUnderTheMouse)
{
    TestRoot root;
    Component* const window = new Component(100, 100, 200, 150, 1);
    root.Add(window);
    window->ModifyEdge(Component::kRaisedEdge, 0);
    window->ModifyFlags(Component::kMovable, 0);

    // (101, 102) is (1, 2) from the window's corner. Moving there with a button held starts the
    // frame move, marks the window busy and focuses it.
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 101, 102, 1)));
    EXPECT_EQ(root.frameMoved_, window);
    EXPECT_NE(window->Flags() & Component::kBusy, 0);
    EXPECT_EQ(root.FocusedComponent(), window);
    // Each later move puts the corner at the mouse minus (1, 2): (151, 122) gives (150, 120), and
    // (20, 30) gives (19, 28).
    for (const POINT mouse : {POINT{151, 122}, POINT{160, 90}, POINT{20, 30}}) {
        EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, mouse.x, mouse.y, 1)));
        EXPECT_EQ(window->Position().x + 1, mouse.x);
        EXPECT_EQ(window->Position().y + 2, mouse.y);
    }
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 0, 0, 1))) << "swallowed while moving";
    // A move with no buttons ends the move and clears busy but does not move the window: x stays
    // 19 from the last held move, not 25 − 1 = 24.
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 25, 35)));
    EXPECT_EQ(root.frameMoved_, nullptr);
    EXPECT_EQ(window->Flags() & Component::kBusy, 0);
    EXPECT_EQ(window->Position().x, 19);
}

// The captured component gets every mouse event in coordinates relative to
// its own corner, with a leave event first once the mouse has left it.
TEST(MouseRoutingTest, CaptureDeliversInLocalCoordinates)
{
    Journal journal;
    TestRoot root;
    NotingComponent* const captor = new NotingComponent("C", 100, 100, 50, 50, &journal);
    NotingComponent* const other = new NotingComponent("O", 300, 300, 50, 50, &journal);
    captor->noteComponentEvents = false;
    other->noteComponentEvents = false;
    root.Add(captor);
    root.Add(other);
    for (const int type : {OutputEvent::kMouseEntered, OutputEvent::kMouseLeft, OutputEvent::kMouseMoved}) {
        captor->NoteOutput(type);
        other->NoteOutput(type);
    }
    captor->CaptureMouse();
    EXPECT_EQ(root.CapturedComponent(), captor);

    // Both moves go to the captor; the second point lies over the other component, which still
    // hears nothing.
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 110, 120)));
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 310, 320)));
    // The last word is x from the captor's corner: 110 − 100 = 10, and 310 − 100 = 210, far
    // outside its 50-pixel width.
    const std::vector<std::string> expected = {
        "C out 0x1000 0",
        "C out 0x1004 10",
        "C out 0x1001 0",
        "C out 0x1004 210",
    };
    EXPECT_EQ(journal.lines, expected);

    root.ReleaseCapture();
    journal.lines.clear();
    // Without capture, the move is hit-tested to the other component and measured from its client
    // area, one pixel in from the corner as in the hit test: 310 − 300 − 1 = 9.
    root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 310, 320));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"O out 0x1000 0", "O out 0x1004 9"}));
}

// Capture events are delivered locally only: the top level's listeners hear
// none of them.
TEST(MouseRoutingTest, CaptureEventsGoToTheComponentsOnly)
{
    Journal journal;
    TestRoot root;
    ListenerLog top("top", journal);
    root.AddListener(&top);
    NotingComponent* const first = new NotingComponent("A", 0, 0, 10, 10, &journal);
    NotingComponent* const second = new NotingComponent("B", 20, 0, 10, 10, &journal);
    for (NotingComponent* component : {first, second}) {
        component->noteComponentEvents = false;
        component->NoteOutput(OutputEvent::kMouseCaptured);
        component->NoteOutput(OutputEvent::kCaptureLost);
        root.Add(component);
    }
    first->CaptureMouse();
    second->CaptureMouse();
    root.ReleaseCapture();
    // Taking capture from A gives A a line whose parameter is B before B's own line.
    // ReleaseCapture ends with a line for B whose parameter is 0, and no line starts with top.
    const std::vector<std::string> expected = {"A out 0x2010 0", "A out 0x2011 B", "B out 0x2010 0", "B out 0x2011 0"};
    EXPECT_EQ(journal.lines, expected);
    EXPECT_EQ(root.CapturedComponent(), nullptr);
    // top is declared after root and so is destroyed first; taking it off root's listeners here
    // keeps root from holding it.
    root.RemoveListener(&top);
}

TEST(MouseRoutingTest, ModalComponentBlocksEverythingOutsideIt)
{
    TestRoot root;
    Component* const sibling = new Component(0, 0, 100, 100, 1);
    Component* const dialog = new Component(200, 0, 100, 100, 2);
    Component* const button = new Component(10, 10, 20, 20, 3);
    root.Add(sibling);
    root.Add(dialog);
    dialog->Add(button);
    dialog->MakeModal();

    // (50, 50) on the sibling outside the modal dialog is refused and focuses nothing.
    EXPECT_FALSE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 50, 50, 1)));
    EXPECT_EQ(root.FocusedComponent(), nullptr);
    // (250, 80) hits the dialog itself and (215, 15) the button inside it; presses inside the
    // modal component are used and focus what they hit.
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 250, 80, 1)));
    EXPECT_EQ(root.FocusedComponent(), dialog);
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 215, 15, 1)));
    EXPECT_EQ(root.FocusedComponent(), button);

    // Deleting the modal component clears the modal state, so the sibling takes presses again.
    root.Delete(dialog);
    EXPECT_EQ(root.ModalComponent(), nullptr);
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 50, 50, 1)));
}

// A drag from a drag source: a handler of 0x2033 supplies the drag
// component, which follows the mouse until the button is released; over a
// drop target that one hears 0x2032 twice (the top level once), over nothing
// the drag component reports 0x2031; the drag component is deleted either way.
TEST(MouseRoutingTest, DragFromStartToDropOnATargetAndOnNothing)
{
    for (const bool onTarget : {true, false}) {
        SCOPED_TRACE(onTarget ? "on a target" : "on nothing");
        Journal journal;
        TestRoot root;
        ListenerLog top("top", journal);
        root.AddListener(&top);
        NotingComponent* const source = new NotingComponent("S", 0, 0, 100, 100, &journal);
        NotingComponent* const target = new NotingComponent("T", 200, 0, 100, 100, &journal);
        bool dragFreed = false;
        // dragFreed stays false while D is only marked deleted and must be true after root.Update
        // below.
        NotingComponent* const dragged = new NotingComponent("D", 0, 0, 20, 20, &journal, &dragFreed);
        for (NotingComponent* component : {source, target, dragged}) {
            component->noteComponentEvents = false;
        }
        root.Add(source);
        root.Add(target);
        source->ModifyFlags(Component::kDragSource, 0);
        target->ModifyFlags(Component::kDropTarget, 0);
        source->NoteOutput(OutputEvent::kDragRequested);
        // The event's param1 carries the DragRecord, already filled with the source and an x
        // offset of 9 for a press at x 10 (its client x). Storing dragged there supplies the
        // component to drag.
        source->onOutput[OutputEvent::kDragRequested] = [&](const OutputEvent& event) {
            DragRecord* const record = reinterpret_cast<DragRecord*>(event.param1);
            EXPECT_EQ(record->source, source);
            EXPECT_EQ(record->offsetX, 9);
            record->dragComponent = dragged;
        };
        std::vector<DragRecord> drops;
        target->NoteOutput(OutputEvent::kDropped);
        target->onOutput[OutputEvent::kDropped] = [&](const OutputEvent& event) {
            drops.push_back(*reinterpret_cast<const DragRecord*>(event.param1));
        };

        // The first held move over the drag source starts the drag. The root adopts the supplied
        // component and flags it ignored by hit testing, so, sitting under the mouse as a later
        // child, it cannot win the hit test over a drop target.
        EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 10, 10, 1)));
        EXPECT_EQ(root.DragComponent(), dragged);
        EXPECT_EQ(root.DragSource(), source);
        EXPECT_EQ(dragged->Container(), &root);
        EXPECT_NE(dragged->Flags() & Component::kIgnoredByHitTest, 0);
        EXPECT_EQ(dragged->Position().x, 9);

        // While the button is held, x follows the mouse exactly: 250.
        EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 250, 50, 1)));
        EXPECT_EQ(dragged->Position().x, 250);
        ComponentEvent key(ComponentEvent::kKeyDown, nullptr);
        EXPECT_TRUE(root.ProcessEvent(key)) << "everything is used during a drag";
        journal.lines.clear();

        const int dropX = onTarget ? 250 : 500;
        // A move without buttons ends the drag: at 250 it is over the target, at 500 it is over
        // nothing.
        EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, dropX, 50)));
        const std::vector<std::string> expected =
            onTarget ? std::vector<std::string>{"T out 0x2032", "top 0x2032", "T out 0x2032"}
                     : std::vector<std::string>{"top 0x2031"};
        EXPECT_EQ(WithoutParameter(journal.lines), expected);
        if (onTarget) {
            // The target heard two notices, each with a record; the first names the source and the
            // drag component.
            ASSERT_EQ(drops.size(), 2u);
            EXPECT_EQ(drops[0].source, source);
            EXPECT_EQ(drops[0].dragComponent, dragged);
        }
        // Both outcomes leave no drag state; the drag component is only marked deleted until
        // root.Update frees it.
        EXPECT_EQ(root.DragComponent(), nullptr);
        EXPECT_EQ(root.DragSource(), nullptr);
        EXPECT_TRUE(dragged->IsDeleted());
        root.Update(0.0f);
        EXPECT_TRUE(dragFreed);
        root.RemoveListener(&top);
    }
}

// A derived source that answers the drag query itself places the drag
// component at the mouse plus the offset it gives, without 0x2033.
TEST(MouseRoutingTest, DragQueryAnsweredByTheSource)
{
    Journal journal;
    TestRoot root;
    ListenerLog top("top", journal);
    root.AddListener(&top);
    NotingComponent* const source = new NotingComponent("S", 0, 0, 100, 100, &journal);
    source->noteComponentEvents = false;
    Component* const dragged = new Component(0, 0, 20, 20, 5);
    // The handler receives the DragRecord through event.value rather than param1, fills in the
    // component and an offset, and returns true.
    source->onEvent[ComponentEvent::kDragQuery] = [&](const ComponentEvent& event) {
        DragRecord* const record = reinterpret_cast<DragRecord*>(event.value);
        record->dragComponent = dragged;
        record->offsetX = -5;
        record->offsetY = -6;
        return true;
    };
    root.Add(source);
    source->ModifyFlags(Component::kDragSource, 0);
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 30, 40, 1)));
    EXPECT_EQ(root.DragComponent(), dragged);
    // Mouse (30, 40) is (29, 39) in the source's client area; adding the offset (−5, −6) gives
    // (24, 33).
    EXPECT_EQ(dragged->Position().x, 29 - 5);
    EXPECT_EQ(dragged->Position().y, 39 - 6);
    EXPECT_EQ(source->DragAnchor().x, -5);
    // Only the top level's lines appear: the source's component events are off and it notes no
    // output here.
    const std::vector<std::string> expected = {"top 0x1000", "top 0x1004", "top 0x2030"};
    EXPECT_EQ(WithoutParameter(journal.lines), expected);
    root.RemoveListener(&top);
}

}  // namespace

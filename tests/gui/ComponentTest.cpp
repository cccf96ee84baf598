/*
 * Tests a single component: edge metrics and the client rectangle, which outputs each input event
 * raises in each state, mouse enter and leave, focus on click, setters and tree queries, cloning,
 * and the tree dump. Most tests place the component under a TestRoot and watch what reaches a
 * listener added to that root. Results are therefore judged by the output types journaled or
 * collected there, not by internal state.
 */
#include "GuiTestSupport.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace guitest;

TEST(ComponentTest, EdgeMetricsByEdgeAndSize)
{
    struct Case {
        int edge;
        int width, height;
        int edgeWidth;
        Rect client;
    };
    const auto rect = [](int left, int top, int right, int bottom) { return Rect{left, top, right, bottom}; };
    // Each edge value gives a border of 1 or 2 on every side, and the client rectangle is the
    // outer one inset by it. Nothing is clamped: 3×3 with width 2 gives (2, 2, 1, 1), and 0×0 with
    // width 1 gives (1, 1, -1, -1).
    const std::vector<Case> cases = {
        {0, 100, 50, 1, rect(1, 1, 99, 49)},   {0x1, 100, 50, 2, rect(2, 2, 98, 48)},
        {0x2, 100, 50, 1, rect(1, 1, 99, 49)}, {0x4, 100, 50, 2, rect(2, 2, 98, 48)},
        {0x6, 100, 50, 1, rect(1, 1, 99, 49)}, {0x4, 3, 3, 2, rect(2, 2, 1, 1)},
        {0, 0, 0, 1, rect(1, 1, -1, -1)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "edge " << test.edge << " size " << test.width << "x" << test.height);
        Component component(0, 0, test.width, test.height, 1);
        component.ModifyEdge(test.edge, -1);
        EXPECT_EQ(component.EdgeWidth(3), test.edgeWidth);
        EXPECT_EQ(component.EdgeHeight(6), test.edgeWidth);
        const Rect& client = component.ClientRectangle();
        EXPECT_EQ(client.left, test.client.left);
        EXPECT_EQ(client.top, test.client.top);
        EXPECT_EQ(client.right, test.client.right);
        EXPECT_EQ(client.bottom, test.client.bottom);
        POINT size = {10, 10};
        // true adds the edge on both sides and false takes it off again, so the width returns to
        // 10.
        component.AdjustSizeForEdges(size, true);
        EXPECT_EQ(size.x, 10 + 2 * test.edgeWidth);
        component.AdjustSizeForEdges(size, false);
        EXPECT_EQ(size.x, 10);
    }

    Component raised(0, 0, 1, 1, 1);
    raised.ModifyEdge(Component::kRaisedEdge, 0);
    // A raised edge is 2 wide, so a 10×10 client area gives an outer size of 14×14.
    raised.SetClientSize(10, 10);
    EXPECT_EQ(raised.Width(), 14);
    EXPECT_EQ(raised.Height(), 14);
}

// What each input event raises, by the component's state: a first move
// inside enters before it moves, and a press takes the focus (0x2001).
TEST(ComponentTest, HandleEventByTypeAndState)
{
    enum State { kNormal, kDisabled, kBusy, kDeleted };
    struct Case {
        int type;
        std::vector<std::vector<std::string>> raised;  // by state
        bool usedWhenNormal;
    };
    const std::vector<std::string> none;
    // Disabled and deleted components raise nothing. A busy one still raises enter, leave and the
    // three key outputs, but no move, wheel or button output. Only a normal left press reports the
    // event as used.
    const std::vector<Case> cases = {
        {ComponentEvent::kMouseEntered, {{"0x1000"}, none, {"0x1000"}, none}, false},
        {ComponentEvent::kMouseLeft, {{"0x1001"}, none, {"0x1001"}, none}, false},
        {ComponentEvent::kMouseMoved, {{"0x1000", "0x1004"}, none, none, none}, false},
        {ComponentEvent::kWheel, {{"0x1007"}, none, none, none}, false},
        {ComponentEvent::kLeftButtonDown, {{"0x1003", "0x2001"}, none, none, none}, true},
        {ComponentEvent::kLeftButtonUp, {{"0x1002"}, none, none, none}, false},
        {ComponentEvent::kRightButtonDown, {{"0x1006", "0x2001"}, none, none, none}, false},
        {ComponentEvent::kRightButtonUp, {{"0x1005"}, none, none, none}, false},
        {ComponentEvent::kFrameLeftButtonDown, {none, none, none, none}, false},
        {ComponentEvent::kKeyDown, {{"0x1100"}, none, {"0x1100"}, none}, false},
        {ComponentEvent::kKeyUp, {{"0x1101"}, none, {"0x1101"}, none}, false},
        {ComponentEvent::kCharacter, {{"0x1102"}, none, {"0x1102"}, none}, false},
    };
    for (const Case& test : cases) {
        for (const State state : {kNormal, kDisabled, kBusy, kDeleted}) {
            SCOPED_TRACE(testing::Message() << "type " << test.type << " state " << state);
            Journal journal;
            TestRoot root;
            Component* const component = new Component(0, 0, 50, 50, 1);
            root.Add(component);
            if (state == kDisabled) {
                component->Enable(false);
            } else if (state == kBusy) {
                component->TryLock();
            } else if (state == kDeleted) {
                root.Delete(component);
            }
            std::vector<std::string> heard;
            // Records each output type as hex and returns false, so it does not claim the output.
            struct Listener : EventListener<OutputEvent> {
                explicit Listener(std::vector<std::string>& lines) : heard(lines) {}
                bool ProcessEvent(const OutputEvent& event) override
                {
                    heard.push_back(Journal::Hex(event.type));
                    return false;
                }
                std::vector<std::string>& heard;
            } listener(heard);
            root.AddListener(&listener);
            // (5, 5) lies inside the 50×50 component; key is set so the key events carry a value.
            ComponentEvent event = Mouse(test.type, 5, 5, 1);
            event.key = 30;
            // The event goes to the component directly, not through the root's routing.
            const bool used = component->ProcessEvent(event);
            EXPECT_EQ(heard, test.raised[state]);
            EXPECT_EQ(used, state == kNormal && test.usedWhenNormal);
            root.RemoveListener(&listener);
        }
    }
}

TEST(ComponentTest, EnterOnFirstMoveAndLeaveWhenTheMouseMovesOn)
{
    Journal journal;
    TestRoot root;
    ListenerLog top("top", journal);
    root.AddListener(&top);
    NotingComponent* const a = new NotingComponent("A", 0, 0, 50, 50, &journal);
    NotingComponent* const b = new NotingComponent("B", 60, 0, 50, 50, &journal);
    for (NotingComponent* component : {a, b}) {
        component->noteComponentEvents = false;
        root.Add(component);
    }
    // The first move enters A and then moves, the second only moves, and the move to (70, 10)
    // leaves A and enters B. The move values 9 and 11 equal x less the component's position and
    // its edge of 1; for B that is 70 − 60 − 1 = 9.
    root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 10, 10));
    root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 12, 10));
    root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 70, 10));
    const std::vector<std::string> expected = {
        "top 0x1000 0", "top 0x1004 9", "top 0x1004 11", "top 0x1001 0", "top 0x1000 0", "top 0x1004 9",
    };
    EXPECT_EQ(journal.lines, expected);
    // Only B, the component now under the mouse, ends up pushed.
    EXPECT_FALSE(a->IsPushed());
    EXPECT_TRUE(b->IsPushed());
    root.RemoveListener(&top);
}

TEST(ComponentTest, ClickFocusesUnlessAChildIsHitOrFocusIsRefused)
{
    TestRoot root;
    Component* const panel = new Component(0, 0, 200, 200, 1);
    Component* const button = new Component(10, 10, 50, 50, 2);
    root.Add(panel);
    panel->Add(button);

    // (150, 150) is inside the panel but outside the button, so the panel takes the focus.
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 150, 150, 1)));
    EXPECT_EQ(root.FocusedComponent(), panel);
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 20, 20, 1)));
    EXPECT_EQ(root.FocusedComponent(), button) << "the child answers first; the panel does not take the focus";

    // With kNoFocusOnClick, the panel still reports the click as used but leaves the focus on the
    // button.
    panel->ModifyFlags(Component::kNoFocusOnClick, 0);
    EXPECT_TRUE(root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 150, 150, 1)));
    EXPECT_EQ(root.FocusedComponent(), button);
}

TEST(ComponentTest, SettersSendTheirEventsAndQueriesFollowTheTree)
{
    Journal journal;
    NotingComponent component("C", 0, 0, 10, 10, &journal);
    // On a fresh component, ModifyFlags returns kCustomDisplay alone.
    EXPECT_EQ(component.ModifyFlags(Component::kCustomDisplay, 0), Component::kCustomDisplay);
    component.ModifyStyle(0x3, 0);
    component.SetPosition(4, 5);
    component.Enable(false);
    component.SetCaptionText("Start");
    const std::vector<std::string> expected = {"C in 265", "C in 264", "C in 256", "C in 257", "C in 261", "C in 263"};
    EXPECT_EQ(journal.lines, expected);
    EXPECT_EQ(component.Caption(), "Start");
    EXPECT_EQ(component.Position().x, 4);
    EXPECT_FALSE(component.IsEnabled());

    Component grandparent(1);
    Component* const parent = new Component(2);
    Component* const child = new Component(3);
    // twin shares ID 3 with child but sits directly under grandparent.
    Component* const twin = new Component(3);
    grandparent.Add(parent);
    parent->Add(child);
    grandparent.Add(twin);
    EXPECT_EQ(grandparent.FindChildByID(3), twin) << "a direct child wins over a deeper one";
    // Disabling the grandparent makes the grandchild report itself as disabled too.
    grandparent.Enable(false);
    EXPECT_FALSE(child->IsEnabled());
    EXPECT_EQ(child->Owner(), parent);
    EXPECT_TRUE(child->IsWithin(&grandparent));
    // twin is a sibling of parent, not within it.
    EXPECT_FALSE(twin->IsWithin(parent));
}

TEST(ComponentTest, CloneCopiesAChildlessComponent)
{
    Component original(3, 4, 30, 40, "Caption", 9);
    // Edge, colour, caption and ID are set so each can be checked on the clone; the child is added
    // to show it is not copied.
    original.ModifyEdge(Component::kRaisedEdge, 0);
    original.SetColor(4, 0x80FF0000u, false);
    original.Add(new Component(1));
    // Clone's result is owned by the caller here and freed by the unique_ptr.
    const std::unique_ptr<ICloneAble> copy(original.Clone());
    const Component& clone = static_cast<const Component&>(*copy);
    EXPECT_EQ(clone.ClassName(), "Component");
    EXPECT_EQ(clone.Caption(), "Caption");
    EXPECT_EQ(clone.ID(), 9);
    EXPECT_EQ(clone.Width(), 30);
    EXPECT_EQ(clone.Edge(), Component::kRaisedEdge);
    EXPECT_EQ(clone.Color(4), 0x80FF0000u);
    EXPECT_TRUE(clone.IsColorSet(4));
    EXPECT_TRUE(clone.Children().empty()) << "the children stay with the original";
}

TEST(ComponentTest, DumpTreeWritesOneBoundedLinePerComponent)
{
    LogCapture log;
    Component root(0);
    Component* const child = new Component(0, 0, 10, 10, "Child", 1);
    root.Add(child);
    // The grandchild's caption is 30000 characters long, to show that its dump line is cut short.
    child->Add(new Component(0, 0, 10, 10, std::string(30000, 'x'), 2));
    // Focus and the disabled state are set on child, so its line shows both words.
    root.SetFocus(child);
    child->Enable(false);
    root.DumpTree(0);
    const std::vector<std::string> lines = log.Lines();
    // Only the child and the grandchild produce lines, and the grandchild's line is indented by
    // two spaces.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Component - (Child) Focus Disabled");
    EXPECT_EQ(lines[1].substr(0, 18), "  Component - (xxx");
    EXPECT_LT(lines[1].size(), 25000u);
}

}  // namespace

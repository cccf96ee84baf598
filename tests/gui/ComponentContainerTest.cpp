/*
 * Tests how a component tree defers freeing deleted children until a safe point, clears the root's
 * routing fields when a subtree leaves, moves focus and walks tab stops, visits children during
 * the per-frame update and converts coordinates along the tree. Each test builds its own TestRoot
 * and adds heap components that the tree then owns. It drives the tree through ProcessEvent,
 * Update, Delete, Remove or SetFocus. It then checks Children, flags, a Journal, or a bool that
 * NotingComponent sets when it is freed. Order matters throughout: a component is deleted first, a
 * safe point is reached next, and only then is its memory expected to be gone.
 */
#include "GuiTestSupport.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace guitest;

// A component that deletes itself in its own handler, and then adds a
// sibling (which is a safe point of the container), is still alive when the
// handler goes on using it; it is freed by the next update.
TEST(DeferredDeletionTest, ComponentDeletingItselfInItsHandlerStaysValid)
{
    TestRoot root;
    bool freed = false;
    // self is a raw pointer that the handler reads after Delete; the test expects this to work
    // only because freeing waits for the next safe point.
    NotingComponent* const self = new NotingComponent("A", 10, 10, 50, 50, nullptr, &freed);
    root.Add(self);
    std::string captionAfterward;
    // The left-button-down output is noted before its handler is attached, as every
    // NotingComponent here notes the outputs it watches.
    self->NoteOutput(OutputEvent::kLeftButtonDown);
    self->onOutput[OutputEvent::kLeftButtonDown] = [&](const OutputEvent&) {
        root.Delete(self);
        // Adding to the root is a safe point, yet it must not free self, which was deleted inside
        // the handler that is still running.
        root.Add(new Component(0, 0, 5, 5, 7));
        captionAfterward = self->Caption();
    };

    // The press at (20, 20) falls inside A's square, which spans 10 to 60 on each axis, so A's
    // handler runs.
    root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 20, 20, 1));
    EXPECT_EQ(captionAfterward, "A");
    EXPECT_FALSE(freed);
    EXPECT_TRUE(self->IsDeleted());
    // The deleted A still counts as a child until it is freed, beside the new component with ID 7.
    ASSERT_EQ(root.Children().size(), 2u);

    // The update is the next safe point, so A is freed and only the component with ID 7 remains.
    root.Update(0.02f);
    EXPECT_TRUE(freed);
    ASSERT_EQ(root.Children().size(), 1u);
    EXPECT_EQ(root.Children()[0]->ID(), 7);
}

// Each safe point frees what was deleted before it, in the whole subtree.
TEST(DeferredDeletionTest, DeletedComponentIsFreedAtEachSafePoint)
{
    // Each case names one safe point and a callable that reaches it, given the root and the panel.
    struct SafePoint {
        const char* name;
        std::function<void(TestRoot&, Component& panel)> reach;
    };
    const std::vector<SafePoint> points = {
        {"update", [](TestRoot& root, Component&) { root.Update(0.0f); }},
        {"end of a drawing pass", [](TestRoot& root, Component&) { root.FlushDeleted(true); }},
        {"adding to the root", [](TestRoot& root, Component&) { root.Add(new Component(1)); }},
        {"adding to the panel", [](TestRoot&, Component& panel) { panel.Add(new Component(1)); }},
        {"delete all hidden", [](TestRoot& root, Component&) { root.DeleteAll(true); }},
    };
    // Each case gets a fresh tree, so a child freed in one case never carries into the next.
    for (const SafePoint& point : points) {
        SCOPED_TRACE(point.name);
        TestRoot root;
        Component* const panel = new Component(0, 0, 100, 100, 1);
        root.Add(panel);
        bool freed = false;
        NotingComponent* const child = new NotingComponent("child", 0, 0, 10, 10, nullptr, &freed);
        panel->Add(child);
        // The deletion goes through the panel, so each case checks that a safe point reached from
        // the root or from the panel still frees a grandchild of the root.
        panel->Delete(child);
        EXPECT_FALSE(freed);
        point.reach(root, *panel);
        EXPECT_TRUE(freed);
        EXPECT_FALSE(panel->IsChild(child));
    }

    // Nothing is deleted here; leaving the block destroys the root, which must free the panel and
    // its child.
    bool freed = false;
    {
        TestRoot root;
        Component* const panel = new Component(1);
        root.Add(panel);
        panel->Add(new NotingComponent("child", 0, 0, 10, 10, nullptr, &freed));
    }
    EXPECT_TRUE(freed) << "the destructor frees the whole tree";
}

TEST(DeferredDeletionTest, SecondDeleteDoesNothing)
{
    Journal journal;
    TestRoot root;
    NotingComponent* const child = new NotingComponent("A", 0, 0, 10, 10, &journal);
    // Component events are kept out of the journal, so only the one noted output is recorded.
    child->noteComponentEvents = false;
    child->NoteOutput(OutputEvent::kDeleted);
    root.Add(child);
    root.Delete(child);
    // A second Delete on a child that is already deleted must not raise the noted output again, so
    // the journal holds exactly one line.
    root.Delete(child);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"A out 0x9100 0"});
    root.Update(0.0f);
    EXPECT_TRUE(root.Children().empty());
}

// Nothing is freed while an update runs: a component that deletes itself in
// its hook and adds a sibling is updated to the end, the sibling is visited in
// the same update and both deletions take effect once the update is over.
TEST(DeferredDeletionTest, NothingIsFreedDuringThePerFrameUpdate)
{
    // On its first update only, this component deletes itself from the root and adds a fresh
    // replacement that does not do the same.
    struct SelfDeleting : Component {
        SelfDeleting(TestRoot& owner, bool replaces) : Component(1), root(owner), replacesItself(replaces) {}
        void Update(float) override
        {
            ++updates;
            if (replacesItself && updates == 1) {
                root.Delete(this);
                root.Add(new SelfDeleting(root, false));
                ModifyStyle(1, 0);  // still usable
            }
        }
        TestRoot& root;
        bool replacesItself;
        int updates = 0;
    };
    TestRoot root;
    SelfDeleting* const first = new SelfDeleting(root, true);
    root.Add(first);
    // One update runs first's hook and also updates the replacement added during it. Only after
    // that is first freed.
    root.Update(0.0f);
    ASSERT_EQ(root.Children().size(), 1u);
    // first is only compared here, never dereferenced, because the update has freed it.
    EXPECT_NE(root.Children()[0], first);
    EXPECT_EQ(static_cast<SelfDeleting*>(root.Children()[0])->updates, 1);
}

TEST(DeferredDeletionTest, RemovingADeletedChildHandsOutALiveComponent)
{
    TestRoot root;
    bool freed = false;
    NotingComponent* const child = new NotingComponent("A", 0, 0, 10, 10, nullptr, &freed);
    root.Add(child);
    root.Delete(child);
    // Remove after Delete hands the child back to the caller and clears its deleted mark, so the
    // following update must not free it.
    root.Remove(child);
    root.Update(0.0f);
    EXPECT_FALSE(freed);
    EXPECT_FALSE(child->IsDeleted());
    EXPECT_EQ(child->Container(), nullptr);
    // Re-adding the same object shows it is whole; once deleted again, it is freed by the next
    // update as usual.
    root.Add(child);
    root.Delete(child);
    root.Update(0.0f);
    EXPECT_TRUE(freed);
}

// Every routing field that names the component going away, or a component
// below it, is cleared, whether the component is removed or deleted and
// whichever container does it; the removed component is then freed and the
// root is used again, which ASan checks.
TEST(RoutingCleanupTest, RemoveAndDeleteClearEveryFieldNamingTheSubtree)
{
    // The subtree leaves in one of four ways: removed or deleted, either by the root (taking the
    // window) or by the window (taking the panel).
    enum class Way { kRootRemove, kRootDelete, kPanelRemove, kPanelDelete };
    struct Field {
        const char* name;
        // A pointer to a member of TestRoot lets one loop set and check every routing field in
        // turn.
        Component* TestRoot::*field;
    };
    const std::vector<Field> fields = {
        {"focus", &TestRoot::focused_},          {"capture", &TestRoot::captured_},       {"modal", &TestRoot::modal_},
        {"hovered", &TestRoot::hovered_},        {"frame-moved", &TestRoot::frameMoved_}, {"drag", &TestRoot::drag_},
        {"drag source", &TestRoot::dragSource_},
    };
    // Four ways, seven fields and two depths give 56 separate trees.
    for (const Way way : {Way::kRootRemove, Way::kRootDelete, Way::kPanelRemove, Way::kPanelDelete}) {
        for (const Field& field : fields) {
            for (const bool deep : {false, true}) {
                SCOPED_TRACE(std::string(field.name) + " way " + std::to_string(static_cast<int>(way)) +
                             (deep ? " grandchild" : " child"));
                TestRoot root;
                Component* const window = new Component(0, 0, 400, 400, 1);
                Component* const panel = new Component(10, 10, 200, 200, 2);
                Component* const leaf = new Component(10, 10, 50, 50, 3);
                root.Add(window);
                window->Add(panel);
                panel->Add(leaf);
                // Removal through the root takes the window; through the
                // window, the panel. The named component is that one or the
                // leaf below it.
                const bool viaRoot = way == Way::kRootRemove || way == Way::kRootDelete;
                Component* const gone = viaRoot ? window : panel;
                Component* const named = deep ? leaf : gone;
                // The field is set directly, not through a setter, so only the cleanup on removal
                // can clear it.
                root.*field.field = named;
                // For frame-moved and drag, the component is also locked, so the busy bit checked
                // below is set beforehand and must be cleared.
                if (field.field == &TestRoot::frameMoved_ || field.field == &TestRoot::drag_) {
                    named->TryLock();
                }
                switch (way) {
                case Way::kRootRemove: root.Remove(window); break;
                case Way::kRootDelete: root.Delete(window); break;
                case Way::kPanelRemove: window->Remove(panel); break;
                case Way::kPanelDelete: window->Delete(panel); break;
                }
                EXPECT_EQ(root.*field.field, nullptr);
                // The named component keeps neither the busy bit nor the focus bit, even though it
                // is now outside the tree.
                EXPECT_EQ(named->Flags() & (Component::kBusy | Component::kHasFocus), 0);
                // A removed subtree belongs to the caller again and is freed here; a deleted one
                // is left for the update below.
                if (way == Way::kRootRemove || way == Way::kPanelRemove) {
                    delete gone;
                }
                // The update, the move and press at (30, 30), and the focus and capture calls all
                // read the routing fields again. Any pointer left into the freed subtree would be
                // followed here.
                root.Update(0.0f);
                root.ProcessEvent(Mouse(ComponentEvent::kMouseMoved, 30, 30));
                root.ProcessEvent(Mouse(ComponentEvent::kLeftButtonDown, 30, 30, 1));
                root.SetFocus(nullptr);
                root.ReleaseCapture();
            }
        }
    }
}

// Focus moving from A to B: A loses the focus bit, hears 49, and raises
// 0x2000 locally (param1 0) and then globally (param1 B: the top level's
// listener first); then B gets the bit, hears 48 and raises 0x2001 with A.
TEST(FocusTest, SetFocusSendsItsEventsInOrder)
{
    Journal journal;
    TestRoot root;
    ListenerLog top("top", journal);
    root.AddListener(&top);
    NotingComponent* const a = new NotingComponent("A", 0, 0, 10, 10, &journal);
    NotingComponent* const b = new NotingComponent("B", 20, 0, 10, 10, &journal);
    root.Add(a);
    root.Add(b);
    // Both components note their focus-lost and focus-gained outputs, so both sides of the
    // handover are journaled.
    for (NotingComponent* component : {a, b}) {
        component->NoteOutput(OutputEvent::kFocusLost);
        component->NoteOutput(OutputEvent::kFocusGained);
    }
    root.SetFocus(a);
    // The first focus change is only setup; its lines are dropped so the check covers just the
    // move from A to B.
    journal.lines.clear();

    root.SetFocus(b);
    const std::vector<std::string> expected = {
        "A in 265", "A in 49", "A out 0x2000 0", "top 0x2000 B",   "A out 0x2000 B",
        "B in 265", "B in 48", "top 0x2001 A",   "B out 0x2001 A",
    };
    EXPECT_EQ(journal.lines, expected);
    EXPECT_EQ(a->Flags() & Component::kHasFocus, 0);
    EXPECT_NE(b->Flags() & Component::kHasFocus, 0);
    EXPECT_EQ(root.FocusedComponent(), b);

    journal.lines.clear();
    // Focusing the component that already has the focus sends nothing.
    root.SetFocus(b);
    EXPECT_TRUE(journal.lines.empty());
    // top is a local declared after root, so it is destroyed first; taking it off the root's
    // listener list here comes before that.
    root.RemoveListener(&top);
}

// root: [a, hidden, panel: [b, disabled, c], d, deleted, group (not a tab
// stop, no tab stops inside)]; all tab stops unless said.
TEST(FocusTest, NextTabStopForwardAndBackward)
{
    TestRoot root;
    // Creates a component with the tab-stop flag set; panel and group are created without it.
    const auto tabStop = [](int id) {
        Component* const component = new Component(id);
        component->ModifyFlags(Component::kTabStop, 0);
        return component;
    };
    Component* const a = tabStop(1);
    Component* const hidden = tabStop(2);
    Component* const panel = new Component(3);
    Component* const b = tabStop(4);
    Component* const disabled = tabStop(5);
    Component* const c = tabStop(6);
    Component* const d = tabStop(7);
    Component* const deleted = tabStop(8);
    Component* const group = new Component(9);
    for (Component* child : {a, hidden, panel, d, deleted, group}) {
        root.Add(child);
    }
    for (Component* child : {b, disabled, c}) {
        panel->Add(child);
    }
    group->Add(new Component(10));
    hidden->SetVisible(false);
    disabled->Enable(false);
    // deleted is not yet freed, so it is still a child, and the search must skip it.
    root.Delete(deleted);

    struct Case {
        Component* current;
        bool backward;
        Component* expected;
    };
    // Forward from d wraps to a, and a null current starts at the first tab stop. Starting from
    // hidden, disabled or the panel, which is not a tab stop itself, still finds the next stop
    // after that place.
    const std::vector<Case> cases = {
        {a, false, b},       {b, false, c},        {c, false, d},
        {d, false, a},  // wraps at the root, not inside the panel
        {nullptr, false, a}, {a, true, d},         {d, true, c},
        {c, true, b},        {b, true, a},  // leaves the panel backwards instead of wrapping inside it
        {hidden, false, b},  {disabled, false, c}, {panel, false, d},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "from " << (test.current ? test.current->ID() : 0)
                                        << (test.backward ? " backward" : " forward"));
        EXPECT_EQ(root.NextTabStop(test.current, test.backward), test.expected);
    }
    EXPECT_EQ(panel->NextTabStop(c, false), b) << "a search started in the panel wraps there";
    EXPECT_EQ(group->NextTabStop(a, false), a) << "no tab stop: current comes back";
    // With no children, the result is null even though a is passed as current, unlike group above.
    TestRoot empty;
    EXPECT_EQ(empty.NextTabStop(a, false), nullptr);
}

TEST(FocusTest, HidingTheFocusedComponentMovesTheFocusOn)
{
    TestRoot root;
    Component* const a = new Component(1);
    Component* const b = new Component(2);
    for (Component* component : {a, b}) {
        component->ModifyFlags(Component::kTabStop, 0);
        root.Add(component);
    }
    // The focus is set through the component itself; hiding it then moves the focus to the next
    // tab stop, b.
    a->Focus();
    a->SetVisible(false);
    EXPECT_EQ(root.FocusedComponent(), b);
}

TEST(ComponentContainerTest, AddRefusesComponentsInAContainerAndLoops)
{
    LogCapture log;
    TestRoot root;
    Component* const a = new Component(1);
    Component* const b = new Component(2);
    root.Add(a);
    a->Add(b);
    // b already has a container, so the root refuses it, logs an error and leaves b under a.
    root.Add(b);
    EXPECT_TRUE(log.Contains("[Error]Component already has parent!"));
    EXPECT_EQ(b->Container(), a);
    log.Clear();

    a->Add(b);
    EXPECT_TRUE(log.Lines().empty()) << "adding a child again does nothing";
    // Adding a component to itself is refused with its own error.
    a->Add(a);
    EXPECT_TRUE(log.Contains("[Error]Tried to add component to itself!"));

    // outer lives on the stack and is not owned by any tree; inner is owned by outer.
    Component outer(3);
    Component* const inner = new Component(4);
    outer.Add(inner);
    // inner is below outer, so making outer a child of inner would form a loop and is refused.
    inner->Add(&outer);
    EXPECT_EQ(outer.Container(), nullptr) << "an ancestor cannot become a child";
}

// A child removed during its own update does not make the next one skip; a
// child added makes the same index be visited again.
TEST(ComponentContainerTest, PerFrameUpdateVisitsEveryChild)
{
    // Counts its updates and then runs an optional hook.
    struct Counting : Component {
        explicit Counting(int id) : Component(id) {}
        void Update(float seconds) override
        {
            ++updates;
            if (onUpdate) {
                onUpdate();
            }
        }
        int updates = 0;
        std::function<void()> onUpdate;
    };
    TestRoot root;
    Counting* const first = new Counting(1);
    Counting* const second = new Counting(2);
    Counting* const third = new Counting(3);
    for (Counting* child : {first, second, third}) {
        root.Add(child);
    }
    // first removes itself during its first update; the loop must still reach second and third.
    first->onUpdate = [&] {
        if (first->updates == 1) {
            root.Remove(first);
        }
    };
    root.Update(0.5f);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(third->updates, 1);
    EXPECT_FLOAT_EQ(root.ElapsedSeconds(), 0.5f);
    // first was removed rather than deleted, so the test owns it and frees it.
    delete first;

    // By now the children are [second, third]. On its second update, second adds child 4, and the
    // changed count makes the loop visit second's index again. second therefore gets a third
    // update within this one call, while third is updated once.
    second->onUpdate = [&] {
        if (second->updates == 2) {
            root.Add(new Counting(4));
        }
    };
    root.Update(0.0f);
    EXPECT_EQ(second->updates, 3) << "visited again once the count changed";
    EXPECT_EQ(third->updates, 2);
}

TEST(ComponentContainerTest, CloseLaterClosesAtTheNextUpdate)
{
    Journal journal;
    TestRoot root;
    ListenerLog top("top", journal);
    root.AddListener(&top);
    bool freed = false;
    NotingComponent* const dialog = new NotingComponent("D", 0, 0, 10, 10, &journal, &freed);
    dialog->noteComponentEvents = false;
    root.Add(dialog);
    // Closing is queued, so nothing is raised until the next update.
    dialog->CloseLater(5);
    EXPECT_TRUE(journal.lines.empty());
    root.Update(0.0f);
    // The update raises one output to the top listener, carrying the 5 passed to CloseLater, and
    // frees the dialog.
    EXPECT_EQ(journal.lines, std::vector<std::string>{"top 0x9101 5"});
    EXPECT_TRUE(freed);
    root.RemoveListener(&top);
}

TEST(ComponentContainerTest, CoordinatesAlongTheTree)
{
    TestRoot root;
    Component* const window = new Component(100, 50, 300, 200, 1);
    window->ModifyEdge(Component::kRaisedEdge, 0);  // client origin (2, 2)
    Component* const button = new Component(10, 20, 40, 30, 2);
    root.Add(window);
    window->Add(button);

    // Screen (120, 80) minus the window position (100, 50), the window's client origin (2, 2) and
    // the button position (10, 20) gives local (8, 8). Client is one less on each axis, (7, 7),
    // matching the button's default edge of 1.
    POINT client = {120, 80};
    root.ScreenToClient(client, button);
    EXPECT_EQ(client.x, 120 - 100 - 2 - 10 - 1);
    EXPECT_EQ(client.y, 80 - 50 - 2 - 20 - 1);
    POINT local = {120, 80};
    root.ScreenToLocal(local, button);
    EXPECT_EQ(local.x, 120 - 100 - 2 - 10);
    EXPECT_EQ(local.y, 80 - 50 - 2 - 20);
    // ClientToScreen adds the positions only, skipping both edges: 100 + 10 = 110 and 50 + 20 =
    // 70.
    POINT screen = {0, 0};
    root.ClientToScreen(screen, button);
    EXPECT_EQ(screen.x, 110) << "adds the positions only";
    EXPECT_EQ(screen.y, 70);
    EXPECT_EQ(root.FindByID(2), button);
    // ScreenRect does count the window's client origin: 100 + 2 + 10 = 112 and 50 + 2 + 20 = 72.
    EXPECT_EQ(button->ScreenRect().left, 112);
    EXPECT_EQ(button->ScreenRect().top, 72);
}

}  // namespace

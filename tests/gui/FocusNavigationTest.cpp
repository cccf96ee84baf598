// Input events into component events, Tab and Shift+Tab, arrow keys by
// direction, and mouse-button changes, through the displayer's input entry.
#include "DisplayerFixture.h"
#include "GuiTestSupport.h"

#include "../game/ScriptedInput.h"

#include <gtest/gtest.h>

namespace guitest {
namespace {

using Strings = std::vector<std::string>;
using Vantor::tInputEvent;

// Scripted input that reports the public field below as the Shift state, so a test can turn Tab
// into Shift+Tab between events.
class ShiftInput : public ScriptedInput {
public:
    bool ShiftPressed() const override { return shift; }
    bool shift = false;
};

class FocusNavigationTest : public DisplayerTest {
protected:
    // Registers the scripted input with the displayer as the "Input" service, so events sent
    // through it reach the displayer's input entry.
    FocusNavigationTest() { displayer.ServiceAdded("Input", &input); }
    ~FocusNavigationTest() override
    {
        // The components note into the journal until they are freed.
        displayer.DeleteAll(false);
        displayer.FlushDeleted(true);
        // The displayer belongs to the base fixture and outlives the input member, so it has to
        // drop the service pointer before that member is destroyed.
        displayer.ServiceRemoved("Input", &input);
    }

    // A component marked as a tab stop, so Tab and the arrow keys can give it the focus.
    static GUIComponent* Stop(int x, int y, int width = 10, int height = 10)
    {
        GUIComponent* component = Make(x, y, width, height);
        component->ModifyFlags(GUI::Component::kTabStop, 0);
        return component;
    }
    // A key-down with the given key code and no character.
    void Key(int key) { input.SendEvent(tInputEvent(tInputEvent::kKeyDown, key, 0)); }

    ShiftInput input;
    Journal journal;
};

TEST_F(FocusNavigationTest, TabMovesWithinTheFocusedContainerThenThroughTheRoot)
{
    GUIComponent* panel = Make(0, 0, 200, 200);
    GUIComponent* first = Stop(0, 0);
    GUIComponent* second = Stop(20, 0);
    GUIComponent* outer = Stop(300, 0);
    displayer.Add(panel);
    panel->Add(first);
    panel->Add(second);
    displayer.Add(outer);

    displayer.SetFocus(first);
    Key(GUI::kTabKey);
    EXPECT_EQ(displayer.FocusedComponent(), second);
    Key(GUI::kTabKey);
    EXPECT_EQ(displayer.FocusedComponent(), first);  // wraps within the panel
    // With Shift held, Tab from first goes backwards and wraps to the panel's last stop, second.
    input.shift = true;
    Key(GUI::kTabKey);
    EXPECT_EQ(displayer.FocusedComponent(), second);
    input.shift = false;
    // From outer, which sits at the root, Tab runs through the root and enters the panel at its
    // first stop.
    displayer.SetFocus(outer);
    Key(GUI::kTabKey);
    EXPECT_EQ(displayer.FocusedComponent(), first);
}

TEST_F(FocusNavigationTest, TabSkipsDisabledStopsAndWorksWhileTheFocusHolderIsDisabled)
{
    GUIComponent* panel = Make(0, 0, 200, 200);
    GUIComponent* first = Stop(0, 0);
    GUIComponent* disabled = Stop(20, 0);
    GUIComponent* outer = Stop(300, 0);
    displayer.Add(panel);
    panel->Add(first);
    panel->Add(disabled);
    displayer.Add(outer);
    // Disabled after being added, which leaves first as the panel's only enabled stop.
    disabled->Enable(false);

    displayer.SetFocus(first);
    // With no other enabled stop in the panel, Tab leaves it for outer rather than wrapping back
    // to first.
    Key(GUI::kTabKey);
    EXPECT_EQ(displayer.FocusedComponent(), outer);

    displayer.SetFocus(first);
    // The focus stays on first after it is disabled, and Tab still moves on from it.
    first->Enable(false);
    Key(GUI::kTabKey);
    EXPECT_EQ(displayer.FocusedComponent(), outer);
}

TEST_F(FocusNavigationTest, KeysOfADisabledFocusHolderAreSwallowed)
{
    auto* noting = new NotingComponent("n", 0, 0, 10, 10, &journal);
    displayer.Add(noting);
    displayer.SetFocus(noting);
    // Cleared so that only the events of the character below are counted, not those from setting
    // the focus.
    journal.lines.clear();
    input.SendEvent(tInputEvent(tInputEvent::kCharacter, 0, 'x'));
    EXPECT_EQ(journal.lines, (Strings{"n in 34"}));
    noting->Enable(false);
    journal.lines.clear();
    // Once the holder is disabled, the same character reaches no component, so nothing is noted.
    input.SendEvent(tInputEvent(tInputEvent::kCharacter, 0, 'x'));
    EXPECT_TRUE(journal.lines.empty());
}

struct ArrowCase {
    const char* what;
    int key;
    int x, y;  // the candidate's centre relative to the focused one's
    bool moves;
};

TEST_F(FocusNavigationTest, ArrowKeysFindTheNearestWithinFortyFiveDegrees)
{
    // Each candidate is offset by (x, y) from the focused stop. The offset (50, -50) lies exactly
    // 45 degrees from straight up. The offset (52, -50) lies about 46 degrees off, because
    // atan(52/50) is about 46.1, so it is out. The offset (100, 17) lies about 9.7 degrees below
    // the horizontal, that is about 350 degrees.
    const ArrowCase cases[] = {
        {"straight up", GUI::kUpKey, 0, -50, true},
        {"up at 45 degrees", GUI::kUpKey, 50, -50, true},
        {"up at 46 degrees", GUI::kUpKey, 52, -50, false},
        {"right at 350 degrees", GUI::kRightKey, 100, 17, true},
        {"left", GUI::kLeftKey, -60, 0, true},
        {"down", GUI::kDownKey, 0, 60, true},
        {"down, candidate up", GUI::kDownKey, 0, -60, false},
    };
    for (const ArrowCase& c : cases) {
        // Each case starts from an empty displayer, so the previous pair cannot be a candidate.
        displayer.DeleteAll(false);
        displayer.FlushDeleted(true);
        // Both stops are 10 by 10, so their centres differ by exactly (c.x, c.y). For example, the
        // 46-degree candidate sits at 247, 145.
        GUIComponent* from = Stop(195, 195);
        GUIComponent* to = Stop(195 + c.x, 195 + c.y);
        displayer.Add(from);
        displayer.Add(to);
        displayer.SetFocus(from);
        Key(c.key);
        EXPECT_EQ(displayer.FocusedComponent(), c.moves ? to : from) << c.what;
    }
}

TEST_F(FocusNavigationTest, ArrowKeysPreferTheEarlierOfEqualCandidatesAndSkipDisabledOnes)
{
    // The disabled stop is straight above from but must be skipped. Left and right are equally
    // far, at offsets (-10, -50) and (10, -50), and left wins by being added first. Inside sits in
    // a panel that covers all of them.
    GUIComponent* from = Stop(100, 100);
    GUIComponent* disabled = Stop(100, 80);
    GUIComponent* left = Stop(90, 50);
    GUIComponent* right = Stop(110, 50);
    GUIComponent* panel = Make(0, 0, 400, 400);  // not a tab stop: searched inside
    GUIComponent* inside = Stop(100, 0);
    displayer.Add(from);
    displayer.Add(disabled);
    displayer.Add(left);
    displayer.Add(right);
    displayer.Add(panel);
    panel->Add(inside);
    disabled->Enable(false);
    displayer.SetFocus(from);
    Key(GUI::kUpKey);
    EXPECT_EQ(displayer.FocusedComponent(), left);
    // From left, inside lies at offset (10, -50). Right is level with left, and from and disabled
    // lie below, so inside is the only enabled stop upward.
    Key(GUI::kUpKey);
    EXPECT_EQ(displayer.FocusedComponent(), inside);
    // Characters do not move the focus.
    input.SendEvent(tInputEvent(tInputEvent::kCharacter, 0, GUI::kDownKey));
    EXPECT_EQ(displayer.FocusedComponent(), inside);
}

TEST_F(FocusNavigationTest, MouseButtonChangesComeBeforeTheMoveAndYIsSigned)
{
    auto* noting = new NotingComponent("n", 0, 0, 100, 100, &journal);
    displayer.Add(noting);
    std::vector<POINT> seen;
    noting->onEvent[GUI::ComponentEvent::kMouseMoved] = [&](const GUI::ComponentEvent& event) {
        seen.push_back(POINT{event.x, event.y});
        return true;
    };
    // The first send places the pointer with button value 2, and its events are then cleared. The
    // journal below therefore holds only what the change to button value 1 at the same point
    // produces: three events.
    input.SendEvent(tInputEvent(tInputEvent::kMousePosition, tInputEvent::PackPosition(10, 20), 2));
    journal.lines.clear();
    input.SendEvent(tInputEvent(tInputEvent::kMousePosition, tInputEvent::PackPosition(10, 20), 1));
    EXPECT_EQ(journal.lines, (Strings{"n in 5", "n in 9", "n in 3"}));
    // Captured, the component gets moves outside it as they were decoded:
    // the y half is a signed number that borrowed one from the x half.
    noting->CaptureMouse();
    input.SendEvent(tInputEvent(tInputEvent::kMousePosition, tInputEvent::PackPosition(-3, -5), 1));
    // The move hook fires on every send, even without a change of position, so seen holds one
    // entry per send and the captured move is its third.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].x, -3);
    EXPECT_EQ(seen[2].y, -5);
}

TEST_F(FocusNavigationTest, WheelAndInputSwitch)
{
    auto* noting = new NotingComponent("n", 0, 0, 100, 100, &journal);
    displayer.Add(noting);
    std::vector<intptr_t> values;
    noting->onEvent[GUI::ComponentEvent::kWheel] = [&](const GUI::ComponentEvent& event) {
        values.push_back(event.value);
        return true;
    };
    // Both wheel events point inside the component. Up reaches it as value -1 and down as 1.
    input.SendEvent(tInputEvent(tInputEvent::kWheelUp, tInputEvent::PackPosition(5, 5), 0));
    input.SendEvent(tInputEvent(tInputEvent::kWheelDown, tInputEvent::PackPosition(5, 5), 0));
    EXPECT_EQ(values, (std::vector<intptr_t>{-1, 1}));
    // With input switched off, neither a wheel event nor an active binding reaches the component.
    displayer.EnableInput(false);
    journal.lines.clear();
    input.SendEvent(tInputEvent(tInputEvent::kWheelDown, tInputEvent::PackPosition(5, 5), 0));
    input.SendEvent(tInputEvent(tInputEvent::kBindingActive, 0, 0, "Jump"));
    EXPECT_TRUE(journal.lines.empty());
}

}  // namespace
}  // namespace guitest

/*
 * Implements the base GUI component: a tree node with a position, size, caption, style/flag/edge
 * bit sets, a colour table and per-type handler lists. Setters do not write fields directly; they
 * send a ComponentEvent through ProcessEvent, which lets ComponentContainer consume it before
 * HandleEvent applies the change. HandleEvent also turns input into output events through
 * GenerateEvent / GenerateEventIfAlive and starts frame moves and drags. Beside the parent/child
 * tree there is a separate owner relation kept in both directions through owner_ and owned_.
 * ParseXML and ToXML load and store the attributes.
 */
#include "gui/components/Component.h"

#include "Common/services/DebugLog.h"
#include "Common/text/CompareNoCase.h"
#include "Common/text/Convert.h"
#include "Common/text/FormatText.h"
#include "Common/xml/XMLElement.h"

#include <algorithm>

namespace GUI {

namespace {

// Bits that only the running system sets: a document cannot mark a component
// focused, mouse-inside, busy or deleted.
constexpr int kStateFlags = Component::kHasFocus | Component::kMouseInside | Component::kBusy | Component::kDeleted;

// Pairs a slot of the colour table with the XML attribute that fills it.
struct ColorAttribute {
    int index;
    const char* name;
};

// In the order ParseXML reads them.
constexpr ColorAttribute kColorAttributes[Component::kColorCount] = {
    {10, "Color.ActiveBorder"},
    {2, "Color.ActiveCaption"},
    {12, "Color.AppWorkspace"},
    {1, "Color.Background"},
    {15, "Color.ButtonFace"},
    {20, "Color.ButtonHighlight"},
    {16, "Color.ButtonShadow"},
    {18, "Color.ButtonText"},
    {9, "Color.CaptionText"},
    {32, "Color.Cursor"},
    {26, "Color.GradientActiveCaption"},
    {27, "Color.GradientInactiveCaption"},
    {17, "Color.GrayText"},
    {13, "Color.Highlight"},
    {14, "Color.HighlightText"},
    {25, "Color.Hotlight"},
    {33, "Color.HotlightText"},
    {11, "Color.InactiveBorder"},
    {3, "Color.InactiveCaption"},
    {19, "Color.InactiveCaptionText"},
    {24, "Color.InfoBack"},
    {23, "Color.InfoText"},
    {4, "Color.Menu"},
    {29, "Color.MenuBar"},
    {28, "Color.MenuHighlight"},
    {7, "Color.MenuText"},
    {30, "Color.NCArea"},
    {0, "Color.Scrollbar"},
    {31, "Color.ThinBorder"},
    {21, "Color.3dDarkShadow"},
    {22, "Color.3dLight"},
    {5, "Color.Window"},
    {6, "Color.WindowFrame"},
    {8, "Color.WindowText"},
};

// Case-insensitive match on FALSE, NO or N; any other text, including an absent (empty) attribute,
// counts as not "no", so the caller keeps its default.
bool IsNo(const std::string& text)
{
    return Osk::Strings::CompareNoCase(text, "FALSE") == 0 || Osk::Strings::CompareNoCase(text, "NO") == 0 ||
           Osk::Strings::CompareNoCase(text, "N") == 0;
}

// Event types 1–13 and 32–34 count as input, which ProcessEvent drops while the component is
// disabled.
bool IsInputType(int type) { return (type >= 1 && type <= 13) || (type >= 32 && type <= 34); }

}  // namespace

// Each constructor sets the class name and derives the client rect from the starting size minus
// the edge widths; the qualified call runs this class's own computation.
Component::Component(int id) : id_(id)
{
    SetClassName("Component");
    Component::RecalcClientRect();
}

Component::Component(int x, int y, int width, int height, int id)
    : position_{x, y}, width_(width), height_(height), id_(id)
{
    SetClassName("Component");
    Component::RecalcClientRect();
}

Component::Component(int x, int y, int width, int height, const std::string& caption, int id)
    : position_{x, y}, width_(width), height_(height), caption_(caption), id_(id)
{
    SetClassName("Component");
    Component::RecalcClientRect();
}

// Copies every listed field, including the handlers and colours; the owned_ list is not in the
// list, so the copy starts owning nothing.
Component::Component(const Component& other)
    : ComponentContainer(other), ICloneAble(other), EventListener<ComponentEvent>(other), edge_(other.edge_),
      style_(other.style_), userValue_(other.userValue_), position_(other.position_), dragAnchor_(other.dragAnchor_),
      width_(other.width_), height_(other.height_), flags_(other.flags_), caption_(other.caption_), id_(other.id_),
      hottipId_(other.hottipId_), textAlignment_(other.textAlignment_), colors_(other.colors_),
      colorSet_(other.colorSet_), handlers_(other.handlers_), font_(other.font_)
{
    // Registers the copy in the owner's owned_ list, so destroying that owner clears the copy's
    // link as well.
    SetOwner(other.owner_);
}

Component::~Component()
{
    // Unregisters from the owner first, so the owner's owned_ list never keeps a pointer to this
    // object.
    SetOwner(nullptr);
    // Components owned by this one outlive it, so their back links are cleared instead of left
    // dangling.
    for (Component* owned : owned_) {
        owned->owner_ = nullptr;
    }
}

ICloneAble* Component::Clone() const
{
    Component* const copy = new Component(*this);
    // Resets the class name on the copy to "Component".
    copy->SetClassName("Component");
    return copy;
}

void Component::SetOwner(Component* owner)
{
    // Returning early on the same owner keeps owned_ free of duplicate entries.
    if (owner == owner_) {
        return;
    }
    // The erase-remove drops every occurrence of this component from the old owner's list.
    if (owner_ != nullptr) {
        owner_->owned_.erase(std::remove(owner_->owned_.begin(), owner_->owned_.end(), this), owner_->owned_.end());
    }
    owner_ = owner;
    if (owner_ != nullptr) {
        owner_->owned_.push_back(this);
    }
}

// Tree operations

void Component::Add(Component* component)
{
    // A null pointer or an existing child is ignored, so adding twice has no effect.
    if (component == nullptr || IsChild(component)) {
        return;
    }
    if (component == this) {
        DebugLogError("Tried to add component to itself!");
        return;
    }
    // The base container may refuse the component; parent and owner are set only when it really
    // became this component's child.
    ComponentContainer::Add(component);
    if (component->container_ == this) {
        component->parent_ = this;
        // An existing owner is kept, so a component added under a new parent stays owned by its
        // first owner.
        if (component->owner_ == nullptr) {
            component->SetOwner(this);
        }
    }
}

void Component::Remove(Component* component)
{
    if (!IsChild(component)) {
        return;
    }
    // Routing for the child is forgotten before it is detached.
    ForgetRouting(component, true);
    Detach(component);
}

void Component::RemoveAll()
{
    // Iterates over a snapshot because ForgetRouting and FlushDeleted may change children_ while
    // the loop runs.
    const std::vector<Component*> children = children_;
    for (Component* child : children) {
        ForgetRouting(child, false);
    }
    // Marked and freed together; while an event is being handled, at the next
    // safe point, so that no running handler loses its component.
    for (Component* child : children) {
        // Children already marked deleted are skipped, so none enters deleted_ twice.
        if (!child->IsDeleted()) {
            child->flags_ |= kDeleted;
            deleted_.push_back(child);
        }
    }
    FlushDeleted(false);
}

// Checks all direct children before any grandchildren, then recurses child by child; if a child
// and a grandchild both have ID 5, the child is returned. Deleted children and their subtrees are
// skipped.
Component* Component::FindChildByID(int id) const
{
    for (Component* child : children_) {
        if (!child->IsDeleted() && child->id_ == id) {
            return child;
        }
    }
    for (Component* child : children_) {
        if (child->IsDeleted()) {
            continue;
        }
        if (Component* const inner = child->FindChildByID(id)) {
            return inner;
        }
    }
    return nullptr;
}

// Output events

bool Component::GenerateEvent(int type, intptr_t param1, intptr_t param2, intptr_t param3, intptr_t param4)
{
    // Dispatches at once and returns the dispatch result, even when the component is marked
    // deleted.
    return DispatchOutputEvent(this, id_, type, param1, param2, param3, param4);
}

// Like GenerateEvent but drops the event for a deleted component and reports no result.
void Component::GenerateEventIfAlive(int type, intptr_t param1, intptr_t param2, intptr_t param3, intptr_t param4)
{
    if (!IsDeleted()) {
        RaiseOutputEvent(this, id_, type, param1, param2, param3, param4);
    }
}

void Component::AddHandler(int type, const Handler& handler)
{
    // operator[] creates an empty list for a new type; an identical handler already in the list is
    // not added again.
    std::vector<Handler>& list = handlers_[type];
    if (std::find(list.begin(), list.end(), handler) == list.end()) {
        list.push_back(handler);
    }
}

void Component::RemoveHandler(int type, const Handler& handler)
{
    // find is used rather than operator[], so removing from an unknown type creates no entry.
    const auto found = handlers_.find(type);
    if (found != handlers_.end()) {
        std::vector<Handler>& list = found->second;
        list.erase(std::remove(list.begin(), list.end(), handler), list.end());
    }
}

// Setters

void Component::NoteMouseEntered(int buttons, POINT point)
{
    // The flag is set before the event is processed, so handlers already see the pointer as
    // inside.
    flags_ |= kMouseInside;
    ComponentEvent enter(ComponentEvent::kMouseEntered, nullptr);
    enter.buttons = buttons;
    enter.x = point.x;
    enter.y = point.y;
    ProcessEvent(enter);
}

void Component::NoteMouseLeft()
{
    flags_ &= ~kMouseInside;
    ProcessEvent(ComponentEvent(ComponentEvent::kMouseLeft, nullptr));
}

// Every setter goes through here, so a deleted component ignores setters and the container may
// consume one before HandleEvent stores the value.
bool Component::SendSelf(int type, int x, int y, intptr_t value)
{
    ComponentEvent event(type, nullptr);
    event.x = x;
    event.y = y;
    event.value = value;
    // Only the style, flag and edge notices carry this component in the event.
    if (type == ComponentEvent::kStyleChanged || type == ComponentEvent::kFlagsChanged ||
        type == ComponentEvent::kEdgeChanged) {
        event.component = this;
    }
    return ProcessEvent(event);
}

void Component::SetPosition(int x, int y) { SendSelf(ComponentEvent::kSetPosition, x, y, 0); }

void Component::SetSize(int width, int height) { SendSelf(ComponentEvent::kSetSize, width, height, 0); }

void Component::SetClientSize(int width, int height) { SendSelf(ComponentEvent::kSetClientSize, width, height, 0); }

// The local copy keeps the text alive while the synchronous dispatch passes its pointer;
// kSetCaption in HandleEvent copies it into caption_.
void Component::SetCaption(const std::string& caption)
{
    const std::string text = caption;
    SendSelf(ComponentEvent::kSetCaption, 0, 0, reinterpret_cast<intptr_t>(text.c_str()));
}

void Component::SetCaptionText(const char* caption) { SetCaption(caption != nullptr ? caption : ""); }

void Component::Enable(bool enable) { SendSelf(ComponentEvent::kEnable, 0, 0, enable ? 1 : 0); }

int Component::ModifyStyle(int add, int remove)
{
    // Remove is applied before add, so a bit in both ends up set: style 0110 with add 0001 and
    // remove 0010 gives 0101.
    style_ = (style_ & ~remove) | add;
    SendSelf(ComponentEvent::kStyleChanged, 0, 0, 0);
    // Re-sending the current size makes kSetSize recompute the client rect for the new style.
    SetSize(width_, height_);
    return style_;
}

int Component::ModifyFlags(int add, int remove)
{
    flags_ = (flags_ & ~remove) | add;
    SendSelf(ComponentEvent::kFlagsChanged, 0, 0, 0);
    return flags_;
}

int Component::ModifyEdge(int add, int remove)
{
    edge_ = (edge_ & ~remove) | add;
    SendSelf(ComponentEvent::kEdgeChanged, 0, 0, 0);
    // Edges change the client rect, so the current size is re-sent to recompute it.
    SetSize(width_, height_);
    return edge_;
}

void Component::SetColor(int index, uint32_t color, bool asDefault)
{
    if (index >= 0 && index < kColorCount) {
        colors_[index] = color;
        // A default colour is stored but left unmarked, so IsColorSet stays false until a
        // non-default SetColor; out-of-range indexes are ignored.
        colorSet_[index] = !asDefault;
    }
}

// Out-of-range indexes read as 0.
uint32_t Component::Color(int index) const { return index >= 0 && index < kColorCount ? colors_[index] : 0; }

bool Component::IsColorSet(int index) const { return index >= 0 && index < kColorCount && colorSet_[index]; }

// Visibility, focus and the other operations

void Component::SetVisible(bool show)
{
    // Showing only clears the hidden bit; focus is not restored.
    if (show) {
        flags_ &= ~kHidden;
        return;
    }
    flags_ |= kHidden;
    // When hiding, focus held by this component, a descendant or something it owns moves to the
    // container's next tab stop.
    Component* const focused = TopLevel()->FocusedComponent();
    if (focused != nullptr && focused->IsWithin(this) && container_ != nullptr) {
        if (Component* const next = container_->NextTabStop(focused, false)) {
            next->Focus();
        }
    }
}

// Focus is asked of the top level only for an attached, enabled component.
void Component::Focus()
{
    if (container_ != nullptr && IsEnabled()) {
        TopLevel()->SetFocus(this);
    }
}

void Component::MakeModal() { TopLevel()->SetModalComponent(this); }

void Component::CaptureMouse() { TopLevel()->SetCapture(this); }

// A detached component cannot close and emits nothing.
void Component::Close(int code)
{
    if (container_ == nullptr) {
        return;
    }
    // Handlers of kClosed may detach the component, so container_ is checked again before the
    // delete.
    GenerateEventIfAlive(OutputEvent::kClosed, code);
    if (container_ != nullptr) {
        container_->Delete(this);
    }
}

// Queues the close; ProcessEvent later turns kDeferredClose into Close with the stored code.
void Component::CloseLater(int code)
{
    ComponentEvent event(ComponentEvent::kDeferredClose, this);
    event.value = code;
    QueueComponentEvent(event);
}

void Component::Center(ComponentContainer* relativeTo)
{
    ComponentContainer* reference = relativeTo;
    if (reference == nullptr) {
        // Without an explicit reference, centres in the parent, else in the container; with
        // neither it does nothing.
        reference = parent_ != nullptr ? parent_ : container_;
    }
    if (reference == nullptr) {
        return;
    }
    const Rect client = reference->ClientRect();
    // A 100x50 component in a 400x300 client goes to (150,125); a component larger than the client
    // gets a negative position.
    SetPosition((client.Width() - width_) / 2, (client.Height() - height_) / 2);
}

// Returns false when already busy; the busy bit is not cleared in this code, which makes later
// input skip the component.
bool Component::TryLock()
{
    if ((flags_ & kBusy) != 0) {
        return false;
    }
    flags_ |= kBusy;
    return true;
}

// Lists the children and their subtrees, not this component, indenting two spaces per level;
// negative depth is treated as 0.
void Component::DumpTree(int depth) const
{
    const std::string indent(static_cast<size_t>(depth < 0 ? 0 : depth) * 2, ' ');
    for (const Component* child : children_) {
        // Class names and captions come from documents: only ever arguments,
        // formatted into the helper's bounded buffer.
        DebugLog("%s%s - (%s)%s%s", indent.c_str(), child->ClassName().c_str(), child->Caption().c_str(),
                 child->HasFocus() ? " Focus" : "", child->IsEnabled() ? "" : " Disabled");
        child->DumpTree(depth + 1);
    }
}

// Queries

Rect Component::LocalRect() const
{
    Rect rect;
    return rect.Set(0, 0, width_, height_);
}

// Adds each ancestor's client origin and position to this component's position.
Rect Component::ScreenRect() const
{
    Rect rect = LocalRect();
    rect.Offset(position_);
    for (const Component* parent = parent_; parent != nullptr; parent = parent->parent_) {
        rect.Offset(parent->ClientOrigin());
        rect.Offset(parent->position_);
    }
    return rect;
}

// A deleted or disabled bit on this component or any ancestor disables it.
bool Component::IsEnabled() const { return (flags_ & (kDeleted | kDisabled)) == 0 && !HasDisabledAncestor(); }

bool Component::HasDisabledAncestor() const
{
    for (const Component* parent = parent_; parent != nullptr; parent = parent->parent_) {
        if ((parent->flags_ & (kDeleted | kDisabled)) != 0) {
            return true;
        }
    }
    return false;
}

bool Component::IsHiddenInTree() const
{
    for (const Component* node = this; node != nullptr; node = node->parent_) {
        if (!node->IsVisible()) {
            return true;
        }
    }
    return false;
}

// First walks the parent chain, which includes this component itself, then the owner chain, where
// a match is either a node's owner or its parent's owner.
bool Component::IsWithin(const Component* other) const
{
    if (other == nullptr) {
        return false;
    }
    for (const Component* node = this; node != nullptr; node = node->parent_) {
        if (node == other) {
            return true;
        }
    }
    // Owner links outlive removals, so they may form a loop: each component is
    // visited once.
    std::vector<const Component*> visited;
    // The visited list ends the walk when owner links loop.
    for (const Component* node = this; node != nullptr; node = node->owner_) {
        if (std::find(visited.begin(), visited.end(), node) != visited.end()) {
            break;
        }
        visited.push_back(node);
        if (node->owner_ == other || (node->parent_ != nullptr && node->parent_->owner_ == other)) {
            return true;
        }
    }
    return false;
}

// Local coordinates, half-open: with width 10, x from 0 to 9 is inside.
bool Component::IsInside(POINT point) const
{
    return point.x >= 0 && point.x < width_ && point.y >= 0 && point.y < height_;
}

bool Component::IsInsideClient(POINT point) const
{
    return point.x >= 0 && point.x < clientRect_.Width() && point.y >= 0 && point.y < clientRect_.Height();
}

// Edges

int Component::EdgeWidth(int index) const
{
    // The index argument is not read; a thin border gives 1 even if sunken or raised is also set,
    // sunken or raised gives 2, anything else 1.
    if ((edge_ & kThinBorder) != 0) {
        return 1;
    }
    return (edge_ & (kSunkenEdge | kRaisedEdge)) != 0 ? 2 : 1;
}

int Component::EdgeHeight(int index) const { return EdgeWidth(index); }

void Component::AdjustSizeForEdges(POINT& size, bool grow)
{
    // With a sunken edge dx and dy are 4 each, so growing a 100x50 client size gives 104x54.
    const int dx = EdgeWidth(3) + EdgeWidth(4);
    const int dy = EdgeHeight(1) + EdgeHeight(6);
    size.x += grow ? dx : -dx;
    size.y += grow ? dy : -dy;
}

// With width 100 and a sunken edge, left is 2 and right 98.
void Component::RecalcClientRect()
{
    clientRect_.left = EdgeWidth(3);
    clientRect_.top = EdgeHeight(1);
    clientRect_.right = width_ - EdgeWidth(4);
    clientRect_.bottom = height_ - EdgeHeight(6);
}

// Events

bool Component::ProcessEvent(const ComponentEvent& event)
{
    // A deleted component consumes nothing, which also makes setters no-ops.
    if (IsDeleted()) {
        return false;
    }
    if (IsInputType(event.type) && !IsEnabled()) {
        return false;
    }
    // The scope object is held for the rest of the dispatch.
    DispatchScope scope;
    switch (event.type) {
    case ComponentEvent::kAddedToContainer: GenerateEvent(OutputEvent::kAddedToContainer); break;
    case ComponentEvent::kRemovedFromContainer: GenerateEvent(OutputEvent::kRemovedFromContainer); break;
    case ComponentEvent::kDeferredClose: Close(static_cast<int>(event.value)); break;
    default: break;
    }
    // The container consumes first; HandleEvent sees only events it passed on.
    if (ComponentContainer::ProcessEvent(event)) {
        return true;
    }
    return HandleEvent(event);
}

// Returns true when the event is consumed. Pointer events are ignored while busy; coordinates are
// local to the component.
bool Component::HandleEvent(const ComponentEvent& event)
{
    const bool busy = (flags_ & kBusy) != 0;
    const POINT point = {event.x, event.y};
    switch (event.type) {
    // Enter and leave notices are reported outward but never consumed.
    case ComponentEvent::kMouseEntered: GenerateEventIfAlive(OutputEvent::kMouseEntered); return false;
    case ComponentEvent::kMouseLeft: GenerateEventIfAlive(OutputEvent::kMouseLeft); return false;
    case ComponentEvent::kMouseMoved:
        if (busy) {
            return false;
        }
        // While not pushed, each move inside the bounds re-runs the enter notice.
        if (!IsPushed() && IsInside(point)) {
            NoteMouseEntered(event.buttons, point);
        }
        GenerateEventIfAlive(OutputEvent::kMouseMoved, event.x, event.y, event.buttons, event.value);
        // Bit 1 of the buttons starts a drag when the component is a drag source and the top level
        // has no drag running.
        if ((event.buttons & 1) != 0 && (flags_ & kDragSource) != 0 && TopLevel()->drag_ == nullptr) {
            return StartDrag(event);
        }
        return false;
    case ComponentEvent::kFrameMouseMoved:
        if (busy) {
            return false;
        }
        if (!IsPushed()) {
            NoteMouseEntered(event.buttons, point);
        }
        if (event.buttons != 0 && (flags_ & kNoFocusOnClick) == 0) {
            Focus();
        }
        // A left-button frame move on a movable component locks it, stores the pointer in screen
        // coordinates as the anchor and records it as the top level's moving frame.
        if ((event.buttons & 1) != 0 && (flags_ & kMovable) != 0 && TryLock()) {
            POINT anchor = point;
            ClientToScreen(anchor, this);
            dragAnchor_ = anchor;
            TopLevel()->frameMoved_ = this;
            return true;
        }
        return false;
    case ComponentEvent::kLeftButtonDown:
        if (busy) {
            return false;
        }
        GenerateEventIfAlive(OutputEvent::kLeftButtonDown, event.x, event.y, event.buttons, event.value);
        // Consumed only when the press lands on no child, so presses on children go on to them.
        if (ComponentAt(point, false, false) == nullptr) {
            if ((flags_ & kNoFocusOnClick) == 0) {
                Focus();
            }
            return true;
        }
        return false;
    case ComponentEvent::kRightButtonDown:
        if (busy) {
            return false;
        }
        GenerateEventIfAlive(OutputEvent::kRightButtonDown, event.x, event.y, event.buttons, event.value);
        // Right presses can focus but are never consumed.
        if (ComponentAt(point, false, false) == nullptr && (flags_ & kNoFocusOnClick) == 0) {
            Focus();
        }
        return false;
    case ComponentEvent::kLeftButtonUp:
    case ComponentEvent::kRightButtonUp:
    case ComponentEvent::kWheel:
        if (!busy) {
            const int type = event.type == ComponentEvent::kLeftButtonUp    ? OutputEvent::kLeftButtonUp
                             : event.type == ComponentEvent::kRightButtonUp ? OutputEvent::kRightButtonUp
                                                                            : OutputEvent::kWheel;
            GenerateEventIfAlive(type, event.x, event.y, event.buttons, event.value);
        }
        return false;
    case ComponentEvent::kKeyDown: GenerateEventIfAlive(OutputEvent::kKeyDown, event.key); return false;
    case ComponentEvent::kKeyUp: GenerateEventIfAlive(OutputEvent::kKeyUp, event.key); return false;
    case ComponentEvent::kCharacter: GenerateEventIfAlive(OutputEvent::kCharacter, event.key); return false;
    // Sent without the alive check used by the other notices.
    case ComponentEvent::kFocusLost: DispatchOutputEvent(this, id_, OutputEvent::kFocusLost, 0, 0, 0, 0); return false;
    case ComponentEvent::kSetSize:
        width_ = event.x;
        height_ = event.y;
        RecalcClientRect();
        return true;
    case ComponentEvent::kSetClientSize: {
        POINT size = point;
        // The requested client size grows by the edge widths to give the outer size.
        AdjustSizeForEdges(size, true);
        width_ = size.x;
        height_ = size.y;
        RecalcClientRect();
        return true;
    }
    // Position is stored before kMoved is emitted, so handlers read the new position.
    case ComponentEvent::kSetPosition:
        position_ = point;
        GenerateEvent(OutputEvent::kMoved, event.x, event.y);
        return true;
    case ComponentEvent::kCloseNotice:
        // Closing the modal component clears the top level's modal setting.
        if (TopLevel()->ModalComponent() == this) {
            TopLevel()->SetModalComponent(nullptr);
        }
        GenerateEventIfAlive(OutputEvent::kDeleted);
        return false;
    case ComponentEvent::kEnable:
        // The enable change is applied but not consumed.
        if (event.value != 0) {
            flags_ &= ~kDisabled;
        } else {
            flags_ |= kDisabled;
        }
        return false;
    case ComponentEvent::kSetCaption:
        // A zero value leaves an empty caption.
        caption_ = event.value != 0 ? reinterpret_cast<const char*>(event.value) : "";
        return true;
    default: return false;
    }
}

// Drag and drop

bool Component::StartDrag(const ComponentEvent& move)
{
    // Handlers first get a kDragQuery carrying the record; a consumed query with a component set
    // starts the drag at once.
    DragRecord record;
    ComponentEvent query(ComponentEvent::kDragQuery, this);
    query.value = reinterpret_cast<intptr_t>(&record);
    if (ProcessEvent(query) && record.dragComponent != nullptr) {
        BeginDrag(record, move);
        return true;
    }
    // Otherwise the request carries the source and the press offset so handlers can supply the
    // dragged component.
    record.source = this;
    record.offsetX = move.x;
    record.offsetY = move.y;
    GenerateEventIfAlive(OutputEvent::kDragRequested, reinterpret_cast<intptr_t>(&record));
    // Offsets are reset after the request, so a component supplied this way starts with a zero
    // anchor.
    record.offsetX = 0;
    record.offsetY = 0;
    if (record.dragComponent != nullptr) {
        BeginDrag(record, move);
    }
    // Returns true on this path even when no drag began, so the move is still consumed.
    return true;
}

// record.dragComponent must be non-null here; both callers check it.
void Component::BeginDrag(DragRecord& record, const ComponentEvent& move)
{
    Component* const dragged = record.dragComponent;
    dragged->TryLock();
    // The dragged component is locked and excluded from hit tests so it does not catch the pointer
    // it follows.
    dragged->ModifyFlags(kIgnoredByHitTest, 0);
    record.source = this;
    ComponentContainer* const top = TopLevel();
    top->drag_ = dragged;
    // Added to the top level so it draws above the source and moves in screen coordinates.
    top->Add(dragged);
    top->dragSource_ = this;
    dragAnchor_ = {record.offsetX, record.offsetY};
    POINT place = {move.x, move.y};
    ClientToScreen(place, this);
    // With the pointer at screen (110,205) and an anchor of (-3,-2), the component goes to
    // (107,203).
    dragged->SetPosition(place.x + dragAnchor_.x, place.y + dragAnchor_.y);
    GenerateEventIfAlive(OutputEvent::kDragStarted, reinterpret_cast<intptr_t>(&record));
}

// XML attributes

void Component::ParseXML(const Osk::Strings::XMLElement* element, Osk::IEnvironment* registry)
{
    // Attributes are applied through the normal setters, so each goes through event dispatch.
    if (element == nullptr) {
        return;
    }
    const auto decimal = [element](const char* name) { return Convert::ToI32(element->Attribute(name), 10); };
    const auto unsignedDecimal = [element](const char* name) {
        return static_cast<int>(Convert::ToU32(element->Attribute(name), 10));
    };
    // Y is read before X; X, Y and HottipID are parsed unsigned and cast to int.
    const int y = unsignedDecimal("Y");
    const int x = unsignedDecimal("X");
    SetPosition(x, y);
    // W with H takes precedence over Width with Height.
    if (element->HasAttribute("W")) {
        const int height = decimal("H");
        SetSize(decimal("W"), height);
    } else {
        const int height = decimal("Height");
        SetSize(decimal("Width"), height);
    }
    SetCaptionText(element->Attribute("Caption").c_str());
    SetID(decimal("ID"));
    SetHottipID(unsignedDecimal("HottipID"));
    // Removing all bits makes the document's Edge replace the current edge bits, 0 when absent.
    ModifyEdge(decimal("Edge"), -1);
    // Document state bits are masked out and all other bits replaced, so the runtime state bits
    // survive loading.
    ModifyFlags(decimal("Flags") & ~kStateFlags, ~kStateFlags);
    // Style is replaced only when given; Enabled and Visible can only switch their state off.
    if (element->HasAttribute("Style")) {
        ModifyStyle(decimal("Style"), -1);
    }
    SetTextAlignment(decimal("TextAlignment"));
    if (IsNo(element->Attribute("Enabled"))) {
        Enable(false);
    }
    if (IsNo(element->Attribute("Visible"))) {
        SetVisible(false);
    }
    // Re-sent after edges and style change so the client rect matches them.
    SetSize(width_, height_);
    // Each colour found is parsed as hexadecimal and marked as set.
    for (const ColorAttribute& color : kColorAttributes) {
        ReadColorAttribute(color.index, color.name, element);
    }
}

void Component::ReadColorAttribute(int index, const char* name, const Osk::Strings::XMLElement* element)
{
    if (element != nullptr && element->HasAttribute(name)) {
        // A hex value is read through the signed 32-bit parser and cast to the colour type.
        SetColor(index, static_cast<uint32_t>(Convert::ToI32(element->Attribute(name), 16)), false);
    }
}

void Component::ToXML(Osk::Strings::XMLElement* element) const
{
    if (element == nullptr) {
        return;
    }
    // Every numeric attribute is written as signed decimal.
    const auto write = [element](const char* name, int value) { element->SetAttribute(name, FormatText("%d", value)); };
    write("ID", id_);
    write("HottipID", hottipId_);
    // An existing Class attribute is kept, so a caller can name its own class before calling this.
    if (element->Attribute("Class").empty()) {
        element->SetAttribute("Class", "Component");
    }
    write("X", position_.x);
    write("Y", position_.y);
    write("Width", width_);
    write("Height", height_);
    element->SetAttribute("Caption", caption_);
    write("Edge", edge_);
    write("Style", style_);
    // Written in full, including state bits, which ParseXML drops again on reading; size goes out
    // as Width and Height, not W and H.
    write("Flags", flags_);
    write("TextAlignment", textAlignment_);
}

}  // namespace GUI

/*
 * Keeps a list of child components and routes component events down to them. The top-level
 * container, the one with no container, first gives an event to an active drag, a frame move or
 * the mouse captor; otherwise each container passes a mouse event to the topmost child under the
 * point, in client or frame coordinates. Capture and modal blocking are read from the top level,
 * while focus and hover slots sit in each container. Deleting a child only lists and flags it,
 * after the routing links to its subtree are cleared in every container up the tree; FreeDeleted
 * frees it once no DispatchScope is open. Output events reach the top level's listeners first,
 * then the component's handlers for that type and its listeners.
 */
#include "gui/components/ComponentContainer.h"

#include "Common/services/DebugLog.h"
#include "gui/components/Component.h"

#include <algorithm>

namespace GUI {

// Shared by every container, so the DispatchScope check in FlushDeleted covers dispatches running
// in any tree.
int ComponentContainer::DispatchScope::depth_ = 0;

namespace {

// True when `candidate` is `root` or lies below it in the tree.
bool IsSelfOrBelow(const Component* candidate, const ComponentContainer* root)
{
    // Follows Container() links up to the root; a null candidate, such as an empty focus or
    // capture slot, gives false.
    for (const ComponentContainer* node = candidate; node != nullptr; node = node->Container()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

void EraseFirst(std::vector<Component*>& list, const Component* component)
{
    // Removes only the first match; an absent component leaves the list as it is.
    const auto found = std::find(list.begin(), list.end(), component);
    if (found != list.end()) {
        list.erase(found);
    }
}

bool IsMouseType(int type)
{
    // kMouseLeft is not among these, so it is never sent to a captor or hit-tested; RouteToChild
    // handles it on its own.
    switch (type) {
    case ComponentEvent::kMouseMoved:
    case ComponentEvent::kWheel:
    case ComponentEvent::kLeftButtonDown:
    case ComponentEvent::kLeftButtonUp:
    case ComponentEvent::kRightButtonDown:
    case ComponentEvent::kRightButtonUp: return true;
    default: return false;
    }
}

// The frame type of a mouse type; 0 for the wheel, which has none.
int FrameType(int type)
{
    // Used for points over a child's frame, outside its client area; a 0 result makes RouteToChild
    // leave the event unused.
    switch (type) {
    case ComponentEvent::kMouseMoved: return ComponentEvent::kFrameMouseMoved;
    case ComponentEvent::kLeftButtonDown: return ComponentEvent::kFrameLeftButtonDown;
    case ComponentEvent::kLeftButtonUp: return ComponentEvent::kFrameLeftButtonUp;
    case ComponentEvent::kRightButtonDown: return ComponentEvent::kFrameRightButtonDown;
    case ComponentEvent::kRightButtonUp: return ComponentEvent::kFrameRightButtonUp;
    default: return 0;
    }
}

}  // namespace

// Only the client rect, the input switch, the last buttons and the queued events are taken from
// the other container; none of its children, deleted list or routing links are copied.
ComponentContainer::ComponentContainer(const ComponentContainer& other)
    : EventProducer<OutputEvent>(other), EventListener<OutputEvent>(other), clientRect_(other.clientRect_),
      inputOff_(other.inputOff_), lastMouseButtons_(other.lastMouseButtons_), componentQueue_(other.componentQueue_)
{}

ComponentContainer::~ComponentContainer()
{
    // Marks every child deleted, sending each its deleted notice and clearing the routing links to
    // it; the FlushDeleted inside frees nothing while a dispatch is open.
    DeleteAll(false);
    // The children go with their container even when an event is being handled.
    FreeDeleted(true);
}

// The base container uses no output event.
bool ComponentContainer::ProcessEvent(const OutputEvent& event) { return false; }

bool ComponentContainer::IsChild(const Component* component) const
{
    // Direct children only, deleted but unfreed ones included; a component deeper in the subtree
    // gives false.
    return component != nullptr && std::find(children_.begin(), children_.end(), component) != children_.end();
}

void ComponentContainer::Add(Component* component)
{
    // A null component is ignored silently; one already in a container, or this container or any
    // ancestor of it, is refused with an error logged.
    if (component == nullptr) {
        return;
    }
    if (component->container_ != nullptr) {
        DebugLogError("Component already has parent!");
        return;
    }
    // An ancestor of this container would make the tree a loop.
    for (const ComponentContainer* node = this; node != nullptr; node = node->container_) {
        if (node == component) {
            DebugLogError("Tried to add component to itself!");
            return;
        }
    }
    // Frees the components already deleted in this subtree before listing the new one, unless a
    // dispatch is open.
    FlushDeleted(true);
    component->container_ = this;
    children_.push_back(component);
    // The child is listed and linked before it hears kAddedToContainer, so its handler can already
    // reach this container.
    component->ProcessEvent(ComponentEvent(ComponentEvent::kAddedToContainer, nullptr));
}

void ComponentContainer::Detach(Component* component)
{
    // Takes the component out of both lists, so a pending FreeDeleted will no longer delete it.
    EraseFirst(children_, component);
    deleted_.erase(std::remove(deleted_.begin(), deleted_.end(), component), deleted_.end());
    component->parent_ = nullptr;
    component->container_ = nullptr;
    // A removed component is the caller's, alive, and can be deleted again.
    component->flags_ &= ~Component::kDeleted;
}

void ComponentContainer::Remove(Component* component)
{
    // Only a direct child can be removed; anything else is ignored.
    if (!IsChild(component)) {
        return;
    }
    // Runs while the component is still in the tree, so its focus-lost and capture-lost notices
    // come before it is detached; kRemovedFromContainer follows once it is out.
    ForgetRouting(component, true);
    Detach(component);
    component->ProcessEvent(ComponentEvent(ComponentEvent::kRemovedFromContainer, nullptr));
}

void ComponentContainer::RemoveAll()
{
    // Works on a copy, because the focus and capture notices sent by ForgetRouting can run
    // handlers that change children_; a child that has left meanwhile is skipped.
    const std::vector<Component*> children = children_;
    for (Component* child : children) {
        if (IsChild(child)) {
            ForgetRouting(child, true);
        }
    }
    // Unlike Remove, no kRemovedFromContainer is sent, and a child already marked deleted is
    // unmarked and no longer freed here, since deleted_ is emptied too.
    for (Component* child : children_) {
        child->parent_ = nullptr;
        child->container_ = nullptr;
        child->flags_ &= ~Component::kDeleted;
    }
    children_.clear();
    deleted_.clear();
}

void ComponentContainer::ForgetRouting(Component* component, bool withEvents)
{
    // With events, the top level's focus and capture are dropped through SetFocus and
    // ReleaseCapture so the losers get their notices; FreeDeleted passes false and only the silent
    // clearing below runs.
    ComponentContainer* const top = TopLevel();
    if (withEvents && IsSelfOrBelow(top->focused_, component)) {
        top->SetFocus(nullptr);
    }
    if (withEvents && IsSelfOrBelow(top->captured_, component)) {
        top->ReleaseCapture();
    }
    // Every container on the way up may have been a top level once.
    for (ComponentContainer* holder = this; holder != nullptr; holder = holder->container_) {
        // Each slot is cleared when it points at the component or anything below it, so removing a
        // container also forgets a focused or captured descendant; the focus flag is cleared
        // directly because no event is sent here.
        if (IsSelfOrBelow(holder->focused_, component)) {
            holder->focused_->flags_ &= ~Component::kHasFocus;
            holder->focused_ = nullptr;
        }
        if (IsSelfOrBelow(holder->captured_, component)) {
            holder->captured_ = nullptr;
        }
        if (IsSelfOrBelow(holder->modal_, component)) {
            holder->modal_ = nullptr;
        }
        if (IsSelfOrBelow(holder->hovered_, component)) {
            holder->hovered_ = nullptr;
        }
        if (IsSelfOrBelow(holder->frameMoved_, component)) {
            // Unlock clears kBusy before the link is dropped, so the component does not stay busy
            // once nothing moves it.
            holder->frameMoved_->Unlock();
            holder->frameMoved_ = nullptr;
        }
        if (IsSelfOrBelow(holder->drag_, component)) {
            holder->drag_->Unlock();
            holder->drag_ = nullptr;
        }
        if (IsSelfOrBelow(holder->dragSource_, component)) {
            holder->dragSource_ = nullptr;
        }
    }
}

void ComponentContainer::Delete(Component* component)
{
    // Does nothing for null, a non-child, or a component already flagged or listed, so a second
    // Delete has no effect.
    if (component == nullptr || component->IsDeleted() || !IsChild(component) ||
        std::find(deleted_.begin(), deleted_.end(), component) != deleted_.end()) {
        return;
    }
    // Keeps FlushDeleted from freeing anything while the notice handlers run.
    DispatchScope scope;
    // Listed first, so that a handler of the notice cannot delete it twice.
    deleted_.push_back(component);
    // The kDeleted flag is set last, so the notice and the routing cleanup run while IsDeleted is
    // still false; the component stays in children_ until FreeDeleted.
    component->GenerateEvent(OutputEvent::kDeleted);
    ForgetRouting(component, true);
    component->RemoveAllListeners();
    component->flags_ |= Component::kDeleted;
}

void ComponentContainer::DeleteAll(bool onlyHidden)
{
    const std::vector<Component*> children = children_;
    for (Component* child : children) {
        // With onlyHidden, only children that are not visible are deleted; the snapshot keeps the
        // walk steady while notice handlers change children_.
        if (IsChild(child) && (!onlyHidden || !child->IsVisible())) {
            Delete(child);
        }
    }
    FlushDeleted(true);
}

void ComponentContainer::FlushDeleted(bool recursive)
{
    // Inside any dispatch the deleted components stay listed; a later FlushDeleted or FreeDeleted
    // frees them.
    if (!DispatchScope::Active()) {
        FreeDeleted(recursive);
    }
}

void ComponentContainer::FreeDeleted(bool recursive)
{
    if (recursive) {
        for (size_t i = 0; i < children_.size(); ++i) {
            // Each child's own pending deletions go first, those of children listed here for
            // deletion included.
            children_[i]->FreeDeleted(true);
        }
    }
    // Freeing a component may delete further ones: the length is read anew.
    for (size_t i = 0; i < deleted_.size(); ++i) {
        Component* const component = deleted_[i];
        // Silent cleanup only: no notices are sent for a component about to be freed.
        ForgetRouting(component, false);
        EraseFirst(children_, component);
        // Unlinked before delete, so the DeleteAll and ForgetRouting in its own destructor find it
        // as a top level and stay inside its subtree rather than reaching this tree.
        component->parent_ = nullptr;
        component->container_ = nullptr;
        delete component;
    }
    // Emptied in one step after the walk, which covers entries added during it.
    deleted_.clear();
}

void ComponentContainer::ToggleChildrenVisible()
{
    // A copy, since SetVisible can move the focus and run handlers that change children_.
    const std::vector<Component*> children = children_;
    for (Component* child : children) {
        if (IsChild(child)) {
            child->SetVisible(!child->IsVisible());
        }
    }
}

// While off, ProcessEvent takes every component event as used and routes none of it.
void ComponentContainer::EnableInput(bool on) { inputOff_ = !on; }

ComponentContainer* ComponentContainer::TopLevel()
{
    ComponentContainer* top = this;
    // A container without a container is its own top level.
    while (top->container_ != nullptr) {
        top = top->container_;
    }
    return top;
}

// Only the top level's modal component blocks input, because IsBlockedByModal reads
// TopLevel()->modal_.
void ComponentContainer::SetModalComponent(Component* component) { modal_ = component; }

bool ComponentContainer::IsBlockedByModal(Component* component)
{
    if (component == nullptr) {
        return false;
    }
    Component* const modal = TopLevel()->modal_;
    if (modal == nullptr || modal == component) {
        return false;
    }
    // A component passes when it is the modal one or IsWithin holds between the two in either
    // direction; a null component, or no modal one, never blocks.
    return !component->IsWithin(modal) && !modal->IsWithin(component);
}

bool ComponentContainer::DispatchOutputEvent(Component* component, int id, int type, intptr_t param1, intptr_t param2,
                                             intptr_t param3, intptr_t param4)
{
    if (component == nullptr) {
        return false;
    }
    DispatchScope scope;
    // Handlers registered for this type run first, in the order added; their results are ignored,
    // and the return value is what the component's listeners report.
    const OutputEvent event(type, id, component, param1, param2, param3, param4);
    const auto found = component->handlers_.find(type);
    if (found != component->handlers_.end() && !found->second.empty()) {
        // Handlers added or removed by a handler take effect after this delivery.
        const std::vector<Component::Handler> handlers = found->second;
        for (const Component::Handler& handler : handlers) {
            handler.Invoke(event);
        }
    }
    return component->SendEvent(event);
}

void ComponentContainer::RaiseOutputEvent(Component* component, int id, int type, intptr_t param1, intptr_t param2,
                                          intptr_t param3, intptr_t param4)
{
    // Null or deleted components raise nothing; DispatchOutputEvent called directly has no deleted
    // check.
    if (component == nullptr || component->IsDeleted()) {
        return;
    }
    DispatchScope scope;
    // The top level's listeners hear every raised event first, before the component's own handlers
    // and listeners.
    TopLevel()->SendEvent(OutputEvent(type, id, component, param1, param2, param3, param4));
    DispatchOutputEvent(component, id, type, param1, param2, param3, param4);
}

void ComponentContainer::SetCapture(Component* component)
{
    // A null captor means release.
    if (component == nullptr) {
        ReleaseCapture();
        return;
    }
    DispatchScope scope;
    ComponentContainer* const top = TopLevel();
    // The old captor's kCaptureLost carries the new captor's address as param1; recapturing the
    // same component sends only kMouseCaptured again.
    if (top->captured_ != nullptr && top->captured_ != component) {
        top->captured_->GenerateEvent(OutputEvent::kCaptureLost, reinterpret_cast<intptr_t>(component));
    }
    // Capture is always stored on the top level, whichever container this is called on.
    top->captured_ = component;
    component->GenerateEvent(OutputEvent::kMouseCaptured);
}

void ComponentContainer::ReleaseCapture()
{
    ComponentContainer* const top = TopLevel();
    if (top->captured_ == nullptr) {
        return;
    }
    DispatchScope scope;
    // The notice is sent with 0 as param1 while captured_ still names the captor; the slot is
    // cleared after it.
    top->captured_->GenerateEvent(OutputEvent::kCaptureLost, 0);
    top->captured_ = nullptr;
}

void ComponentContainer::ScreenToClient(POINT& point, Component* component)
{
    // Subtracts each node's position and client origin up the Parent() chain: a component at 10,20
    // with origin 2,3 inside a parent at 100,50 with origin 4,4 and no further parent turns screen
    // point 120,80 into 4,3.
    for (const Component* node = component; node != nullptr; node = node->Parent()) {
        const POINT origin = node->ClientOrigin();
        point.x -= node->Position().x + origin.x;
        point.y -= node->Position().y + origin.y;
    }
}

void ComponentContainer::ScreenToLocal(POINT& point, Component* component)
{
    if (component == nullptr) {
        return;
    }
    // Gives a point relative to the component's top-left corner, frame included: its own position
    // comes off first, then its parent chain's offsets.
    point.x -= component->Position().x;
    point.y -= component->Position().y;
    ScreenToClient(point, component->Parent());
}

void ComponentContainer::ClientRectToScreen(Rect& rect, Component* component)
{
    POINT shift = {0, 0};
    // The screen position of the component's client origin, applied to the whole rectangle.
    ClientToScreen(shift, component);
    rect.Offset(shift);
}

void ComponentContainer::ClientToScreen(POINT& point, Component* component)
{
    for (const Component* node = component; node != nullptr; node = node->Parent()) {
        const Rect client = node->ClientRect();
        point.x += node->Position().x + client.left;
        point.y += node->Position().y + client.top;
    }
}

Rect ComponentContainer::ClientRect() const
{
    Rect rect;
    // Size only, with the top-left at 0,0; ClientOrigin gives where the client area sits inside
    // the frame.
    return rect.Set(0, 0, clientRect_.Width(), clientRect_.Height());
}

POINT ComponentContainer::ClientOrigin() const { return {clientRect_.left, clientRect_.top}; }

void ComponentContainer::SetFocus(Component* component)
{
    // Refocusing the current component sends nothing.
    if (component == focused_) {
        return;
    }
    DispatchScope scope;
    Component* const previous = focused_;
    if (previous != nullptr) {
        // The loser's flag is cleared and both its notices run while focused_ still names it; its
        // output event carries the new component as param1, and the gainer's carries the old one,
        // possibly null.
        previous->ModifyFlags(0, Component::kHasFocus);
        previous->ProcessEvent(ComponentEvent(ComponentEvent::kFocusLost, nullptr));
        RaiseOutputEvent(previous, previous->ID(), OutputEvent::kFocusLost, reinterpret_cast<intptr_t>(component), 0, 0,
                         0);
        focused_ = nullptr;
    }
    if (component != nullptr) {
        focused_ = component;
        component->ModifyFlags(Component::kHasFocus, 0);
        component->ProcessEvent(ComponentEvent(ComponentEvent::kFocusGained, nullptr));
        RaiseOutputEvent(component, component->ID(), OutputEvent::kFocusGained, reinterpret_cast<intptr_t>(previous), 0,
                         0, 0);
    }
}

Component* ComponentContainer::ComponentAt(POINT point, bool deep, bool skipIgnored) const
{
    // Walks from the last child back, so the most recently added of overlapping children wins;
    // hidden or deleted children, and with skipIgnored the kIgnoredByHitTest ones, are passed
    // over.
    for (size_t i = children_.size(); i-- > 0;) {
        Component* const child = children_[i];
        if (!child->IsVisible() || (skipIgnored && (child->Flags() & Component::kIgnoredByHitTest) != 0)) {
            continue;
        }
        const POINT local = {point.x - child->Position().x, point.y - child->Position().y};
        if (!child->IsInside(local)) {
            continue;
        }
        // A deep search goes on in the child's client coordinates and falls back to the child
        // itself when nothing inside is hit, a point over its frame included.
        if (deep) {
            const POINT origin = child->ClientOrigin();
            Component* const inner = child->ComponentAt({local.x - origin.x, local.y - origin.y}, true, skipIgnored);
            if (inner != nullptr) {
                return inner;
            }
        }
        return child;
    }
    return nullptr;
}

Component* ComponentContainer::FindByID(int id) const
{
    for (Component* child : children_) {
        // A deleted child and its whole subtree are skipped; the search is depth-first, so the
        // first match in child order wins.
        if (child->IsDeleted()) {
            continue;
        }
        if (child->ID() == id) {
            return child;
        }
        if (Component* const inner = child->FindChildByID(id)) {
            return inner;
        }
    }
    return nullptr;
}

Component* ComponentContainer::FindTabStop(Component* current, bool backward, bool& passed) const
{
    const size_t count = children_.size();
    for (size_t k = 0; k < count; ++k) {
        // passed turns true once current is reached, and only tab stops after that point are
        // returned; a visible, enabled child without kTabStop is searched as a group, while a tab
        // stop's own children are not. With children A, B, C all tab stops and current B going
        // forward, A comes before, B sets passed, and C is returned.
        Component* const child = children_[backward ? count - 1 - k : k];
        if (child->IsVisible() && child->IsEnabled()) {
            if ((child->Flags() & Component::kTabStop) == 0) {
                if (Component* const inner = child->FindTabStop(current, backward, passed)) {
                    return inner;
                }
            } else if (passed && child != current) {
                return child;
            }
        }
        if (child == current) {
            passed = true;
        }
    }
    return nullptr;
}

Component* ComponentContainer::NextTabStop(Component* current, bool backward) const
{
    if (children_.empty()) {
        return nullptr;
    }
    bool passed = false;
    if (Component* const next = FindTabStop(current, backward, passed)) {
        return next;
    }
    // Wrap around here only: the first tab stop of the whole subtree.
    passed = true;
    if (Component* const first = FindTabStop(nullptr, backward, passed)) {
        return first;
    }
    // With no tab stop anywhere, current comes back unchanged, possibly null.
    return current;
}

void ComponentContainer::QueueComponentEvent(const ComponentEvent& event) { componentQueue_.push_back(event); }

void ComponentContainer::ProcessComponentQueue()
{
    if (componentQueue_.empty()) {
        return;
    }
    DispatchScope scope;
    // Events queued meanwhile are reached in the same walk.
    for (size_t i = 0; i < componentQueue_.size(); ++i) {
        const ComponentEvent event = componentQueue_[i];
        // Each event goes through this object's ProcessEvent, so a Component's override sees it;
        // the copy stays valid if the queue grows during handling.
        ProcessEvent(event);
    }
    componentQueue_.clear();
}

Component* ComponentContainer::FirstChild() const { return children_.empty() ? nullptr : children_.front(); }

Component* ComponentContainer::NextSibling(Component* component) const
{
    // Pending deleted children are still listed and count as siblings; a component not listed, or
    // at the end, gives null.
    const auto found = std::find(children_.begin(), children_.end(), component);
    if (found == children_.end() || found + 1 == children_.end()) {
        return nullptr;
    }
    return *(found + 1);
}

Component* ComponentContainer::PreviousSibling(Component* component) const
{
    const auto found = std::find(children_.begin(), children_.end(), component);
    if (found == children_.end() || found == children_.begin()) {
        return nullptr;
    }
    return *(found - 1);
}

void ComponentContainer::ReplaceFont(XFont* oldFont, XFont* newFont)
{
    // Matches the font pointer and recurses through every child, so the whole subtree is updated,
    // hidden and deleted children included.
    for (Component* child : children_) {
        if (child->Font() == oldFont) {
            child->SetFont(newFont);
        }
        child->ReplaceFont(oldFont, newFont);
    }
}

bool ComponentContainer::ProcessEvent(const ComponentEvent& event)
{
    // With input off, every event is swallowed before any routing.
    if (inputOff_) {
        return true;
    }
    DispatchScope scope;
    bool used = false;
    // Only the top level handles drag, frame move and capture; when it does, its answer is final.
    if (container_ == nullptr && RouteTopLevelState(event, used)) {
        return used;
    }
    return RouteToChild(event);
}

bool ComponentContainer::RouteTopLevelState(const ComponentEvent& event, bool& used)
{
    const bool isMove = event.type == ComponentEvent::kMouseMoved;
    // Drag comes before frame move, which comes before capture; while either of the first two is
    // active, every event of any type is taken as used.
    if (drag_ != nullptr) {
        Component* const dragged = drag_;
        used = true;
        // A move with no buttons down is the release; the target is hit-tested deep, skipping
        // kIgnoredByHitTest components.
        if (isMove && event.buttons == 0) {
            Component* const target = ComponentAt({event.x, event.y}, true, true);
            DragRecord record;
            record.source = dragSource_;
            record.dragComponent = dragged;
            // The record lives on the stack, so its address passed as param1 is valid only while
            // the drop handlers run.
            const intptr_t address = reinterpret_cast<intptr_t>(&record);
            if (target != nullptr && (target->Flags() & Component::kDropTarget) != 0) {
                target->GenerateEvent(OutputEvent::kDropped, address);
                target->GenerateEventIfAlive(OutputEvent::kDropped, address);
            } else {
                // Over no component, or one without kDropTarget, the dragged component hears the
                // refusal.
                dragged->GenerateEventIfAlive(OutputEvent::kDropRefused, address);
            }
            // The dragged component is deleted in every outcome, and both drag links are cleared.
            Delete(dragged);
            drag_ = nullptr;
            dragSource_ = nullptr;
        } else if (isMove) {
            // With a button held, the dragged component is placed at the mouse point, which also
            // becomes its anchor.
            dragged->SetPosition(event.x, event.y);
            dragged->dragAnchor_ = {event.x, event.y};
        }
        return true;
    }
    if (frameMoved_ != nullptr) {
        Component* const moved = frameMoved_;
        used = true;
        if (isMove && event.buttons == 0) {
            // Releasing ends the frame move and clears the busy flag.
            moved->Unlock();
            frameMoved_ = nullptr;
        } else if (isMove) {
            // The component moves by the mouse's offset from the anchor: at position 100,50 with
            // anchor 10,10 and the mouse at 15,12 it asks for 105,52; if SetPosition keeps it at
            // 103,52, the anchor becomes 13,12.
            const POINT requested = {moved->Position().x + event.x - moved->dragAnchor_.x,
                                     moved->Position().y + event.y - moved->dragAnchor_.y};
            moved->SetPosition(requested.x, requested.y);
            // Where the component could not go, the grabbed point slides.
            moved->dragAnchor_ = {event.x + moved->Position().x - requested.x,
                                  event.y + moved->Position().y - requested.y};
        }
        return true;
    }
    // Mouse events go to the captor in coordinates relative to its top-left corner, ahead of hit
    // testing and the modal check; other events pass on to RouteToChild.
    if (captured_ != nullptr && captured_ != this && IsMouseType(event.type)) {
        Component* const captor = captured_;
        POINT local = {event.x, event.y};
        ScreenToLocal(local, captor);
        ComponentEvent converted = event;
        converted.x = local.x;
        converted.y = local.y;
        const bool inside = captor->IsInside(local);
        // Crossing the captor's edge toggles its inside mark, with the entry point in client
        // coordinates, before the event itself arrives.
        if (inside && !captor->IsPushed()) {
            captor->NoteMouseEntered(event.buttons,
                                     POINT{local.x - captor->ClientOrigin().x, local.y - captor->ClientOrigin().y});
        } else if (!inside && captor->IsPushed()) {
            captor->NoteMouseLeft();
        }
        captor->ProcessEvent(converted);
        used = true;
        return true;
    }
    return false;
}

bool ComponentContainer::RouteToChild(const ComponentEvent& event)
{
    // kMouseLeft tells the hovered child it was left and is reported unused.
    if (event.type == ComponentEvent::kMouseLeft) {
        if (hovered_ != nullptr) {
            hovered_->NoteMouseLeft();
            hovered_ = nullptr;
        }
        return false;
    }
    if (!IsMouseType(event.type)) {
        return false;
    }
    Component* const child = ComponentAt({event.x, event.y}, false, true);
    // A child blocked by a modal component gets nothing, and the hover slot is left as it was.
    if (IsBlockedByModal(child)) {
        return false;
    }
    if (child != hovered_) {
        // The old hovered child hears it was left only when still marked inside; the new one is
        // not told of entering here.
        if (hovered_ != nullptr && hovered_->IsPushed()) {
            hovered_->NoteMouseLeft();
        }
        hovered_ = child;
    }
    if (child == nullptr) {
        return false;
    }
    const POINT local = {event.x - child->Position().x, event.y - child->Position().y};
    const POINT origin = child->ClientOrigin();
    const POINT client = {local.x - origin.x, local.y - origin.y};
    ComponentEvent routed = event;
    // Over the frame, outside the client area, the event is renamed to its frame type with
    // corner-relative coordinates and counted as used whatever the child does; a wheel over the
    // frame is not passed on.
    if (!child->IsInsideClient(client)) {
        const int frameType = FrameType(event.type);
        if (frameType == 0) {
            return false;
        }
        routed.type = frameType;
        routed.x = local.x;
        routed.y = local.y;
        child->ProcessEvent(routed);
        return true;
    }
    // Inside the client area the child gets client coordinates and its result is returned.
    routed.x = client.x;
    routed.y = client.y;
    return child->ProcessEvent(routed);
}

}  // namespace GUI

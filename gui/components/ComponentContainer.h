// A node of the GUI tree: the displayer's root and the base of every
// component. It owns an ordered list of children (later ones lie on top),
// routes component events down to the child under the mouse, keeps the
// routing state of a top level (capture, modal component, focus, frame move,
// drag and drop), converts points along the tree and delivers output events.
// Deleting a child only marks it; it is freed at the next safe point, and
// never while an event or a per-frame update is being handled, so a
// component may delete itself from inside one of its own handlers.
#pragma once

#include "Common/Grafik/math/Rect.h"
#include "Common/events/EventListener.h"
#include "Common/events/EventProducer.h"
#include "gui/ComponentEvent.h"
#include "gui/OutputEvent.h"
#include "win32/types.h"

#include <cstdint>
#include <deque>
#include <vector>

class XFont;

namespace GUI {

class Component;

class ComponentContainer : public EventProducer<OutputEvent>, public EventListener<OutputEvent> {
public:
    ComponentContainer() = default;
    // Takes the listener lists, the queues and the plain fields, but none of
    // the children, no routing field and no container link: they belong to
    // the original's tree, and the copy is in no container.
    ComponentContainer(const ComponentContainer& other);
    ComponentContainer& operator=(const ComponentContainer&) = delete;
    // Deletes and frees every child.
    ~ComponentContainer() override;

    // A container does not react to output events handed to it.
    bool ProcessEvent(const OutputEvent& event) override;
    using EventProducer<OutputEvent>::ProcessQueuedEvents;

    virtual void Add(Component* component);
    // Hands a child back to the caller, who owns it from then on.
    virtual void Remove(Component* component);
    virtual void RemoveAll();
    // Marks a child deleted and detaches the routing state from it.
    virtual void Delete(Component* component);
    virtual void DeleteAll(bool onlyHidden);
    virtual void ToggleChildrenVisible();
    virtual void EnableInput(bool on);
    virtual ComponentContainer* TopLevel();
    virtual void SetModalComponent(Component* component);
    virtual bool IsBlockedByModal(Component* component);
    // Local delivery: the component's handlers for the type, then its listeners.
    virtual bool DispatchOutputEvent(Component* component, int id, int type, intptr_t param1, intptr_t param2,
                                     intptr_t param3, intptr_t param4);
    // Global delivery: the top level's listeners first, then the local one.
    virtual void RaiseOutputEvent(Component* component, int id, int type, intptr_t param1, intptr_t param2,
                                  intptr_t param3, intptr_t param4);
    // Routes a component event through the tree; true when it was used.
    virtual bool ProcessEvent(const ComponentEvent& event);
    virtual void SetCapture(Component* component);
    virtual void ReleaseCapture();
    // Top-level coordinates into the component's client coordinates.
    virtual void ScreenToClient(POINT& point, Component* component);
    // Top-level coordinates into coordinates relative to the component's corner.
    virtual void ScreenToLocal(POINT& point, Component* component);
    virtual void ClientRectToScreen(Rect& rect, Component* component);
    virtual void ClientToScreen(POINT& point, Component* component);
    // The client area placed at (0, 0).
    virtual Rect ClientRect() const;
    virtual POINT ClientOrigin() const;
    virtual void SetFocus(Component* component);
    virtual Component* FocusedComponent() const { return focused_; }

    // The child under a point in this container's client coordinates.
    Component* ComponentAt(POINT point, bool deep, bool skipIgnored) const;
    Component* FindByID(int id) const;
    // The next (or previous) visible, enabled tab stop after `current` in
    // this container's subtree, wrapping around here; `current` when there is
    // none, null without children.
    Component* NextTabStop(Component* current, bool backward) const;
    // Frees the children marked deleted; waits for the next safe point while
    // an event or an update is being handled.
    void FlushDeleted(bool recursive);
    void QueueComponentEvent(const ComponentEvent& event);
    void ProcessComponentQueue();
    Component* ModalComponent() const { return modal_; }
    Component* FirstChild() const;
    Component* NextSibling(Component* component) const;
    Component* PreviousSibling(Component* component) const;
    void ReplaceFont(XFont* oldFont, XFont* newFont);

    // The container this one is a child of; null at the top.
    ComponentContainer* Container() const { return container_; }
    const std::vector<Component*>& Children() const { return children_; }
    bool IsChild(const Component* component) const;
    Component* HoveredChild() const { return hovered_; }
    Component* CapturedComponent() const { return captured_; }
    Component* FrameMovedComponent() const { return frameMoved_; }
    Component* DragComponent() const { return drag_; }
    Component* DragSource() const { return dragSource_; }
    bool IsInputEnabled() const { return !inputOff_; }
    int LastMouseButtons() const { return lastMouseButtons_; }
    void SetLastMouseButtons(int buttons) { lastMouseButtons_ = buttons; }
    // The client area relative to the own top-left corner.
    const Rect& ClientRectangle() const { return clientRect_; }
    void SetClientRectangle(const Rect& rect) { clientRect_ = rect; }

protected:
    // Marks a stretch in which components may be running their own code
    // (event handling, output-event delivery, per-frame updates): no deleted
    // component is freed until the outermost stretch has ended.
    class DispatchScope {
    public:
        DispatchScope() { ++depth_; }
        ~DispatchScope() { --depth_; }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        static bool Active() { return depth_ > 0; }

    private:
        static int depth_;
    };

    // Clears every field of the top level and of the containers on the way
    // to it that names `component` or a component below it, ending a frame
    // move or drag it takes part in. With events, the focus and the capture
    // are given up as SetFocus and ReleaseCapture do; otherwise silently.
    void ForgetRouting(Component* component, bool withEvents);
    // Erases the child from the child list and the deleted list.
    void Detach(Component* component);

    Component* hovered_ = nullptr;
    ComponentContainer* container_ = nullptr;
    Component* captured_ = nullptr;
    Component* modal_ = nullptr;
    Component* focused_ = nullptr;
    Rect clientRect_;
    bool inputOff_ = false;
    int lastMouseButtons_ = 0;
    std::deque<ComponentEvent> componentQueue_;
    Component* frameMoved_ = nullptr;
    Component* drag_ = nullptr;
    Component* dragSource_ = nullptr;
    std::vector<Component*> children_;
    std::vector<Component*> deleted_;

private:
    friend class Component;

    // Frees the entries of the deleted list, each child's first.
    void FreeDeleted(bool recursive);
    // The top-level cases of the routing: drag, frame move, capture. True
    // when one of them took the event.
    bool RouteTopLevelState(const ComponentEvent& event, bool& used);
    bool RouteToChild(const ComponentEvent& event);
    Component* FindTabStop(Component* current, bool backward, bool& passed) const;
};

}  // namespace GUI

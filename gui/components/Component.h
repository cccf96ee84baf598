// The base of every GUI element: a rectangle in its container's client area
// with a frame (its edges) around its own client area, a caption, an ID, the
// Edge, Style and Flags words, 34 colours, a font, children, and handlers per
// output-event type. It turns the component events it receives into output
// events, takes the focus when clicked, tracks whether the mouse is inside,
// can be moved by its frame and starts drag and drop. Properties are set by
// sending the component an event, so derived classes see every change in
// their event handling. It draws nothing itself.
#pragma once

#include "Common/core/ICloneAble.h"
#include "Common/events/Delegate.h"
#include "Common/events/EventListener.h"
#include "gui/DragRecord.h"
#include "gui/components/ComponentContainer.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Osk {
class IEnvironment;
namespace Strings {
class XMLElement;
}
}  // namespace Osk

namespace GUI {

class Component : public ComponentContainer, public ICloneAble, public EventListener<ComponentEvent> {
public:
    using Handler = Delegate<void(const OutputEvent&)>;

    enum Flag : int {
        kHidden = 0x1,
        kDisabled = 0x2,
        kHasFocus = 0x4,
        kMouseInside = 0x8,
        kMovable = 0x10,
        kBusy = 0x20,
        kDeleted = 0x40,
        kTabStop = 0x80,
        kNoFocusOnClick = 0x400,
        kIgnoredByHitTest = 0x800,
        kTextFromTable = 0x1000,
        kCustomDisplay = 0x4000,
        kDragSource = 0x8000,
        kDropTarget = 0x10000,
    };
    enum EdgeBit : int {
        kSunkenEdge = 0x1,
        kThinBorder = 0x2,
        kRaisedEdge = 0x4,
    };
    static constexpr int kColorCount = 34;

    explicit Component(int id = 0);
    Component(int x, int y, int width, int height, int id);
    Component(int x, int y, int width, int height, const std::string& caption, int id);
    // Copies every field (owner, handlers and listeners included) except the
    // children, which stay with the original, and the links into the
    // original's container: the copy is in no container.
    Component(const Component& other);
    ~Component() override;

    void Add(Component* component) override;
    void Remove(Component* component) override;
    void RemoveAll() override;
    bool ProcessEvent(const ComponentEvent& event) override;
    using ComponentContainer::ProcessEvent;
    using ComponentContainer::QueueEvent;
    using EventListener<ComponentEvent>::QueueEvent;

    virtual Component* FindChildByID(int id) const;
    virtual bool GenerateEvent(int type, intptr_t param1 = 0, intptr_t param2 = 0, intptr_t param3 = 0,
                               intptr_t param4 = 0);
    virtual void GenerateEventIfAlive(int type, intptr_t param1 = 0, intptr_t param2 = 0, intptr_t param3 = 0,
                                      intptr_t param4 = 0);
    virtual std::string Caption() const { return caption_; }
    virtual int ModifyStyle(int add, int remove);
    virtual int ModifyFlags(int add, int remove);
    virtual void SetTextAlignment(int alignment) { textAlignment_ = alignment; }
    virtual void AdjustSizeForEdges(POINT& size, bool grow);
    virtual void RecalcClientRect();
    // The per-frame hook of derived classes.
    virtual void Update(float seconds) {}
    // Relative to the client origin.
    virtual bool IsInsideClient(POINT point) const;
    virtual bool IsPushed() const { return (flags_ & kMouseInside) != 0; }
    // Relative to the component's top-left corner.
    virtual bool IsInside(POINT point) const;
    virtual void SetSize(int width, int height);
    virtual void SetCaption(const std::string& caption);
    virtual void SetCaptionText(const char* caption);
    virtual int EdgeWidth(int index) const;
    virtual int EdgeHeight(int index) const;
    virtual void ParseXML(const Osk::Strings::XMLElement* element, Osk::IEnvironment* registry);
    virtual void ToXML(Osk::Strings::XMLElement* element) const;
    virtual void SetFont(XFont* font) { font_ = font; }

    ICloneAble* Clone() const override;

    // What GUI::Component itself does with an event its children did not use.
    bool HandleEvent(const ComponentEvent& event);

    // Setters that send the component an event.
    void SetPosition(int x, int y);
    void SetClientSize(int width, int height);
    void Enable(bool enable);
    int ModifyEdge(int add, int remove);
    // Setters without event.
    void SetID(int id) { id_ = id; }
    void SetHottipID(int id) { hottipId_ = id; }
    void SetOwner(Component* owner);
    void SetUserValue(int value) { userValue_ = value; }
    void SetColor(int index, uint32_t color, bool asDefault);

    // Hiding moves the focus away from this component's subtree.
    void SetVisible(bool show);
    void Focus();
    void MakeModal();
    void CaptureMouse();
    // Reports 0x9101 and deletes the component through its container.
    void Close(int code);
    // Closes the component with that code at the next per-frame update.
    void CloseLater(int code);
    void Center(ComponentContainer* relativeTo);
    bool TryLock();
    void Unlock() { flags_ &= ~kBusy; }
    void AddHandler(int type, const Handler& handler);
    void RemoveHandler(int type, const Handler& handler);
    void DumpTree(int depth) const;
    // Sets the colour from the element's attribute of that name, when present.
    void ReadColorAttribute(int index, const char* name, const Osk::Strings::XMLElement* element);

    int Width() const { return width_; }
    int Height() const { return height_; }
    POINT Position() const { return position_; }
    POINT DragAnchor() const { return dragAnchor_; }
    int ID() const { return id_; }
    int HottipID() const { return hottipId_; }
    int TextAlignment() const { return textAlignment_; }
    int Style() const { return style_; }
    int Flags() const { return flags_; }
    int Edge() const { return edge_; }
    Component* Parent() const { return parent_; }
    Component* Owner() const { return owner_; }
    int UserValue() const { return userValue_; }
    XFont* Font() const { return font_; }
    uint32_t Color(int index) const;
    bool IsColorSet(int index) const;
    Rect LocalRect() const;
    Rect ScreenRect() const;

    bool IsVisible() const { return (flags_ & (kDeleted | kHidden)) == 0; }
    bool IsEnabled() const;
    bool HasDisabledAncestor() const;
    bool HasFocus() const { return (flags_ & kHasFocus) != 0; }
    bool IsDeleted() const { return (flags_ & kDeleted) != 0; }
    bool IsHiddenInTree() const;
    bool IsWithin(const Component* other) const;

protected:
    void SetDragAnchor(POINT anchor) { dragAnchor_ = anchor; }

private:
    friend class ComponentContainer;

    // Sends the component an event it builds from the type and position.
    bool SendSelf(int type, int x, int y, intptr_t value);
    // Marks the mouse inside, then sends the component the entered event at
    // `point` (client coordinates) with those buttons down.
    void NoteMouseEntered(int buttons, POINT point);
    // Clears the mark, then sends the component the left event.
    void NoteMouseLeft();
    // The drag start of a left-button move over a drag source; true when the
    // move is used.
    bool StartDrag(const ComponentEvent& move);
    // Makes `dragComponent` follow the mouse from the drag source.
    void BeginDrag(DragRecord& record, const ComponentEvent& move);

    int edge_ = 0;
    int style_ = 0;
    int userValue_ = 0;
    POINT position_ = {0, 0};
    POINT dragAnchor_ = {0, 0};
    int width_ = 0;
    int height_ = 0;
    int flags_ = 0;
    std::string caption_;
    int id_ = 0;
    int hottipId_ = -1;
    int textAlignment_ = 15;
    std::array<uint32_t, kColorCount> colors_ = {};
    std::array<bool, kColorCount> colorSet_ = {};
    Component* parent_ = nullptr;
    Component* owner_ = nullptr;
    std::map<int, std::vector<Handler>> handlers_;
    XFont* font_ = nullptr;
    // The components whose owner this one is, so that none keeps an owner
    // link to it once it is gone.
    std::vector<Component*> owned_;
};

}  // namespace GUI

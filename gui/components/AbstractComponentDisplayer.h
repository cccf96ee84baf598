// The renderer-independent part of the GUI's root: the root container of the
// top-level components and their per-frame update, which runs every
// component's hook, delivers the queued component events and then frees the
// components deleted meanwhile; the class factory of the GUI classes with the
// creation hooks of the loader; the stacks of saved clips; the default
// colours and the conversion between GUI and window coordinates; and the
// input entry, which turns input events into component events and moves the
// keyboard focus. ComponentType is the component class that the displayer
// builds.
#pragma once

#include "Common/core/CloneFactory.h"
#include "Common/events/Delegate.h"
#include "Common/events/EventListener.h"
#include "Common/services/DebugLog.h"
#include "Common/services/IEnvironment.h"
#include "Common/services/Service.h"
#include "Common/xml/XMLElement.h"
#include "framework/events/RenderFrameEvent.h"
#include "framework/input/InputEvent.h"
#include "framework/input/XInput.h"
#include "framework/render/RenderFrame.h"
#include "gui/components/Component.h"
#include "gui/components/ComponentContainer.h"
#include "win32/user32.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class XFont;

namespace GUI {

// The input service's key numbers that move the focus.
enum FocusKey : int {
    kTabKey = 15,
    kUpKey = 200,
    kLeftKey = 203,
    kRightKey = 205,
    kDownKey = 208,
};

// The displayer's colour table before a skin replaces it: the Windows system
// colours (0x00BBGGRR) as 0xFFRRGGBB, system colour 25 left out, then the
// white skin tint, the black thin border and the cursor and hot-light text.
inline uint32_t SystemColorARGB(int index)
{
    const uint32_t bgr = GetSysColor(index);
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

inline std::array<uint32_t, Component::kColorCount> SystemColorTable()
{
    std::array<uint32_t, Component::kColorCount> table = {};
    for (int i = 0; i < 25; ++i) {
        table[i] = SystemColorARGB(i);
    }
    for (int i = 25; i < 30; ++i) {
        table[i] = SystemColorARGB(i + 1);
    }
    table[30] = 0xFFFFFFFFu;
    table[31] = 0xFF000000u;
    table[32] = SystemColorARGB(COLOR_WINDOWTEXT);
    table[33] = SystemColorARGB(COLOR_HIGHLIGHTTEXT);
    return table;
}

template <typename ComponentType>
class AbstractComponentDisplayer : public ComponentContainer,
                                   public EventListener<Vantor::tInputEvent>,
                                   public Osk::Service::Service,
                                   public CCloneFactory {
public:
    using CreationHook = Delegate<void(const Osk::Strings::XMLElement*, Component*)>;
    static constexpr int kColorCount = Component::kColorCount;

    AbstractComponentDisplayer() : defaultColors_(SystemColorTable()) {}
    AbstractComponentDisplayer(const AbstractComponentDisplayer&) = delete;
    AbstractComponentDisplayer& operator=(const AbstractComponentDisplayer&) = delete;
    ~AbstractComponentDisplayer() override { DetachService(); }

    using ComponentContainer::ProcessEvent;

    // Once per frame. Components deleted during the update are freed at its
    // end, after all of them were updated.
    void Update(float seconds)
    {
        {
            DispatchScope scope;
            elapsedSeconds_ = seconds;
            UpdateChildren(*this, seconds);
            ProcessComponentQueue();
        }
        FlushDeleted(true);
    }

    void UpdateComponent(Component* component, float seconds)
    {
        if (component == nullptr) {
            return;
        }
        DispatchScope scope;
        component->Update(seconds);
        UpdateChildren(*component, seconds);
        component->EventListener<ComponentEvent>::ProcessQueuedEvents();
        component->ProcessComponentQueue();
    }

    float ElapsedSeconds() const { return elapsedSeconds_; }

    // Clips

    // Clamps to the render target, applies the renderer viewport, stores the clip.
    virtual void SetClipRect(int x, int y, int width, int height) = 0;
    virtual void SetOffset(int x, int y) = 0;
    // PushClip with the current clip and drawing offset.
    virtual void SaveClip() = 0;

    virtual void PushClip(int x, int y, int width, int height, int offsetX, int offsetY)
    {
        Rect rect;
        rect.Set(x, y, width, height);
        clipStack_.push_back(rect);
        offsetStack_.push_back(POINT{offsetX, offsetY});
    }
    // Re-applies the saved clip and offset and removes them.
    virtual void PopClip()
    {
        if (!clipStack_.empty()) {
            const Rect rect = clipStack_.back();
            SetClipRect(rect.left, rect.top, rect.Width(), rect.Height());
            clipStack_.pop_back();
        }
        if (!offsetStack_.empty()) {
            const POINT offset = offsetStack_.back();
            SetOffset(offset.x, offset.y);
            offsetStack_.pop_back();
        }
    }
    // An output whose stack is empty is left unchanged.
    virtual void CurrentClip(int& x, int& y, int& width, int& height, int& offsetX, int& offsetY) const
    {
        if (!clipStack_.empty()) {
            const Rect& rect = clipStack_.back();
            x = rect.left;
            y = rect.top;
            width = rect.Width();
            height = rect.Height();
        }
        if (!offsetStack_.empty()) {
            offsetX = offsetStack_.back().x;
            offsetY = offsetStack_.back().y;
        }
    }
    size_t ClipDepth() const { return clipStack_.size(); }
    bool IsClipEmpty() const { return clipEmpty_; }

    // Closing and freeing

    virtual void CloseComponentByID(int id) { CloseComponent(FindByID(id)); }
    // Disables, hides and deletes the component (deletion only marks it).
    virtual void CloseComponent(Component* component)
    {
        if (component == nullptr) {
            return;
        }
        component->Enable(false);
        component->SetVisible(false);
        if (component->Parent() != nullptr) {
            component->Parent()->Delete(component);
        } else if (component->Container() != nullptr) {
            component->Container()->Delete(component);
        } else {
            Delete(component);
        }
    }
    // Frees every component below the root that is marked deleted.
    virtual void EndFrame() { FlushDeleted(true); }

    // The class factory and the components built from XML

    // A component of the element's "Class", its attributes read, the creation
    // hooks told, and its children built and added; null for an element
    // without class or of a class the factory does not know.
    Component* ComponentFromXML(const Osk::Strings::XMLElement* element)
    {
        if (element == nullptr) {
            return nullptr;
        }
        const std::string className = element->Attribute("Class");
        if (className.empty()) {
            return nullptr;
        }
        ICloneAble* const made = Create(className);
        Component* const component = dynamic_cast<ComponentType*>(made);
        if (component == nullptr) {
            delete made;
            DebugLog("ComponentFromXML: Unregistered class %.200s", className.c_str());
            return nullptr;
        }
        component->ParseXML(element, CurrentEnvironment());
        // A hook may add or remove hooks: the walk goes over a copy.
        const std::vector<CreationHook> hooks = creationHooks_;
        for (const CreationHook& hook : hooks) {
            hook.Invoke(element, component);
        }
        for (auto child = Osk::Strings::XMLElement::iterator(element->FirstChild());
             child != Osk::Strings::XMLElement::iterator::End(); ++child) {
            Component* const made_child = ComponentFromXML(*child);
            if (made_child != nullptr) {
                component->Add(made_child);
            }
        }
        return component;
    }
    void AddCreationHook(const CreationHook& hook) { creationHooks_.push_back(hook); }
    void RemoveCreationHook(const CreationHook& hook)
    {
        creationHooks_.erase(std::remove(creationHooks_.begin(), creationHooks_.end(), hook), creationHooks_.end());
    }

    // Defaults

    uint32_t DefaultColor(int n) const { return n >= 0 && n < kColorCount ? defaultColors_[n] : 0; }
    uint32_t OpaqueDefaultColor(int n) const { return DefaultColor(n) | 0xFF000000u; }
    void SetDefaultColor(int n, uint32_t colour)
    {
        if (n >= 0 && n < kColorCount) {
            defaultColors_[n] = colour;
        }
    }
    XFont* DefaultFont() const { return defaultFont_; }
    void SetDefaultFont(XFont* font) { defaultFont_ = font; }

    // Coordinates: GUI units become window pixels by render size / GUI size;
    // without a GUI size (this program sets none) both are the same.

    void SetSizes(POINT renderSize, POINT guiSize)
    {
        renderSize_ = renderSize;
        guiSize_ = guiSize;
    }
    POINT GuiSize() const { return guiSize_; }
    POINT RenderSize() const { return renderSize_; }
    bool IsScaled() const { return guiSize_.x != 0 && renderSize_.x != 0; }

    POINT PointToScreen(POINT point) const
    {
        if (!IsScaled() || guiSize_.y == 0) {
            return point;
        }
        return POINT{point.x * renderSize_.x / guiSize_.x, point.y * renderSize_.y / guiSize_.y};
    }
    POINT PointToVirtual(POINT point) const
    {
        if (!IsScaled() || renderSize_.y == 0) {
            return point;
        }
        return POINT{point.x * guiSize_.x / renderSize_.x, point.y * guiSize_.y / renderSize_.y};
    }
    void VirtualToScreen(int& x, int& y, int& width, int& height) const
    {
        const POINT start = PointToScreen(POINT{x, y});
        const POINT end = PointToScreen(POINT{x + width, y + height});
        x = start.x;
        y = start.y;
        width = end.x - start.x;
        height = end.y - start.y;
    }
    void ScreenToVirtual(int& x, int& y, int& width, int& height) const
    {
        const POINT start = PointToVirtual(POINT{x, y});
        const POINT end = PointToVirtual(POINT{x + width, y + height});
        x = start.x;
        y = start.y;
        width = end.x - start.x;
        height = end.y - start.y;
    }

    // The root's client area becomes the size, and every component hears of
    // it (event 512), each before its children.
    void SetScreenSize(int width, int height)
    {
        const POINT size = PointToVirtual(POINT{width, height});
        clientRect_.Set(0, 0, size.x, size.y);
        ComponentEvent event(ComponentEvent::kScreenSize, nullptr);
        event.x = width;
        event.y = height;
        SendScreenSize(*this, event);
    }

    // Input

    // Every input event is answered as handled.
    bool ProcessEvent(const Vantor::tInputEvent& input) override
    {
        ComponentEvent event(0, nullptr);
        switch (input.type) {
        case Vantor::tInputEvent::kMousePosition:
            event.type = ComponentEvent::kMouseMoved;
            event.buttons = input.param;
            SetPosition(event, input.value);
            break;
        case Vantor::tInputEvent::kWheelUp:
        case Vantor::tInputEvent::kWheelDown:
            event.type = ComponentEvent::kWheel;
            event.value = input.type == Vantor::tInputEvent::kWheelUp ? -1 : 1;
            SetPosition(event, input.value);
            break;
        case Vantor::tInputEvent::kKeyDown:
        case Vantor::tInputEvent::kKeyUp:
            event.type =
                input.type == Vantor::tInputEvent::kKeyDown ? ComponentEvent::kKeyDown : ComponentEvent::kKeyUp;
            event.key = static_cast<uint16_t>(input.value & 0xFFFF);
            event.value = input.param;
            break;
        case Vantor::tInputEvent::kCharacter:
            event.type = ComponentEvent::kCharacter;
            event.key = static_cast<uint16_t>(input.param & 0xFFFF);
            break;
        default: return true;
        }
        ProcessEvent(event);
        return true;
    }

    // The root's entry: keys to the focused component, Tab and the arrow
    // keys move the focus, changes of the mouse buttons become button events,
    // then the container's own routing.
    bool ProcessEvent(const ComponentEvent& event) override
    {
        if (inputOff_) {
            return true;
        }
        const bool isKey = event.type == ComponentEvent::kKeyDown || event.type == ComponentEvent::kKeyUp ||
                           event.type == ComponentEvent::kCharacter;
        Component* const focused = focused_;
        if (isKey && focused != nullptr && !focused->HasDisabledAncestor() && !focused->IsHiddenInTree()) {
            if (event.type == ComponentEvent::kKeyDown && event.key == kTabKey) {
                const bool backward = input_ != nullptr && input_->ShiftPressed();
                Component* candidate = nullptr;
                if (focused->Container() != nullptr) {
                    candidate = focused->Container()->NextTabStop(focused, backward);
                }
                if (candidate == nullptr || candidate == focused) {
                    candidate = NextTabStop(focused, backward);
                }
                if (candidate != focused) {
                    SetFocus(candidate);
                    return true;
                }
            }
            if (!focused->IsVisible() || !focused->IsEnabled()) {
                return true;
            }
            if (focused->ProcessEvent(event)) {
                return true;
            }
            if (event.type == ComponentEvent::kKeyDown && IsArrowKey(event.key)) {
                Component* const target = NearestInDirection(this, focused, event.key);
                if (target != focused) {
                    SetFocus(target);
                    return true;
                }
            }
        }
        if (event.type == ComponentEvent::kMouseMoved) {
            const int before = lastMouseButtons_;
            lastMouseButtons_ = event.buttons;
            SendButtonChange(event, before, 1, ComponentEvent::kLeftButtonDown, ComponentEvent::kLeftButtonUp);
            SendButtonChange(event, before, 2, ComponentEvent::kRightButtonDown, ComponentEvent::kRightButtonUp);
        }
        return ComponentContainer::ProcessEvent(event);
    }

    // The nearest visible, enabled component whose centre lies within 45
    // degrees of the key's direction from `from`'s centre; `from` when none.
    Component* NearestInDirection(const ComponentContainer* container, Component* from, int key) const
    {
        if (container == nullptr || container->Children().empty()) {
            return nullptr;
        }
        const float target = key == kUpKey ? 90.0f : key == kLeftKey ? 180.0f : key == kDownKey ? 270.0f : 0.0f;
        Rect reference;
        if (from != nullptr) {
            reference = from->ScreenRect();
        }
        const int fromX = reference.left + reference.Width() / 2;
        const int fromY = reference.top + reference.Height() / 2;
        float best = 100000.0f;
        Component* winner = nullptr;
        for (Component* child : container->Children()) {
            if (!child->IsVisible() || !child->IsEnabled()) {
                continue;
            }
            Component* candidate = child;
            if ((child->Flags() & Component::kTabStop) == 0) {
                candidate = NearestInDirection(child, from, key);
                if (candidate == nullptr) {
                    continue;
                }
            }
            if (candidate == from) {
                continue;
            }
            const Rect rect = candidate->ScreenRect();
            const int dx = rect.left + rect.Width() / 2 - fromX;
            const int dy = rect.top + rect.Height() / 2 - fromY;
            const float distance = static_cast<float>(dx * dx + dy * dy);
            float angle =
                static_cast<float>(std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * 180.0 / 3.1415925);
            while (angle < 0.0f) {
                angle += 360.0f;
            }
            const float off = std::fabs(angle - target);
            if ((off <= 45.0f || off >= 315.0f) && distance < best) {
                best = distance;
                winner = candidate;
            }
        }
        return winner != nullptr ? winner : from;
    }

    Vantor::XInput* InputService() const { return input_; }

    // Service reactions: the render frame's size news and the input service's events.

    void ServiceAdded(const std::string& name, Osk::IService* service) override { AttachService(name, service); }
    void ServiceRemoved(const std::string& name, Osk::IService* service) override { DetachService(name, service); }
    void OnRegistered() override
    {
        if (environment != nullptr) {
            AttachService("WindowFrame", environment->GetService("WindowFrame"));
            AttachService("Input", environment->GetService("Input"));
        }
    }
    void OnUnregistered() override { DetachService(); }

    void OnRenderFrameEvent(const Osk::tRenderFrameEvent& event)
    {
        if (event.type == Osk::tRenderFrameEvent::kNewRenderSize && event.size.width != 0 && event.size.height != 0) {
            SetScreenSize(event.size.width, event.size.height);
        }
    }

protected:
    // The registry the displayer is registered in, else the process's.
    virtual Osk::IEnvironment* CurrentEnvironment() const { return environment; }

    std::vector<CreationHook> creationHooks_;
    std::vector<Rect> clipStack_;
    std::vector<POINT> offsetStack_;
    float elapsedSeconds_ = 0.0f;
    XFont* defaultFont_ = nullptr;
    Vantor::XInput* input_ = nullptr;
    bool clipEmpty_ = false;
    std::array<uint32_t, kColorCount> defaultColors_;
    POINT renderSize_ = {0, 0};
    POINT guiSize_ = {0, 0};

private:
    using RenderFrameHandler = Delegate<void(const Osk::tRenderFrameEvent&)>;

    static bool IsArrowKey(int key) { return key == kUpKey || key == kDownKey || key == kLeftKey || key == kRightKey; }

    // x x 65536 + y, both signed: a negative y borrowed one from the x half.
    void SetPosition(ComponentEvent& event, int32_t value) const
    {
        const int y = static_cast<int16_t>(value & 0xFFFF);
        const int x = static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(y)) >> 16;
        const POINT point = PointToVirtual(POINT{x, y});
        event.x = point.x;
        event.y = point.y;
    }

    void SendButtonChange(const ComponentEvent& move, int before, int bit, int downType, int upType)
    {
        const bool wasDown = (before & bit) != 0;
        const bool isDown = (move.buttons & bit) != 0;
        if (wasDown == isDown) {
            return;
        }
        ComponentEvent button(isDown ? downType : upType, nullptr);
        button.x = move.x;
        button.y = move.y;
        button.buttons = move.buttons;
        ComponentContainer::ProcessEvent(button);
    }

    void SendScreenSize(const ComponentContainer& parent, const ComponentEvent& event)
    {
        const std::vector<Component*> children = parent.Children();
        for (Component* child : children) {
            if (parent.IsChild(child)) {
                child->ProcessEvent(event);
                SendScreenSize(*child, event);
            }
        }
    }

    void AttachService(const std::string& name, Osk::IService* service)
    {
        if (service == nullptr) {
            return;
        }
        if (name == "WindowFrame") {
            if (auto* frame = dynamic_cast<Osk::RenderFrame*>(service)) {
                frame->AddHandler(RenderFrameHandler::Bind(this, &AbstractComponentDisplayer::OnRenderFrameEvent));
                frame_ = frame;
            }
        } else if (name == "Input") {
            if (auto* input = dynamic_cast<Vantor::XInput*>(service)) {
                input->AddListener(this);
                input_ = input;
            }
        }
    }
    void DetachService(const std::string& name, Osk::IService* service)
    {
        if (name == "WindowFrame" && frame_ != nullptr && service == frame_) {
            frame_->RemoveHandler(RenderFrameHandler::Bind(this, &AbstractComponentDisplayer::OnRenderFrameEvent));
            frame_ = nullptr;
        } else if (name == "Input" && input_ != nullptr && service == input_) {
            input_->RemoveListener(this);
            input_ = nullptr;
        }
    }
    void DetachService()
    {
        DetachService("WindowFrame", frame_);
        DetachService("Input", input_);
    }

    // A child added or removed by an update changes the count: the same index
    // is then visited again, so removing a child skips none of the others.
    void UpdateChildren(const ComponentContainer& parent, float seconds)
    {
        size_t index = 0;
        while (index < parent.Children().size()) {
            const size_t count = parent.Children().size();
            UpdateComponent(parent.Children()[index], seconds);
            if (parent.Children().size() == count) {
                ++index;
            }
        }
    }

    Osk::RenderFrame* frame_ = nullptr;
};

}  // namespace GUI

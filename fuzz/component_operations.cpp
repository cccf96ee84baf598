// Sequences of operations on a small GUI tree, picked by the bytes: adding,
// removing, deleting and freeing components, focus, capture, modal blocking,
// flags, mouse and key events, closing, drags and per-frame updates. Whatever
// the sequence, no routing field of any component names a component that is
// gone, every child's container link names its container, and nothing is
// used after it was freed (AddressSanitizer).
#include "FuzzSupport.h"

#include "gui/components/AbstractComponentDisplayer.h"
#include "gui/components/Component.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using fuzzsupport::Check;
using GUI::Component;
using GUI::ComponentContainer;
using GUI::ComponentEvent;

// Cap on live FuzzComponents: creation in operation 0 and the drag answer both stop at it.
constexpr size_t kMaxComponents = 12;

std::vector<Component*>& Live()
{
    // A function-local static, so the list exists before the first component registers and
    // persists across inputs; it must be empty again at the end of each input.
    static std::vector<Component*> live;
    return live;
}

bool IsLive(const Component* component)
{
    // Null counts as live, so empty routing fields pass the checks.
    return component == nullptr || std::find(Live().begin(), Live().end(), component) != Live().end();
}

// Known to the fuzzer while it exists; answers the drag query with a new
// drag component when asked to.
class FuzzComponent : public Component {
public:
    FuzzComponent(int x, int y, int width, int height, int id) : Component(x, y, width, height, id)
    {
        // Registers here and unregisters in the destructor, so Live() lists the FuzzComponents
        // that currently exist.
        Live().push_back(this);
    }
    ~FuzzComponent() override { Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end()); }

    bool ProcessEvent(const ComponentEvent& event) override
    {
        if (event.type == ComponentEvent::kDragQuery && suppliesDrag && Live().size() < kMaxComponents) {
            // For this query, event.value is taken as a DragRecord pointer; the new component
            // joins Live(), and if it never enters a container, the final loop deletes it.
            reinterpret_cast<DragRecord*>(event.value)->dragComponent = new FuzzComponent(0, 0, 8, 8, 99);
            return true;
        }
        return Component::ProcessEvent(event);
    }
    using Component::ProcessEvent;

    bool suppliesDrag = false;
};

class Root : public GUI::AbstractComponentDisplayer<Component> {
public:
    // Gives the root a fixed 256 by 256 client rectangle.
    Root() { clientRect_.Set(0, 0, 256, 256); }
    // The container's own routing, and no drawing.
    bool ProcessEvent(const GUI::ComponentEvent& event) override { return ComponentContainer::ProcessEvent(event); }
    using ComponentContainer::ProcessEvent;
    // The drawing hooks do nothing.
    void SetClipRect(int, int, int, int) override {}
    void SetOffset(int, int) override {}
    void SaveClip() override {}
};

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return offset_ < size_; }
    // Reading past the end yields 0 instead of failing, so an operation cut short by the input
    // still runs with zeros.
    uint8_t Next() { return offset_ < size_ ? data_[offset_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

Component* Pick(Bytes& bytes)
{
    const uint8_t choice = bytes.Next();
    // A byte whose value mod 8 is 7, or any byte when nothing is live, stands for no component, so
    // null arguments are exercised as well.
    if (Live().empty() || choice % 8 == 7) {
        return nullptr;
    }
    // The modulo maps any byte onto the current list; with 5 live, choice 12 picks index 2.
    return Live()[choice % Live().size()];
}

void CheckFields(const ComponentContainer& container)
{
    // Every routing pointer a container keeps must be null or a live component.
    Check(IsLive(container.FocusedComponent()) && IsLive(container.CapturedComponent()) &&
          IsLive(container.ModalComponent()) && IsLive(container.HoveredChild()) &&
          IsLive(container.FrameMovedComponent()) && IsLive(container.DragComponent()) &&
          IsLive(container.DragSource()));
    for (const Component* child : container.Children()) {
        // Each child must be live and must point back at this container.
        Check(IsLive(child) && child->Container() == &container);
    }
}

void CheckAll(const Root& root)
{
    CheckFields(root);
    for (const Component* component : Live()) {
        CheckFields(*component);
        // Owners too must be null or live.
        Check(IsLive(component->Owner()));
    }
}

void RunOperation(Root& root, Bytes& bytes)
{
    // The operation byte and both picks are always read, so each operation consumes at least three
    // bytes.
    const uint8_t operation = bytes.Next() % 20;
    Component* const a = Pick(bytes);
    Component* const b = Pick(bytes);
    // The target is a, seen as a container, or the root when a is null.
    ComponentContainer* const target = a != nullptr ? static_cast<ComponentContainer*>(a) : &root;
    switch (operation) {
    case 0:
        if (Live().size() < kMaxComponents) {
            FuzzComponent* const made = new FuzzComponent(bytes.Next() % 128, bytes.Next() % 128, bytes.Next() % 128,
                                                          bytes.Next() % 128, bytes.Next() % 4);
            made->suppliesDrag = (bytes.Next() & 1) != 0;
            target->Add(made);
        }
        break;
    // Passes b as it is, null or already placed, to Add.
    case 1: target->Add(b); break;
    case 2:
        if (b != nullptr && b->Container() != nullptr) {
            b->Container()->Remove(b);
        }
        break;
    case 3:
        if (b != nullptr && b->Container() != nullptr) {
            b->Container()->Delete(b);
        }
        break;
    case 4:
        // The caller owns what is in no container.
        if (b != nullptr && b->Container() == nullptr) {
            delete b;
        }
        break;
    case 5:
        // Through the component's own top level, as components take the focus.
        if (a != nullptr) {
            a->Focus();
        } else {
            root.SetFocus(nullptr);
        }
        break;
    case 6:
        if (a != nullptr) {
            a->CaptureMouse();
        } else {
            root.ReleaseCapture();
        }
        break;
    case 7:
        if (a != nullptr) {
            a->MakeModal();
        } else {
            root.SetModalComponent(nullptr);
        }
        break;
    case 8:
        if (a != nullptr) {
            static constexpr int kBits[] = {Component::kHidden,         Component::kDisabled,
                                            Component::kMovable,        Component::kTabStop,
                                            Component::kNoFocusOnClick, Component::kIgnoredByHitTest,
                                            Component::kDragSource,     Component::kDropTarget};
            const uint8_t bits = bytes.Next();
            // The first argument comes from the low three bits; the second is 0 unless bit 7 is
            // set, and then comes from bits 3 to 5. For 0x8A that is kMovable and kDisabled.
            a->ModifyFlags(kBits[bits % 8], (bits & 0x80) != 0 ? kBits[(bits >> 3) % 8] : 0);
        }
        break;
    case 9:
    case 10:
    case 11: {
        static constexpr int kTypes[] = {ComponentEvent::kMouseMoved,      ComponentEvent::kWheel,
                                         ComponentEvent::kLeftButtonDown,  ComponentEvent::kLeftButtonUp,
                                         ComponentEvent::kRightButtonDown, ComponentEvent::kRightButtonUp,
                                         ComponentEvent::kMouseLeft,       ComponentEvent::kMouseMoved};
        // kMouseMoved appears twice, so two of the eight values pick it. Operation 11 with a
        // component sends the event to that component; otherwise it goes to the root.
        ComponentEvent event(kTypes[bytes.Next() % 8], nullptr);
        // Subtracting 16 from a byte gives coordinates from -16 to 239, including points left of
        // and above the root.
        event.x = bytes.Next() - 16;
        event.y = bytes.Next() - 16;
        event.buttons = bytes.Next() % 4;
        (a != nullptr && (operation == 11) ? static_cast<ComponentContainer*>(a) : &root)->ProcessEvent(event);
        break;
    }
    case 12: {
        // Adds 0 to 2 to kKeyDown, picking among the three event numbers that start there.
        ComponentEvent event(ComponentEvent::kKeyDown + bytes.Next() % 3, nullptr);
        event.key = bytes.Next();
        // Keys go straight to the focused component, not through the root.
        if (root.FocusedComponent() != nullptr) {
            root.FocusedComponent()->ProcessEvent(event);
        }
        break;
    }
    // 0.02 is the time step handed to Update.
    case 13: root.Update(0.02f); break;
    case 14:
        if (a != nullptr) {
            a->SetVisible((bytes.Next() & 1) != 0);
            a->Enable((bytes.Next() & 1) != 0);
        }
        break;
    case 15:
        // b is the starting point and may be null; whatever comes back must be live before it
        // takes the focus.
        if (Component* const next = target->NextTabStop(b, (bytes.Next() & 1) != 0)) {
            Check(IsLive(next));
            next->Focus();
        }
        break;
    case 16:
        if (a != nullptr) {
            if ((bytes.Next() & 1) != 0) {
                // Either closes at once with 1 or defers through CloseLater with 2.
                a->Close(1);
            } else {
                a->CloseLater(2);
            }
        }
        break;
    case 17:
        if ((bytes.Next() & 1) != 0) {
            target->DeleteAll((bytes.Next() & 1) != 0);
        } else {
            target->RemoveAll();
        }
        break;
    case 18:
        if (a != nullptr) {
            // The clone is deleted at once, so only its creation and destruction are exercised.
            delete a->Clone();
            a->SetPosition(bytes.Next() % 128, bytes.Next() % 128);
            a->ModifyEdge(bytes.Next() % 8, -1);
        }
        break;
    // Reached only by operation 19, the one value left after mod 20.
    default: target->FlushDeleted(true); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 4096 bytes are not run at all.
    if (size > 4096) {
        return 0;
    }
    {
        // The root lives in this inner scope, so it is destroyed before Live() is checked to be
        // empty.
        Root root;
        Bytes bytes(data, size);
        while (bytes.More()) {
            RunOperation(root, bytes);
            // The invariants are checked after every single operation.
            CheckAll(root);
        }
        // What is in no container belongs to the caller.
        for (;;) {
            // The search restarts after each delete because the destructor erases from Live(),
            // invalidating its iterators.
            const auto loose = std::find_if(Live().begin(), Live().end(), [](const Component* component) {
                return component->Container() == nullptr;
            });
            if (loose == Live().end()) {
                break;
            }
            delete *loose;
        }
    }
    // Every FuzzComponent must be gone by now, destroyed along with the root or by the loop above.
    Check(Live().empty());
    return 0;
}

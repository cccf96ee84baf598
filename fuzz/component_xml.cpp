// A component reading its attributes from an arbitrary element: either the
// first element of the bytes read as a document, or (when the first byte is
// odd) an element whose attributes are made from the bytes, names picked from
// those a component reads. Whatever the values, the component read into a
// small tree keeps its state bits (focus, mouse inside, busy, deleted), and
// what ToXML writes reads back into the same geometry, words and caption.
#include "FuzzSupport.h"

#include "Common/xml/XML.h"
#include "Common/xml/XMLElement.h"
#include "gui/components/AbstractComponentDisplayer.h"
#include "gui/components/Component.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using fuzzsupport::Check;
using GUI::Component;
using Osk::Strings::XMLElement;

constexpr const char* kNames[] = {
    "X",
    "Y",
    "W",
    "H",
    "Width",
    "Height",
    "Caption",
    "ID",
    "HottipID",
    "Edge",
    "Flags",
    "Style",
    "TextAlignment",
    "Enabled",
    "Visible",
    "Class",
    "Color.Menu",
    "Color.Window",
    "Color.3dLight",
    "Color.HotlightText",
    "Color.MENU",
    "Color.NCArea",
};
constexpr int kStateFlags = Component::kHasFocus | Component::kMouseInside | Component::kBusy | Component::kDeleted;

class Root : public GUI::AbstractComponentDisplayer<Component> {
public:
    // The container's own routing, and no drawing.
    bool ProcessEvent(const GUI::ComponentEvent& event) override { return ComponentContainer::ProcessEvent(event); }
    using ComponentContainer::ProcessEvent;
    void SetClipRect(int, int, int, int) override {}
    void SetOffset(int, int) override {}
    void SaveClip() override {}
};

// Pairs of a name byte and a value running to the next zero byte.
void FillFromBytes(XMLElement& element, const uint8_t* data, size_t size)
{
    size_t offset = 1;
    while (offset < size) {
        const char* const name = kNames[data[offset++] % (sizeof kNames / sizeof kNames[0])];
        std::string value;
        while (offset < size && data[offset] != 0) {
            value.push_back(static_cast<char>(data[offset++]));
        }
        ++offset;
        element.SetAttribute(name, value);
    }
}

void ReadInto(Root& root, const XMLElement& element)
{
    Component* const component = new Component(1);
    root.Add(component);
    component->Focus();
    component->TryLock();
    component->ParseXML(&element, nullptr);
    Check((component->Flags() & kStateFlags) == (Component::kHasFocus | Component::kBusy));
    Check(!component->IsDeleted());

    XMLElement written("Component");
    component->ToXML(&written);
    Component reread(2);
    reread.ParseXML(&written, nullptr);
    Check(reread.Position().x == component->Position().x && reread.Position().y == component->Position().y);
    Check(reread.Width() == component->Width() && reread.Height() == component->Height());
    Check(reread.Edge() == component->Edge() && reread.Style() == component->Style());
    Check(reread.Caption() == component->Caption() && reread.ID() == component->ID());
    Check(reread.Flags() == (component->Flags() & ~kStateFlags));
    root.Delete(component);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    Root root;
    if (size > 0 && (data[0] & 1) != 0) {
        XMLElement element("Component");
        FillFromBytes(element, data, size);
        ReadInto(root, element);
        return 0;
    }
    Osk::Strings::XML document(false);
    document.LoadFromMemory(reinterpret_cast<const char*>(data), size);
    if (const XMLElement* first = document.FirstElement()) {
        ReadInto(root, *first);
    }
    return 0;
}

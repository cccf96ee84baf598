// An arbitrary GUI group document through the GUI loader: the document is
// taken with a string table and a settings store, every top-level element
// with a name (and the first few ids) is built, added to the displayer and
// drawn once on a recording renderer, a named setting and the language
// change, and the trees are deleted again. Nothing may crash or leak, and the
// drawing pass leaves the clip stack as it found it.
#include "FuzzSupport.h"
#include "GuiRecordingRenderer.h"

#include "Common/data/KeyTable.h"
#include "Common/settings/LocalRegistry.h"
#include "Common/xml/XML.h"
#include "Common/xml/XMLElement.h"
#include "gui/display/GUIComponentDisplayer.h"
#include "gui/loader/Loader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Osk::Strings::XML document;
    if (!document.LoadFromMemory(reinterpret_cast<const char*>(data), size) || document.FirstElement() == nullptr) {
        return 0;
    }
    GUIComponentDisplayer& displayer = GUIComponentDisplayer::Instance();
    guitest::GuiRecordingRenderer renderer(640, 480);
    Osk::Database::KeyTable table;
    table.AddColumn(7, 0);
    table.AddColumn(9, 0);
    table.SetOwnerValue(7);
    for (int key = 0; key < 8; ++key) {
        table.SetCell(key, "Text [a] " + std::to_string(key), 7);
        table.SetCell(key, "[b] text", 9);
    }
    LocalRegistry settings;
    settings.SetVar("a", "1");
    settings.SetVar("b", "[a]");
    {
        GUI::Loader loader(&displayer);
        fuzzsupport::Check(loader.LoadDocument(document.FirstElement(), &table, &settings));
        std::vector<std::string> names{"Menu"};
        for (auto element = loader.Document().Elements(); element != loader.Document().ElementsEnd(); ++element) {
            if (element->HasAttribute("Name") && names.size() < 8) {
                names.push_back(element->Attribute("Name"));
            }
        }
        for (const std::string& name : names) {
            if (GUI::Component* tree = loader.CreateByName(name)) {
                displayer.Add(tree);
            }
        }
        for (int id = 0; id < 3; ++id) {
            if (GUI::Component* tree = loader.CreateById(id)) {
                displayer.Add(tree);
            }
        }
        displayer.SetRenderer(&renderer);
        displayer.SetScreenSize(640, 480);
        displayer.DisplayBackground();
        displayer.DisplayAll();
        fuzzsupport::Check(displayer.ClipDepth() == 0);
        settings.SetVar("a", "22");
        settings.SetVarU("GUI.Language", 9);
        displayer.DisplayAll();
        displayer.SetRenderer(nullptr);
        displayer.DeleteAll(false);
        displayer.FlushDeleted(true);
    }
    settings.SetVar("a", "3");
    return 0;
}

/*
 * Screen component for the state stack. It records its "Image" attribute and, when drawn, paints
 * that picture over its edges, unless it is the first child of the top level; that picture is
 * drawn by the displayer as the page background. The picture is loaded from the AssetLoader
 * service on first draw.
 */
#include "gui/components/GUIScreen.h"

#include "Common/services/DebugLog.h"
#include "Common/services/Environment.h"
#include "Common/xml/XMLElement.h"
#include "framework/app/Framework.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/assets/XAsset.h"
#include "gui/display/GUIComponentDisplayer.h"

namespace {

constexpr int kImageKind = 1;

ICloneAble* CreateGUIScreen() { return new GUIScreen(0, 0, 0, 0, 0); }

const bool registered = GUIComponentDisplayer::Instance().Register("Screen", &CreateGUIScreen, true);

}  // namespace

GUIScreen::GUIScreen(int x, int y, int width, int height, int id) : GUIComponent(x, y, width, height, id)
{
    (void)registered;
    SetClassName("Screen");
    ModifyEdge(GUIComponentDisplayer::kNoBackground, 0);
}

GUIScreen::GUIScreen(const GUIScreen& other)
    : GUIComponent(other), imageName_(other.imageName_), picture_(other.picture_)
{}

GUIScreen::~GUIScreen() = default;

ICloneAble* GUIScreen::Clone() const
{
    GUIScreen* const copy = new GUIScreen(*this);
    copy->SetClassName("Screen");
    return copy;
}

void GUIScreen::ParseXML(const Osk::Strings::XMLElement* element, Osk::IEnvironment* registry)
{
    // Read before the base parsing; a null element clears the name.
    imageName_ = element != nullptr ? element->Attribute("Image") : std::string();
    GUIComponent::ParseXML(element, registry);
}

void GUIScreen::DisplayOnPage(GUIComponentDisplayer& displayer, int x, int y)
{
    GUIComponent::DisplayOnPage(displayer, x, y);
    // The container link, not the parent component: a top-level screen has no
    // parent component but lies in the displayer.
    ComponentContainer* const container = Container();
    if (imageName_.empty() || container == nullptr) {
        return;
    }
    // The displayer's DisplayBackground already draws this screen's picture.
    if (container == container->TopLevel() && !container->Children().empty() && container->Children().front() == this) {
        return;
    }
    // A load is tried only while the picture holds no tiles. The renderer is bound once, and
    // earlier tiles are released before loading.
    if (!picture_.HasTiles()) {
        auto* const loader =
            dynamic_cast<Vantor::Asset::IAssetLoader*>(Osk::Service::Environment::Instance().GetService("AssetLoader"));
        if (loader != nullptr) {
            Vantor::Asset::XAsset* const asset = loader->Asset(kImageKind, imageName_);
            if (asset == nullptr) {
                DebugLog("GUIScreen::DisplayOnPage Image (%.200s) not found", imageName_.c_str());
            } else if (const char* const file = static_cast<const char*>(asset->Get("Texture"))) {
                if (picture_.Renderer() == nullptr) {
                    picture_.SetRenderer(displayer.Renderer(), displayer.AppFramework());
                }
                picture_.Release();
                picture_.Load(file, kTileSize, kTileSize);
            }
        }
    }
    // Drawn with whatever tiles are held, none if loading failed.
    picture_.Draw(displayer.Renderer(), x, y, 0xFFFFFFFFu);
}

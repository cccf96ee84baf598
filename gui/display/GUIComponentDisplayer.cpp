/*
 * Singleton that draws the GUI tree each frame and acts as the top-level container. It takes the
 * "GUI" service slot if that slot is free, and loads the default font when the asset loader
 * reports its assets loaded. A frame runs DisplayAll, which draws each top-level component through
 * DrawTopLevel; DisplayComponent and DisplayTree then recurse. Each level saves the clip and
 * offset before drawing its children and restores them after, because clip and offset are shared
 * state set just before each draw call. DisplayBackground draws the first screen's picture as the
 * page background.
 */
#include "gui/display/GUIComponentDisplayer.h"

#include "Common/services/DebugLog.h"
#include "Common/services/Environment.h"
#include "framework/app/Framework.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/assets/XAsset.h"
#include "framework/render/XRenderer.h"
#include "gui/components/GUIComponent.h"
#include "gui/components/GUIScreen.h"

#include <algorithm>

using GUI::Component;

namespace {

constexpr int kImageKind = 1;
constexpr int kFontKind = 5;
constexpr int kBackgroundTileSize = 256;

}  // namespace

// A function-local static, built on first use, which may come from registrations in other files
// during static initialisation.
GUIComponentDisplayer& GUIComponentDisplayer::Instance()
{
    static GUIComponentDisplayer displayer;
    return displayer;
}

// An existing "GUI" service is left in place.
GUIComponentDisplayer::GUIComponentDisplayer()
{
    Osk::Service::Environment& registry = Osk::Service::Environment::Instance();
    if (registry.GetService("GUI") == nullptr) {
        registry.SetService("GUI", this);
    }
}

GUIComponentDisplayer::~GUIComponentDisplayer()
{
    Osk::Service::Environment& registry = Osk::Service::Environment::Instance();
    // Removed only if the slot still names this displayer.
    if (registry.GetService("GUI") == this) {
        registry.RemoveService("GUI");
    }
    background_.Release();
}

Osk::IEnvironment* GUIComponentDisplayer::CurrentEnvironment() const
{
    return environment != nullptr ? environment : &Osk::Service::Environment::Instance();
}

// Only the loader's assets-loaded notice is handled. A sender that is not an IAssetLoader becomes
// null and is logged.
bool GUIComponentDisplayer::ProcessNotification(const std::string& message, Osk::IService* sender)
{
    if (message != "AssetLoader.AssetsLoaded") {
        return false;
    }
    LoadDefaultFont(dynamic_cast<Vantor::Asset::IAssetLoader*>(sender));
    return true;
}

void GUIComponentDisplayer::LoadDefaultFont(Vantor::Asset::IAssetLoader* assetLoader)
{
    if (assetLoader == nullptr) {
        DebugLog("CAbstractComponentDisplayer No AssetLoader found");
        return;
    }
    Vantor::Asset::XAsset* const asset = assetLoader->Asset(kFontKind, "GUI.Default");
    if (asset != nullptr) {
        SetDefaultFont(static_cast<XFont*>(asset->Get("Font")));
    }
}

// Indices outside 0 to kMaxDefaultSections - 1 are ignored. The list grows to n + 1, filling gaps
// with empty sections.
void GUIComponentDisplayer::SetDefaultSection(int n, const TextureSection& section)
{
    if (n < 0 || n >= kMaxDefaultSections) {
        return;
    }
    if (defaultSections_.size() <= static_cast<size_t>(n)) {
        defaultSections_.resize(static_cast<size_t>(n) + 1);
    }
    defaultSections_[static_cast<size_t>(n)] = section;
}

// Clips

void GUIComponentDisplayer::SetClipRect(int x, int y, int width, int height)
{
    // Clamps the rectangle to the render target in virtual coordinates. Example on an 800-wide
    // target: x = -10, width 50 gives x = 0, width 40; x = 790, width 50 gives width 10. An empty
    // result sets clipEmpty_ and leaves the viewport as it was. Otherwise the viewport is set to
    // the rectangle converted to screen coordinates, while clipRect_ keeps the unconverted values.
    Viewport viewport;
    renderer_->GetViewport(viewport);
    const int targetWidth = renderer_->Width();
    const int targetHeight = renderer_->Height();
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (x + width > targetWidth) {
        width = targetWidth - x;
    }
    if (y + height >= targetHeight) {
        height = targetHeight - y;
    }
    if (x > targetWidth) {
        x = targetWidth;
        width = 0;
    }
    if (y > targetHeight) {
        y = targetHeight;
        height = 0;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    int vx = x, vy = y, vw = width, vh = height;
    VirtualToScreen(vx, vy, vw, vh);
    if (width == 0 || height == 0) {
        clipEmpty_ = true;
    } else {
        clipEmpty_ = false;
        viewport.x = vx;
        viewport.y = vy;
        viewport.width = vw;
        viewport.height = vh;
        renderer_->SetViewport(viewport);
    }
    clipRect_.Set(x, y, width, height);
}

void GUIComponentDisplayer::SetOffset(int x, int y) { offset_ = POINT{x, y}; }

// Pushes the current clip and offset. Callers pop it after drawing and set the offset back
// themselves from the values CurrentClip returned.
void GUIComponentDisplayer::SaveClip()
{
    PushClip(clipRect_.left, clipRect_.top, clipRect_.Width(), clipRect_.Height(), offset_.x, offset_.y);
}

// The drawing pass

void GUIComponentDisplayer::DisplayTree(Component* component)
{
    // Components that are not GUIComponents, and hidden ones, are skipped together with their
    // subtree. The caller has already set the offset to the client origin.
    auto* const skinned = dynamic_cast<GUIComponent*>(component);
    if (skinned == nullptr || !skinned->IsVisible()) {
        return;
    }
    skinned->Display(*this);
    DisplayChildren(skinned);
}

// Children are drawn only when the saved clip has area. Each child still present is updated before
// its visibility is checked, so hidden children keep updating.
void GUIComponentDisplayer::DisplayChildren(Component* component)
{
    if (component == nullptr) {
        return;
    }
    SaveClip();
    int cx = 0, cy = 0, cw = 0, ch = 0, ox = 0, oy = 0;
    CurrentClip(cx, cy, cw, ch, ox, oy);
    if (cw != 0 && ch != 0) {
        // A child's update may add or delete children: the walk goes over a
        // copy and passes over those that have left.
        const std::vector<Component*> children = component->Children();
        for (Component* child : children) {
            if (!component->IsChild(child)) {
                continue;
            }
            child->Update(elapsedSeconds_);
            if (child->IsVisible()) {
                DisplayComponent(child, ox, oy, cx, cy, cw, ch);
            }
        }
    }
    PopClip();
    SetOffset(ox, oy);
}

// Draws in two passes, each clipped to the current clip and to the parent's client area. First the
// whole rectangle goes through DisplayAt for background and edges, then the client rectangle
// through DisplayTree for content and children. Without a parent the bound is 500000, which leaves
// only the clip. Example: origin (10, 10), a 20 x 20 child at (5, 5), parent client 20 wide: the
// first pass spans x = 15 to 30.
void GUIComponentDisplayer::DisplayComponent(Component* component, int originX, int originY, int clipX, int clipY,
                                             int clipWidth, int clipHeight)
{
    auto* const skinned = dynamic_cast<GUIComponent*>(component);
    if (skinned == nullptr) {
        return;
    }
    int parentWidth = 500000;
    int parentHeight = 500000;
    if (skinned->Parent() != nullptr) {
        parentWidth = skinned->Parent()->ClientRectangle().Width();
        parentHeight = skinned->Parent()->ClientRectangle().Height();
    }
    const POINT position = skinned->Position();
    // Clamps a part to the clip and to the parent's client area and draws it
    // when something is left.
    const auto clamp = [&](int& left, int& top, int& right, int& bottom) {
        left = std::max(std::max(left, clipX), originX);
        right = std::min(std::min(right, clipX + clipWidth), originX + parentWidth);
        top = std::max(std::max(top, clipY), originY);
        bottom = std::min(std::min(bottom, clipY + clipHeight), originY + parentHeight);
        return right > left && bottom > top;
    };

    int left = originX + position.x;
    int top = originY + position.y;
    int right = left + skinned->Width();
    int bottom = top + skinned->Height();
    if (left < clipX + clipWidth && right > clipX && top < clipY + clipHeight && bottom > clipY && right > originX &&
        bottom > originY && left < originX + parentWidth && top < originY + parentHeight &&
        clamp(left, top, right, bottom)) {
        SetClipRect(left, top, right - left, bottom - top);
        SetOffset(originX + position.x, originY + position.y);
        skinned->DisplayAt(*this);
    }

    const POINT client = skinned->ClientOrigin();
    left = originX + position.x + client.x;
    top = originY + position.y + client.y;
    right = left + skinned->ClientRectangle().Width();
    bottom = top + skinned->ClientRectangle().Height();
    // The client test accepts touching edges, but clamp still requires a non-empty area.
    if (left < clipX + clipWidth && right >= clipX && top < clipY + clipHeight && bottom >= clipY && right >= originX &&
        bottom >= originY && left < originX + parentWidth && top < originY + parentHeight &&
        clamp(left, top, right, bottom)) {
        SetClipRect(left, top, right - left, bottom - top);
        SetOffset(originX + position.x + client.x, originY + position.y + client.y);
        DisplayTree(skinned);
    }
}

// Updated before the visibility test, so hidden top-level components still update. An empty clip
// for the whole component stops drawing. The client pass also needs a positive size and right and
// bottom edges past 0.
void GUIComponentDisplayer::DrawTopLevel(Component* component, int ox, int oy)
{
    auto* const skinned = dynamic_cast<GUIComponent*>(component);
    if (skinned == nullptr) {
        return;
    }
    skinned->Update(elapsedSeconds_);
    if (!skinned->IsVisible()) {
        return;
    }
    const POINT position = skinned->Position();
    SetClipRect(ox + position.x, oy + position.y, skinned->Width(), skinned->Height());
    SetOffset(ox + position.x, oy + position.y);
    if (clipEmpty_) {
        return;
    }
    skinned->DisplayAt(*this);
    const POINT client = skinned->ClientOrigin();
    const int left = ox + position.x + client.x;
    const int top = oy + position.y + client.y;
    const int right = left + skinned->ClientRectangle().Width();
    const int bottom = top + skinned->ClientRectangle().Height();
    if (right - left > 0 && bottom - top > 0 && right > 0 && bottom > 0) {
        SetClipRect(left, top, right - left, bottom - top);
        SetOffset(left, top);
        if (!clipEmpty_) {
            DisplayTree(skinned);
        }
    }
}

// Draws one top-level component alone and ends the frame.
void GUIComponentDisplayer::DisplayTopLevel(Component* component)
{
    if (renderer_ == nullptr) {
        return;
    }
    SaveClip();
    int cx = 0, cy = 0, cw = 0, ch = 0, ox = 0, oy = 0;
    CurrentClip(cx, cy, cw, ch, ox, oy);
    DrawTopLevel(component, ox, oy);
    PopClip();
    SetOffset(ox, oy);
    EndFrame();
}

// The clip is reset to the full target first, so each frame starts from the whole screen. The
// top-level list is copied, and entries removed during the walk are skipped.
void GUIComponentDisplayer::DisplayAll()
{
    if (renderer_ == nullptr) {
        return;
    }
    renderer_->SetState(0, 1, 0);
    renderer_->SetRenderMode(1);
    clipRect_.Set(0, 0, renderer_->Width(), renderer_->Height());
    SaveClip();
    int cx = 0, cy = 0, cw = 0, ch = 0, ox = 0, oy = 0;
    CurrentClip(cx, cy, cw, ch, ox, oy);
    const std::vector<Component*> topLevel = Children();
    for (Component* component : topLevel) {
        if (IsChild(component)) {
            DrawTopLevel(component, ox, oy);
        }
    }
    PopClip();
    SetOffset(ox, oy);
    EndFrame();
}

// Used only when the first top-level child is a GUIScreen of class "Screen" with an image. A load
// is tried when no tiles are held or the image name changed, and the texture is reloaded only if
// its file differs, so screens sharing a file keep the tiles. Drawing at (0, 0) runs even when
// loading failed.
void GUIComponentDisplayer::DisplayBackground()
{
    if (children_.empty() || renderer_ == nullptr) {
        return;
    }
    const auto* const first = dynamic_cast<const GUIScreen*>(children_.front());
    if (first == nullptr || first->ClassName() != "Screen" || first->ImageName().empty()) {
        return;
    }
    const std::string& image = first->ImageName();
    if (!background_.HasTiles() || image != backgroundImage_) {
        auto* const loader =
            dynamic_cast<Vantor::Asset::IAssetLoader*>(CurrentEnvironment()->GetService("AssetLoader"));
        if (loader != nullptr) {
            Vantor::Asset::XAsset* const asset = loader->Asset(kImageKind, image);
            const char* const file = asset != nullptr ? static_cast<const char*>(asset->Get("Texture")) : nullptr;
            if (asset == nullptr) {
                DebugLog("GUIComponentDisplayer::DisplayBackground Image (%.200s) not found", image.c_str());
            } else if (file != nullptr) {
                backgroundImage_ = image;
                if (background_.Renderer() == nullptr) {
                    background_.SetRenderer(renderer_, framework_);
                }
                // Another screen's picture replaces the one held.
                if (!background_.HasTiles() || background_.FileName() != file) {
                    background_.Release();
                    background_.Load(file, kBackgroundTileSize, kBackgroundTileSize);
                }
            }
        }
    }
    renderer_->SetRenderMode(1);
    background_.Draw(renderer_, 0, 0, 0xFFFFFFFFu);
}

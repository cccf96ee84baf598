// The renderer's objects for the asset project's Image, ImageSection, Font and
// Mesh assets, made and set into the service "AssetLoader" when the renderer
// starts and taken out and freed again when it shuts down. The objects refer
// to each other only through this owner, never through what the loader holds,
// so assets another renderer left in the loader are never read.
//
// Attribute forms:
//   Image         File="images/tiles.png"   a picture the image-format manager reads
//   ImageSection  Image="Tiles.1" X="0" Y="0" W="32" H="32" Flags="0"
//                 a rectangle of an Image asset in pixels; W and H -1 or left
//                 out: the picture's whole size; Flags bits 0-1 quarter turns,
//                 4 mirror in u, 8 mirror in v
//   Font          File="fonts/gui.ttf" Size="14"   a TrueType file at a pixel size (12 when left out)
//   Mesh          File="meshes/crate.obj"   a mesh file (MeshFile.h) in a vertex buffer
#pragma once

#include "framework/assets/XAsset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Osk {
class IEnvironment;
}

class VexlorRenderer;

class RendererAssets {
public:
    static constexpr int kImage = 1;
    static constexpr int kImageSection = 2;
    static constexpr int kFont = 5;
    static constexpr int kMesh = 7;

    explicit RendererAssets(VexlorRenderer& renderer) : renderer_(renderer) {}
    ~RendererAssets();
    RendererAssets(const RendererAssets&) = delete;
    RendererAssets& operator=(const RendererAssets&) = delete;

    // Makes an object for every asset of the four kinds and sets it in;
    // nothing without an asset loader.
    void Attach(Osk::IEnvironment* environment);
    // Takes each object out of the loader where it is still the one set, and
    // frees them all.
    void Detach();

private:
    struct Attached {
        int kind;
        int index;
        std::unique_ptr<Vantor::Asset::XAsset> object;
    };

    void AttachImages();
    void AttachSections();
    void AttachFonts();
    void AttachMeshes();

    VexlorRenderer& renderer_;
    Osk::IEnvironment* environment_ = nullptr;
    std::vector<Attached> attached_;
    // The image objects by asset name, for the sections.
    std::map<std::string, class ImageAsset*> images_;
};

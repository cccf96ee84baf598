// The renderer's object of a Mesh asset: a mesh file read into a mesh and a
// vertex buffer of it (format 0x152). Parts: "Mesh" the Mesh::IMesh,
// "VertexBuffer" the address of its XRenderer::VertexBuffer handle,
// "BoundingBox" the BoundingBox of its vertices.
#pragma once

#include "framework/assets/XAsset.h"
#include "framework/render/XRenderer.h"

#include "Common/Grafik/mesh/XMesh.h"

#include <string>

class VexlorRenderer;

class MeshAsset : public Vantor::Asset::XAsset {
public:
    MeshAsset(VexlorRenderer& renderer, const std::string& file);
    ~MeshAsset() override;

    // Frees the vertex buffer and empties the mesh.
    bool Reset() override;
    void* Get(const std::string& partName) override;

private:
    VexlorRenderer& renderer_;
    XMesh mesh_;
    XRenderer::VertexBuffer buffer_ = 0;
};

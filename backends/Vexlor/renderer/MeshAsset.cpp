/*
 * Reads a mesh file as text, parses it into the asset's mesh and builds a renderer vertex buffer
 * from it. Reset frees both, and Get hands out pointers into the asset itself.
 */
#include "MeshAsset.h"

#include "MeshFile.h"
#include "VexlorRenderer.h"

#include "Common/io/FileUtil.h"
#include "Common/services/DebugLog.h"

#include <string_view>

MeshAsset::MeshAsset(VexlorRenderer& renderer, const std::string& file) : renderer_(renderer)
{
    ByteBuffer bytes = Win::Util::ReadFileToBuffer(file);
    const std::string_view text(reinterpret_cast<const char*>(bytes.DataConst()), bytes.Size());
    // An empty file or a failed parse is logged, and buffer_ stays 0, so the "VertexBuffer" part
    // then points at a 0 handle.
    if (bytes.Empty() || !MeshFile::Parse(text, mesh_)) {
        DebugLog("Vexlor: Mesh %s cannot be read", file.c_str());
        return;
    }
    buffer_ = renderer_.CreateVertexBuffer(&mesh_, 0x152);
}

MeshAsset::~MeshAsset() { Reset(); }

bool MeshAsset::Reset()
{
    // Zeroing buffer_ and clearing the mesh means a second Reset, such as the destructor after an
    // explicit Reset, passes a 0 handle and finds nothing left to clear.
    renderer_.DestroyVertexBuffer(buffer_);
    buffer_ = 0;
    mesh_.Clear();
    return true;
}

void* MeshAsset::Get(const std::string& partName)
{
    if (partName == "Mesh") {
        // Each part points into the asset's own members, so it is valid only until the asset is
        // destroyed, and it sees an empty mesh and a 0 handle after Reset.
        return static_cast<Mesh::IMesh*>(&mesh_);
    }
    if (partName == "VertexBuffer") {
        return &buffer_;
    }
    if (partName == "BoundingBox") {
        return const_cast<BoundingBox*>(&mesh_.Bounds());
    }
    return nullptr;
}

// The triangles of a mesh in a GPU buffer, as CreateVertexBuffer makes them:
// three vertices a face with the parts the vertex format asks for (bits 0x002
// position, 0x010 the faces' corner normals, 0x040 their corner colours,
// 0x100 one pair of texture coordinates); a part left out is zero, and white
// for the colour.
#pragma once

#include "Common/Grafik/mesh/IMesh.h"

#include <cstdint>

class MeshBuffer {
public:
    static constexpr int kPosition = 0x002;
    static constexpr int kNormal = 0x010;
    static constexpr int kColour = 0x040;
    static constexpr int kTexCoord = 0x100;

    MeshBuffer() = default;
    ~MeshBuffer();
    MeshBuffer(const MeshBuffer&) = delete;
    MeshBuffer& operator=(const MeshBuffer&) = delete;

    // Needs a current context. False for a format without positions or a
    // mesh without a face whose corners all exist.
    bool Create(const Mesh::IMesh& mesh, int vertexFormat);
    void Draw() const;

private:
    uint32_t vertexArray_ = 0;
    uint32_t vertexBuffer_ = 0;
    int vertexCount_ = 0;
};

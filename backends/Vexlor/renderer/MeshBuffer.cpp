/*
 * Builds an unindexed triangle list on the GPU from a mesh's faces, three BatchVertex records per
 * face, with the same attribute layout as the quad batch, and draws it in one call.
 */
#include "MeshBuffer.h"

#include "BatchVertex.h"
#include "GlFunctions.h"
#include "QuadBatch.h"

#include <vector>

// Create generates the vertex array and the buffer together, so a non-zero vertex array means both
// names exist and both are deleted.
MeshBuffer::~MeshBuffer()
{
    if (vertexArray_ != 0) {
        gl.DeleteVertexArrays(1, &vertexArray_);
        gl.DeleteBuffers(1, &vertexBuffer_);
    }
}

bool MeshBuffer::Create(const Mesh::IMesh& mesh, int vertexFormat)
{
    // Without the position flag nothing is built and no GL object is made.
    if ((vertexFormat & kPosition) == 0) {
        return false;
    }
    const int vertexCount = mesh.VertexCount();
    std::vector<BatchVertex> vertices;
    for (int f = 0; f < mesh.FaceCount(); ++f) {
        const MeshFace& face = *mesh.Face(unsigned(f));
        bool inside = true;
        // If any index of a face is at or past the vertex count, the whole face is skipped. With 4
        // vertices, a face {0, 3, 4} is dropped.
        for (uint32_t index : face.indices) {
            inside = inside && index < uint32_t(vertexCount);
        }
        if (!inside) {
            continue;
        }
        // Each face gives three vertices with their own per-face normals, colours and coordinates,
        // so a vertex shared by two faces is written twice. Attributes the format leaves out keep
        // the BatchVertex defaults: white, a zero texture coordinate and a zero normal.
        for (int k = 0; k < 3; ++k) {
            BatchVertex v;
            const Vector3& p = mesh.Vertex(face.indices[k])->position;
            v.x = p.x;
            v.y = p.y;
            v.z = p.z;
            if (vertexFormat & kNormal) {
                v.nx = face.normals[k].x;
                v.ny = face.normals[k].y;
                v.nz = face.normals[k].z;
            }
            if (vertexFormat & kColour) {
                // SetColour reorders the face's ARGB colour into the red, green, blue, alpha bytes
                // of the vertex.
                v.SetColour(face.colors[k]);
            }
            if (vertexFormat & kTexCoord) {
                v.u = face.u[k];
                v.v = face.v[k];
            }
            vertices.push_back(v);
        }
    }
    // When there are no faces, or every face was skipped, false is returned before any GL name is
    // generated.
    if (vertices.empty()) {
        return false;
    }
    vertexCount_ = int(vertices.size());
    gl.GenVertexArrays(1, &vertexArray_);
    gl.GenBuffers(1, &vertexBuffer_);
    gl.BindVertexArray(vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(BatchVertex)), vertices.data(), GL_STATIC_DRAW);
    // The vertex array and the buffer are bound at this point, so the attribute layout set by
    // QuadBatch::DescribeVertices is recorded in this vertex array against this buffer. Unbinding
    // afterwards keeps later buffer binds out of it.
    QuadBatch::DescribeVertices();
    gl.BindVertexArray(0);
    return true;
}

// Only the vertex array is bound here, so the program, textures and states in effect at the call
// decide how the triangles look.
void MeshBuffer::Draw() const
{
    gl.BindVertexArray(vertexArray_);
    gl.DrawArrays(GL_TRIANGLES, 0, vertexCount_);
    gl.BindVertexArray(0);
}

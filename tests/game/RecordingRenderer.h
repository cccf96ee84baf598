// A renderer that draws nothing and records the calls the level makes: the
// operation, its numbers, the matrices it is given and copies of the meshes
// turned into vertex buffers.
#pragma once

#include "NullRenderer.h"

#include <string>
#include <utility>
#include <vector>

struct RenderCall {
    explicit RenderCall(std::string op_, std::vector<float> values_ = {})
        : op(std::move(op_)), values(std::move(values_))
    {}

    std::string op;
    std::vector<float> values;  // the call's numbers in argument order
    Matrix4 matrix;             // SetTransform
    int sectionWidth = 0;       // RenderQuad3D: the section's size
    int sectionHeight = 0;
    uint32_t colour = 0;
};

struct RecordedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;
    int format = 0;
};

class RecordingRenderer : public NullRenderer {
public:
    // The operations in order, as "SetState 1 0 0", "SetTransform 0",
    // "RenderQuad3D", "RenderVertexBuffer 1" ...
    std::vector<std::string> Ops() const;
    void Forget() { calls.clear(); }

    std::vector<RenderCall> calls;
    std::vector<RecordedMesh> meshes;  // handle n is meshes[n - 1]
    std::vector<VertexBuffer> destroyed;

    void SetTransform(int kind, const Matrix4& matrix) override;
    void SetState(uint32_t state, uint32_t value, uint32_t stage) override;
    void SetTexture(int stage, TextureRecord* texture) override;
    VertexBuffer CreateVertexBuffer(Mesh::IMesh* mesh, int vertexFormat) override;
    void DestroyVertexBuffer(VertexBuffer buffer) override;
    void RenderVertexBuffer(VertexBuffer buffer, int first, int count) override;
    void RenderQuad3D(const Vector3& topLeft, const Vector3& topRight, const Vector3& bottomLeft,
                      const Vector3& bottomRight, const TextureSection* section, uint32_t colour, int option1,
                      int option2, int option3, int option4) override;
    void RenderBox3D(const Vector3& corner, const Vector3& extent, uint32_t colour) override;
    void SetRenderMode(int mode) override;
};

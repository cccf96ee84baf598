// A renderer that draws nothing and records the calls the level makes: the
// operation, its numbers, the matrices it is given and copies of the meshes
// turned into vertex buffers.
#pragma once

#include "Common/services/ServiceImpl.h"
#include "framework/render/XRenderer.h"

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

class RecordingRenderer : public Osk::Service::ServiceImpl<XRenderer> {
public:
    // The operations in order, as "SetState 1 0 0", "SetTransform 0",
    // "RenderQuad3D", "RenderVertexBuffer 1" ...
    std::vector<std::string> Ops() const;
    void Forget() { calls.clear(); }

    std::vector<RenderCall> calls;
    std::vector<RecordedMesh> meshes;  // handle n is meshes[n - 1]
    std::vector<VertexBuffer> destroyed;

    void DestroyTexture(TextureRecord*) override {}
    bool Initialize(int, int, int, HWND, bool, Osk::IEnvironment*) override { return true; }
    void Release() override {}
    void Shutdown() override {}
    void Resize() override {}
    void SetTransform(int kind, const Matrix4& matrix) override;
    bool BeginFrame() override { return true; }
    void EndFrame() override {}
    void Present(const RECT*, const RECT*) override {}
    bool SetMode(const DisplayMode&) override { return true; }
    bool IsFullscreen() const override { return false; }
    void SetState(uint32_t state, uint32_t value, uint32_t stage) override;
    void SetViewport(const Viewport&) override {}
    void GetViewport(Viewport&) const override {}
    int Width() const override { return 800; }
    int Height() const override { return 600; }
    uint32_t Depth() const override { return 6; }
    void StartDisplay(int, int) override {}
    TextureRecord* CreateTexture(int, int, uint32_t, int, int) override { return nullptr; }
    void SetTexture(int stage, TextureRecord* texture) override;
    void CopyToTexture(TextureRecord*, const Osk::Graphic::ContextDescriptor&, int, int) override {}
    void SetLight(int, const Light&) override {}
    void SetMaterial(const Material&) override {}
    VertexBuffer CreateVertexBuffer(Mesh::IMesh* mesh, int vertexFormat) override;
    void DestroyVertexBuffer(VertexBuffer buffer) override;
    void RenderVertexBuffer(VertexBuffer buffer, int first, int count) override;
    XFont* DefaultFont() override { return nullptr; }
    void PrintTextScaled(XFont*, int, int, const char*, float, float, uint32_t, int, int, int, float) override {}
    void PrintText(XFont*, int, int, const char*, uint32_t, float) override {}
    void RenderRect(const POINT&, const POINT&, uint32_t, int, float) override {}
    void RenderLine(const POINT&, const POINT&, uint32_t, float) override {}
    void RenderBox(int, int, int, int, uint32_t, int, int, int, float) override {}
    void RenderQuad3D(const Vector3& topLeft, const Vector3& topRight, const Vector3& bottomLeft,
                      const Vector3& bottomRight, const TextureSection* section, uint32_t colour, int option1,
                      int option2, int option3, int option4) override;
    void RenderTextureSection(int, int, const TextureSection*, uint32_t, int, int, uint32_t, float) override {}
    void RenderBox3D(const Vector3& corner, const Vector3& extent, uint32_t colour) override;
    void SetRenderMode(int mode) override;
    void SaveScreenshot(const char*) override {}
};

/*
 * Turns the renderer calls a test provokes into RenderCall records and, through Ops, into short
 * text lines for comparison. Numbers are kept as floats in argument order, while matrices, colours
 * and texture-section sizes go in their own fields. Meshes given to CreateVertexBuffer are copied
 * into meshes so their contents can be checked after the call.
 */
#include "RecordingRenderer.h"

#include "Common/Grafik/mesh/TextureSection.h"

namespace {

// Prints a float without trailing zeros: 2.5f gives "2.500000" and then "2.5", and 3.0f gives
// "3.000000", then "3." and then "3".
std::string Number(float value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::vector<std::string> RecordingRenderer::Ops() const
{
    std::vector<std::string> ops;
    for (const RenderCall& call : calls) {
        std::string text = call.op;
        // Quads and boxes carry many coordinates, so their lines show only the operation, and
        // tests read their numbers from calls instead.
        if (call.op != "RenderQuad3D" && call.op != "RenderBox3D") {
            for (const float value : call.values) {
                text += " " + Number(value);
            }
        }
        ops.push_back(text);
    }
    return ops;
}

void RecordingRenderer::SetTransform(int kind, const Matrix4& matrix)
{
    // Only the kind appears in Ops; the matrix is kept whole in the record.
    RenderCall call("SetTransform", {static_cast<float>(kind)});
    call.matrix = matrix;
    calls.push_back(call);
}

void RecordingRenderer::SetState(uint32_t state, uint32_t value, uint32_t stage)
{
    calls.emplace_back(
        RenderCall("SetState", {static_cast<float>(state), static_cast<float>(value), static_cast<float>(stage)}));
}

void RecordingRenderer::SetTexture(int stage, TextureRecord* texture)
{
    // Records whether a texture was given, as 1 or 0, not which one.
    calls.emplace_back(RenderCall("SetTexture", {static_cast<float>(stage), texture != nullptr ? 1.0f : 0.0f}));
}

XRenderer::VertexBuffer RecordingRenderer::CreateVertexBuffer(Mesh::IMesh* mesh, int vertexFormat)
{
    RecordedMesh copy;
    copy.format = vertexFormat;
    for (int i = 0; i < mesh->VertexCount(); ++i) {
        copy.vertices.push_back(*mesh->Vertex(static_cast<unsigned>(i)));
    }
    for (int i = 0; i < mesh->FaceCount(); ++i) {
        copy.faces.push_back(*mesh->Face(static_cast<unsigned>(i)));
    }
    meshes.push_back(copy);
    calls.emplace_back(RenderCall("CreateVertexBuffer", {static_cast<float>(vertexFormat)}));
    // Handles are the new size of meshes, so the first buffer is 1, handle n is meshes[n - 1] and
    // 0 is never returned.
    return static_cast<VertexBuffer>(meshes.size());
}

void RecordingRenderer::DestroyVertexBuffer(VertexBuffer buffer)
{
    // The copied mesh stays in meshes, so handles keep pointing at the same entries after
    // destruction.
    destroyed.push_back(buffer);
    calls.emplace_back(RenderCall("DestroyVertexBuffer", {static_cast<float>(buffer)}));
}

void RecordingRenderer::RenderVertexBuffer(VertexBuffer buffer, int first, int count)
{
    calls.emplace_back(RenderCall{"RenderVertexBuffer",
                                  {static_cast<float>(buffer), static_cast<float>(first), static_cast<float>(count)}});
}

void RecordingRenderer::RenderQuad3D(const Vector3& topLeft, const Vector3& topRight, const Vector3& bottomLeft,
                                     const Vector3& bottomRight, const TextureSection* section, uint32_t colour,
                                     int option1, int option2, int option3, int option4)
{
    RenderCall call("RenderQuad3D");
    for (const Vector3* corner : {&topLeft, &topRight, &bottomLeft, &bottomRight}) {
        // Values hold the four corners' x, y and z, twelve numbers, followed by the four options.
        call.values.insert(call.values.end(), {corner->x, corner->y, corner->z});
    }
    call.values.insert(call.values.end(), {static_cast<float>(option1), static_cast<float>(option2),
                                           static_cast<float>(option3), static_cast<float>(option4)});
    // Without a section the width and height stay 0.
    if (section != nullptr) {
        call.sectionWidth = section->width;
        call.sectionHeight = section->height;
    }
    call.colour = colour;
    calls.push_back(call);
}

void RecordingRenderer::RenderBox3D(const Vector3& corner, const Vector3& extent, uint32_t colour)
{
    RenderCall call("RenderBox3D", {corner.x, corner.y, corner.z, extent.x, extent.y, extent.z});
    call.colour = colour;
    calls.push_back(call);
}

void RecordingRenderer::SetRenderMode(int mode)
{
    calls.emplace_back(RenderCall("SetRenderMode", {static_cast<float>(mode)}));
}

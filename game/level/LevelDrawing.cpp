// The level drawn in 3D: the tile faces as one vertex buffer built after
// loading, then each frame the shadows and the objects in y order.
#include "game/level/Level.h"

#include "Common/Grafik/mesh/XMesh.h"
#include "game/objects/GameObject.h"

#include <algorithm>
#include <map>

namespace {

// These are the vertex colours of top faces: kShaded when some solid tile lies higher in the same
// stack, kUnshaded otherwise.
constexpr uint32_t kShaded = 0xFFC0C0C0u;
constexpr uint32_t kUnshaded = 0xFFFFFFFFu;
// The vertex format of the tile mesh, the renderer's number.
constexpr int kTileVertexFormat = 0x152;

}  // namespace

void Level::BuildMesh()
{
    // The old buffer is destroyed first so that rebuilding does not leave it behind; without a
    // renderer the handle is only reset.
    XRenderer* renderer = host_.Renderer();
    if (vertexBuffer != 0 && renderer != nullptr) {
        renderer->DestroyVertexBuffer(vertexBuffer);
    }
    vertexBuffer = 0;

    // Faces share few section names: each is asked for once.
    std::map<std::string, TextureSection> sections;
    // Each section is asked of the host once per name, not once per face. The returned reference
    // stays valid because std::map does not move its entries on insert.
    auto sectionOf = [this, &sections](const std::string& sectionName) -> const TextureSection& {
        auto found = sections.find(sectionName);
        if (found == sections.end()) {
            found = sections.emplace(sectionName, host_.Section(sectionName)).first;
        }
        return found->second;
    };

    XMesh mesh;
    std::vector<bool> solidAbove;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const TileStack& stack = Stack(x, y);
            // The array is filled from the top down. For [base, Floor.Grass, Empty], index 1 sees
            // only Empty above it and gets false, while index 0 sees the grass and gets true. The
            // top index always stays false.
            solidAbove.assign(stack.size(), false);
            for (size_t k = stack.size(); k-- > 1;) {
                solidAbove[k - 1] = solidAbove[k] || stack[k].solid;
            }
            // Mesh units are tiles, one per 32 pixels; index k spans z from k - 1 to k.
            const float x0 = static_cast<float>(x);
            const float x1 = x0 + 1.0f;
            const float y0 = static_cast<float>(y);
            const float y1 = y0 + 1.0f;
            for (size_t k = 0; k < stack.size(); ++k) {
                const float top = static_cast<float>(k);
                const float bottom = top - 1.0f;
                // The loop reads corners[face], so row i serves face index i: the top plane, the
                // bottom plane, the y1 plane, the x0 plane and the x1 plane.
                const Vector3 corners[TileType::kFaceCount][4] = {
                    {{x0, y0, top}, {x1, y0, top}, {x0, y1, top}, {x1, y1, top}},
                    {{x0, y1, bottom}, {x1, y1, bottom}, {x0, y0, bottom}, {x1, y0, bottom}},
                    {{x0, y1, top}, {x1, y1, top}, {x0, y1, bottom}, {x1, y1, bottom}},
                    {{x0, y0, top}, {x0, y1, top}, {x0, y0, bottom}, {x0, y1, bottom}},
                    {{x1, y1, top}, {x1, y0, top}, {x1, y1, bottom}, {x1, y0, bottom}},
                };
                for (int face = 0; face < TileType::kFaceCount; ++face) {
                    const std::string& sectionName = stack[k].face[face];
                    // A face cleared by HideInnerFaces, or a kind with no name for that face, adds
                    // no quad.
                    if (sectionName.empty()) {
                        continue;
                    }
                    const TextureSection& s = sectionOf(sectionName);
                    const Vector3* c = corners[face];
                    mesh.AddQuad(c[0], s.u0, s.v0, c[1], s.u1, s.v0, c[2], s.u0, s.v1, c[3], s.u1, s.v1);
                    if (face == TileType::kTop) {
                        const uint32_t shade = solidAbove[k] ? kShaded : kUnshaded;
                        // The last two mesh faces are the triangles of the quad just added; all
                        // their vertex colours take the shade.
                        for (int triangle = mesh.FaceCount() - 2; triangle < mesh.FaceCount(); ++triangle) {
                            MeshFace* meshFace = mesh.Face(static_cast<unsigned>(triangle));
                            std::fill(std::begin(meshFace->colors), std::end(meshFace->colors), shade);
                        }
                    }
                }
            }
        }
    }
    // An empty grid or a missing renderer leaves the handle at 0.
    if (mesh.FaceCount() > 0 && renderer != nullptr) {
        mesh.CalculateNormals();
        vertexBuffer = renderer->CreateVertexBuffer(&mesh, kTileVertexFormat);
    }
}

void Level::AimCamera(const Vector3& point)
{
    // Point (10, 5, 0), the centre of a 20 x 10 grid, gives target (10, 2, 0) and eye (10, 9, 4).
    target = Vector3(point.x, point.y - 3.0f, point.z);
    eye = Vector3(target.x, target.y + 7.0f, target.z + 4.0f);
}

void Level::Render(XRenderer& renderer)
{
    renderer.SetState(1, 0, 0);
    renderer.SetState(22, 25, 0);
    renderer.SetState(23, 25, 0);
    renderer.SetState(24, 25, 0);

    Matrix4 world;
    world.SetIdentity();
    Matrix4 view;
    view.SetLookAt(eye, target, Vector3(0.0f, -1.0f, 3.0f));
    Matrix4 projection;
    projection.SetPerspective(90.0f, 1.3333334f, 0.01f, 100.0f);
    renderer.SetTransform(XRenderer::kWorldTransform, world);
    renderer.SetTransform(XRenderer::kViewTransform, view);
    renderer.SetTransform(XRenderer::kProjectionTransform, projection);

    renderer.SetRenderMode(1);
    renderer.SetState(2, 0, 0);
    renderer.SetState(25, 0, 0);
    renderer.SetState(25, 0, 1);
    renderer.SetState(25, 1, 2);
    renderer.SetTexture(0, host_.Texture("Tiles.1"));
    renderer.RenderVertexBuffer(vertexBuffer, 0, 0);
    renderer.SetState(2, 1, 0);

    // Objects are drawn in ascending y, which grows toward the camera, so nearer objects cover
    // farther ones; the stable sort keeps list order among equal y.
    std::vector<GameObject*> order;
    order.reserve(objects.size());
    for (const std::unique_ptr<GameObject>& object : objects) {
        order.push_back(object.get());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const GameObject* a, const GameObject* b) { return a->position.y < b->position.y; });

    renderer.SetRenderMode(3);
    const TextureSection shadow = host_.Section("Unit.Shadow");
    // These are the shadow section's pixel sizes in tile units: a 32 x 16 section gives 1 x 0.5.
    const float w = static_cast<float>(shadow.width) / 32.0f;
    const float h = static_cast<float>(shadow.height) / 32.0f;
    Matrix4 placed;
    for (const GameObject* object : order) {
        if (!object->castsShadow) {
            continue;
        }
        const IntVector3& p = object->position;
        // The shadow sits on the top of the highest solid tile at or below the object, not at the
        // object's own z.
        const int ground = SolidTopAt(p.x, p.y, p.z);
        placed.SetTranslation(p.x / 32.0f, p.y / 32.0f, ground / 32.0f);
        renderer.SetTransform(XRenderer::kWorldTransform, placed);
        renderer.RenderQuad3D(Vector3(-w / 2, 0.0f, h), Vector3(w / 2, 0.0f, h), Vector3(-w / 2, 0.0f, 0.0f),
                              Vector3(w / 2, 0.0f, 0.0f), &shadow, 0xFFFFFFFFu, 0, 0, 0, -1);
    }
    // All shadows are drawn first so that none lands over an object. Each object's world transform
    // is its position in tiles (x 111 gives 3.46875), and Display draws relative to it.
    for (GameObject* object : order) {
        const IntVector3& p = object->position;
        placed.SetTranslation(p.x / 32.0f, p.y / 32.0f, p.z / 32.0f);
        renderer.SetTransform(XRenderer::kWorldTransform, placed);
        object->Display(*this, renderer);
    }
}

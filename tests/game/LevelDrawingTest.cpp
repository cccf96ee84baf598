/*
 * Tests level drawing through LevelFixture. A text level is loaded, BuildMesh turns its tiles into
 * one vertex buffer on the recording renderer, and Render or an object's Display emits calls that
 * the tests read back as Ops strings and RenderCall records. The mesh tests treat each quad as
 * four vertices and two faces, so quad n owns vertices 4n to 4n + 3 and faces 2n and 2n + 1.
 * host.sizes supplies image sizes that reappear as sectionWidth and sectionHeight. Forget clears
 * the recorded calls so that only the calls of the step under test remain.
 */
#include "LevelFixture.h"

#include "game/objects/BouncingBody.h"
#include "game/objects/Player.h"
#include "game/objects/Saw.h"

namespace {

using LevelDrawing = LevelFixture;

// The four corners of quad n of the mesh: vertices 4n to 4n + 3.
std::vector<float> QuadCorners(const RecordedMesh& mesh, size_t quad)
{
    // The corners are flattened as x, y, z triples, so index 3k + 2 is the z of corner k; the
    // tests below index this way.
    std::vector<float> values;
    for (size_t i = 0; i < 4; ++i) {
        const Vector3& p = mesh.vertices[quad * 4 + i].position;
        values.insert(values.end(), {p.x, p.y, p.z});
    }
    return values;
}

TEST_F(LevelDrawing, MeshOfOneCell)
{
    // A one-cell level, so every face of the single cube is drawn and the mesh is the first buffer
    // created, id 1.
    ASSERT_TRUE(Load("l=1,1\n#\n"));
    level.BuildMesh();
    ASSERT_EQ(host.renderer.meshes.size(), 1u);
    EXPECT_EQ(level.vertexBuffer, 1);
    const RecordedMesh& mesh = host.renderer.meshes[0];
    EXPECT_EQ(mesh.format, 0x152);
    // Five quads of four vertices give 20 vertices, and two triangles per quad give 10 faces.
    ASSERT_EQ(mesh.vertices.size(), 20u);
    ASSERT_EQ(mesh.faces.size(), 10u);
    // Top, bottom, front, left, right: the grid's edges hide nothing.
    const std::vector<float> expected[5] = {
        {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0},   {0, 1, -1, 1, 1, -1, 0, 0, -1, 1, 0, -1},
        {0, 1, 0, 1, 1, 0, 0, 1, -1, 1, 1, -1}, {0, 0, 0, 0, 1, 0, 0, 0, -1, 0, 1, -1},
        {1, 1, 0, 1, 0, 0, 1, 1, -1, 1, 0, -1},
    };
    for (size_t quad = 0; quad < 5; ++quad) {
        SCOPED_TRACE(quad);
        EXPECT_EQ(QuadCorners(mesh, quad), expected[quad]);
        const MeshFace& first = mesh.faces[quad * 2];
        const MeshFace& second = mesh.faces[quad * 2 + 1];
        const uint32_t base = static_cast<uint32_t>(quad * 4);
        // With A to D at base to base + 3, the triangles are ABC and CBD, which share the B–C
        // edge. Every face samples the rectangle from u 0.25 to 0.375 and v 0.5 to 0.75.
        EXPECT_EQ(std::vector<uint32_t>(first.indices, first.indices + 3),
                  (std::vector<uint32_t>{base, base + 1, base + 2}));
        EXPECT_EQ(std::vector<uint32_t>(second.indices, second.indices + 3),
                  (std::vector<uint32_t>{base + 2, base + 1, base + 3}));
        // A (u0, v0), B (u1, v0), C (u0, v1), D (u1, v1).
        EXPECT_EQ(std::vector<float>(first.u, first.u + 3), (std::vector<float>{0.25f, 0.375f, 0.25f}));
        EXPECT_EQ(std::vector<float>(first.v, first.v + 3), (std::vector<float>{0.5f, 0.5f, 0.75f}));
        EXPECT_EQ(std::vector<float>(second.u, second.u + 3), (std::vector<float>{0.25f, 0.375f, 0.375f}));
        EXPECT_EQ(std::vector<float>(second.v, second.v + 3), (std::vector<float>{0.75f, 0.5f, 0.75f}));
        for (const MeshFace* face : {&first, &second}) {
            // The colour corners checked here are unshaded and carry 0xFFFFFFFF.
            EXPECT_EQ(face->colors[0], 0xFFFFFFFFu);
            EXPECT_EQ(face->colors[2], 0xFFFFFFFFu);
        }
    }
    // The top face points up once the normals are made.
    EXPECT_EQ(mesh.faces[0].normals[0].z, 1.0f);
}

TEST_F(LevelDrawing, MeshOfTwoCellsDropsTheSharedFaces)
{
    ASSERT_TRUE(Load("l=2,1\n#\n"));
    level.BuildMesh();
    const RecordedMesh& mesh = host.renderer.meshes.at(0);
    // Two cells give eight quads and 32 vertices, because cell 0's right face and cell 1's left
    // face touch and are both left out.
    ASSERT_EQ(mesh.vertices.size(), 32u);
    // Cell 0: top, bottom, front, left; cell 1: top, bottom, front, right.
    EXPECT_EQ(QuadCorners(mesh, 3), (std::vector<float>{0, 0, 0, 0, 1, 0, 0, 0, -1, 0, 1, -1}));
    // Cell 1's top is cell 0's top moved one unit along x.
    EXPECT_EQ(QuadCorners(mesh, 4), (std::vector<float>{1, 0, 0, 2, 0, 0, 1, 1, 0, 2, 1, 0}));
    // Cell 1's right face stands on the outer edge at x = 2.
    EXPECT_EQ(QuadCorners(mesh, 7), (std::vector<float>{2, 1, 0, 2, 0, 0, 2, 1, -1, 2, 0, -1}));
    // No side face stands on the shared edge x = 1.
    for (size_t quad = 0; quad < 8; ++quad) {
        const std::vector<float> c = QuadCorners(mesh, quad);
        // A side face on the shared edge would have all four corner x values equal to 1. Tops and
        // bottoms that touch the edge still have two corners at x 0 or 2.
        EXPECT_FALSE(c[0] == 1.0f && c[3] == 1.0f && c[6] == 1.0f && c[9] == 1.0f) << quad;
    }
}

TEST_F(LevelDrawing, TopFacesUnderASolidTileAreShaded)
{
    // Cell 0: grass under a see-through barrier; cell 1: grass under a gap
    // and a wall; cell 2: plain grass.
    ASSERT_TRUE(Load("l=3,1\n#i\n##\n# w\n"));
    level.BuildMesh();
    const RecordedMesh& mesh = host.renderer.meshes.at(0);
    std::vector<uint32_t> groundTops;
    for (size_t quad = 0; quad * 4 < mesh.vertices.size(); ++quad) {
        const std::vector<float> c = QuadCorners(mesh, quad);
        // A ground top lies in z = 0 with its first two corners at the same y and its third
        // further along y. Bottoms at z -1 and vertical sides fail this check.
        const bool flatAtGround = c[2] == 0.0f && c[5] == 0.0f && c[8] == 0.0f && c[11] == 0.0f;
        const bool isTop = flatAtGround && c[1] == c[4] && c[7] > c[1];
        if (isTop) {
            const MeshFace& face = mesh.faces[quad * 2];
            groundTops.push_back(face.colors[0]);
            // The shade is applied to the whole quad: both triangles carry the same colour at the
            // corners checked.
            EXPECT_EQ(face.colors[1], face.colors[0]);
            EXPECT_EQ(mesh.faces[quad * 2 + 1].colors[2], face.colors[0]);
        }
    }
    // Cells 0 and 1 have a solid tile somewhere above them, and the barrier counts even though it
    // is see-through, so they get the shaded colour. Cell 2 has nothing above it and keeps
    // 0xFFFFFFFF.
    EXPECT_EQ(groundTops, (std::vector<uint32_t>{0xFFC0C0C0u, 0xFFC0C0C0u, 0xFFFFFFFFu}));
}

TEST_F(LevelDrawing, RebuildingAndClearingDestroyTheBuffer)
{
    ASSERT_TRUE(Load("l=1,1\n#\n"));
    level.BuildMesh();
    // A second build destroys buffer 1 and keeps the new buffer 2.
    level.BuildMesh();
    EXPECT_EQ(host.renderer.destroyed, std::vector<XRenderer::VertexBuffer>{1});
    EXPECT_EQ(level.vertexBuffer, 2);
    // A level without a face has no buffer.
    ASSERT_TRUE(Load("l=1,1\nbase=Empty\n#\n"));
    EXPECT_EQ(host.renderer.destroyed, (std::vector<XRenderer::VertexBuffer>{1, 2}));
    level.BuildMesh();
    EXPECT_EQ(level.vertexBuffer, 0);
    EXPECT_EQ(host.renderer.meshes.size(), 2u);
}

TEST_F(LevelDrawing, RenderCallSequence)
{
    // The sizes must be set before loading so that the drawn quads take them.
    host.sizes["Unit.Carrot"] = {16, 24};
    host.sizes["Unit.Tree"] = {64, 96};
    host.sizes["Unit.Fence"] = {48, 40};
    host.sizes["Unit.Shadow"] = {32, 16};
    // A tree at y 15, then a carrot and a fence sharing y 47 (the carrot
    // first in the list); the fence stands on a wall.
    ASSERT_TRUE(Load("l=3,3\n# t\n#  w\n##\n#\n#c F\n"));
    level.BuildMesh();
    level.eye.Set(1.0f, 5.0f, 4.0f);
    level.target.Set(1.0f, -2.0f, 0.0f);
    // Forget drops the BuildMesh recording, so the ops start with Render's own calls.
    host.renderer.Forget();
    level.Render(host.renderer);

    const std::vector<std::string> ops = host.renderer.Ops();
    // Render sets state and the three transforms and draws the tile buffer once. It then switches
    // mode for sprites, and each sprite is a SetTransform followed by a RenderQuad3D.
    const std::vector<std::string> expected = {
        "SetState 1 0 0",
        "SetState 22 25 0",
        "SetState 23 25 0",
        "SetState 24 25 0",
        "SetTransform 0",
        "SetTransform 2",
        "SetTransform 1",
        "SetRenderMode 1",
        "SetState 2 0 0",
        "SetState 25 0 0",
        "SetState 25 0 1",
        "SetState 25 1 2",
        "SetTexture 0 1",
        "RenderVertexBuffer 1 0 0",
        "SetState 2 1 0",
        "SetRenderMode 3",
        // Three shadows, then three objects.
        "SetTransform 0",
        "RenderQuad3D",
        "SetTransform 0",
        "RenderQuad3D",
        "SetTransform 0",
        "RenderQuad3D",
        "SetTransform 0",
        "RenderQuad3D",
        "SetTransform 0",
        "RenderQuad3D",
        "SetTransform 0",
        "RenderQuad3D",
    };
    EXPECT_EQ(ops, expected);
    const std::vector<RenderCall>& calls = host.renderer.calls;

    // The float matrices are compared exactly, so they are rebuilt here with the same SetLookAt
    // and SetPerspective arguments.
    Matrix4 view;
    view.SetLookAt(level.eye, level.target, Vector3(0.0f, -1.0f, 3.0f));
    Matrix4 projection;
    projection.SetPerspective(90.0f, 1.3333334f, 0.01f, 100.0f);
    EXPECT_EQ(std::vector<float>(calls[5].matrix.m, calls[5].matrix.m + 16), std::vector<float>(view.m, view.m + 16));
    EXPECT_EQ(std::vector<float>(calls[6].matrix.m, calls[6].matrix.m + 16),
              std::vector<float>(projection.m, projection.m + 16));

    // Shadows: the tree, the carrot, the fence; the fence's on its wall.
    const float shadowZ[3] = {0.0f, 0.0f, 1.0f};
    // m[12] and m[14] are the translation's x and z, with pixels divided by 32; for example 47
    // pixels gives 1.46875. The fence's shadow sits at z 1, on top of its wall.
    const float shadowX[3] = {47.0f / 32, 15.0f / 32, 79.0f / 32};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The first 16 calls are the fixed setup listed above, so shadow i uses calls 16 + 2i and
        // 17 + 2i.
        const RenderCall& place = calls[16 + 2 * i];
        EXPECT_EQ(place.matrix.m[12], shadowX[i]);
        EXPECT_EQ(place.matrix.m[14], shadowZ[i]);
        const RenderCall& quad = calls[17 + 2 * i];
        // The width 32 comes from the Unit.Shadow size set above.
        EXPECT_EQ(quad.sectionWidth, 32);
        EXPECT_EQ(quad.colour, 0xFFFFFFFFu);
        // The first twelve values are four corners lying in y = 0. A width of 32 pixels is one
        // unit, from -0.5 to 0.5, and a height of 16 pixels is 0.5 in z.
        EXPECT_EQ(std::vector<float>(quad.values.begin(), quad.values.begin() + 12),
                  (std::vector<float>{-0.5f, 0, 0.5f, 0.5f, 0, 0.5f, -0.5f, 0, 0, 0.5f, 0, 0}));
        EXPECT_EQ(std::vector<float>(quad.values.begin() + 12, quad.values.end()), (std::vector<float>{0, 0, 0, -1}));
    }
    // Objects far to near, equal y in list order, each at its own position.
    const int widths[3] = {64, 16, 48};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The order tree, carrot, fence shows that objects are sorted far to near by y, with the
        // tie at y 47 kept in list order. Each object is drawn at the same z as its shadow.
        EXPECT_EQ(calls[23 + 2 * i].sectionWidth, widths[i]);
        EXPECT_EQ(calls[22 + 2 * i].matrix.m[14], shadowZ[i]);
    }
    const RenderCall& tree = calls[23];
    // The 64 by 96 pixel tree becomes 2 by 3 units: x from -1 to 1 and z from 0 to 3.
    EXPECT_EQ(std::vector<float>(tree.values.begin(), tree.values.begin() + 12),
              (std::vector<float>{-1.0f, 0, 3.0f, 1.0f, 0, 3.0f, -1.0f, 0, 0, 1.0f, 0, 0}));
}

TEST_F(LevelDrawing, ObjectDisplays)
{
    host.sizes["Unit.Fire.1"] = {32, 64};
    host.sizes["Unit.Fire.Small.1"] = {8, 8};
    host.sizes["Unit.Saw"] = {64, 32};
    struct Case {
        const char* kind;
        std::vector<std::string> ops;
    };
    // Door, switch and platform are drawn as plain boxes wrapped in render-mode and state changes.
    // The saw wraps two quads in a state toggle, fire draws three quads, and arrowtrapl draws
    // nothing.
    const Case cases[] = {
        {"door", {"SetRenderMode 2", "SetState 2 0 0", "RenderBox3D", "SetState 2 1 0", "SetRenderMode 3"}},
        {"switch", {"SetRenderMode 2", "SetState 2 0 0", "RenderBox3D", "SetState 2 1 0", "SetRenderMode 3"}},
        {"platform", {"SetRenderMode 2", "SetState 2 0 0", "RenderBox3D", "SetState 2 1 0", "SetRenderMode 3"}},
        {"saw", {"SetState 13 6 0", "SetTransform 0", "RenderQuad3D", "RenderQuad3D", "SetState 13 7 0"}},
        {"fire", {"RenderQuad3D", "RenderQuad3D", "RenderQuad3D"}},
        {"carrot", {"RenderQuad3D"}},
        {"arrowtrapl", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clearing before each spawn keeps earlier objects out of the level.
        level.Clear();
        GameObject* object = level.SpawnUnit(c.kind, 64, 96, 32, 0);
        host.renderer.Forget();
        object->Display(level, host.renderer);
        EXPECT_EQ(host.renderer.Ops(), c.ops);
    }

    // The door's box: its collision box in tile units, red.
    level.Clear();
    level.SpawnUnit("door", 0, 0, 0, 0)->Display(level, host.renderer);
    const RenderCall& box = host.renderer.calls.at(2);
    // The door's box has origin -16, -16, 0 and size 32, 32, 48 in pixels. Divided by 32 this
    // gives -0.5, -0.5, 0 and 1, 1, 1.5, and the spawn at 0 adds no offset.
    EXPECT_EQ(box.values, (std::vector<float>{-0.5f, -0.5f, 0.0f, 1.0f, 1.0f, 1.5f}));
    EXPECT_EQ(box.colour, 0xFFFF0000u);
    host.renderer.Forget();
    level.SpawnUnit("switch-o", 0, 0, 0, 0)->Display(level, host.renderer);
    // Call 2 is the RenderBox3D; a unit spawned as switch-o draws its box in 0xFF00FF00.
    EXPECT_EQ(host.renderer.calls.at(2).colour, 0xFF00FF00u);

    // The fire's second image behind and in front, at the first one's size.
    host.renderer.Forget();
    level.SpawnUnit("fire", 0, 0, 0, 0)->Display(level, host.renderer);
    const std::vector<RenderCall>& quads = host.renderer.calls;
    const float depths[3] = {-0.25f, 0.0f, 0.25f};
    const int widths[3] = {8, 32, 8};
    for (int i = 0; i < 3; ++i) {
        // values[1] is the first corner's y (the depth), values[2] its z, and values[3] the second
        // corner's x. The 32 by 64 fire gives a half width of 0.5 and a top at 2, and the small
        // quads use these too.
        EXPECT_EQ(quads[i].values[1], depths[i]);
        EXPECT_EQ(quads[i].values[3], 0.5f);
        EXPECT_EQ(quads[i].values[2], 2.0f);
        EXPECT_EQ(quads[i].sectionWidth, widths[i]);
    }

    // The saw: turned about its x axis, then moved to its position.
    host.renderer.Forget();
    auto* saw = static_cast<Saw*>(level.SpawnUnit("saw", 64, 96, 32, 0));
    saw->angle = 352;
    saw->Display(level, host.renderer);
    Matrix4 placed;
    placed.SetTranslation(2.0f, 3.0f, 1.0f);
    // The rotation comes first and the translation second; 64, 96, 32 pixels over 32 gives 2, 3,
    // 1.
    const Matrix4 expected = Matrix4::Multiply(Matrix4::RotationX(352.0f), placed);
    EXPECT_EQ(std::vector<float>(host.renderer.calls[1].matrix.m, host.renderer.calls[1].matrix.m + 16),
              std::vector<float>(expected.m, expected.m + 16));
    // The 64-pixel height spans y -1 to 1 and the 32-pixel width spans z -0.5 to 0.5. The first
    // quad stands at x -0.1 and the second at x 0.1.
    EXPECT_EQ(std::vector<float>(host.renderer.calls[2].values.begin(), host.renderer.calls[2].values.begin() + 12),
              (std::vector<float>{-0.1f, -1.0f, 0.5f, -0.1f, 1.0f, 0.5f, -0.1f, -1.0f, -0.5f, -0.1f, 1.0f, -0.5f}));
    EXPECT_EQ(host.renderer.calls[3].values[0], 0.1f);
}

TEST_F(LevelDrawing, BurningPlayerAndShrinkingBody)
{
    host.sizes["Unit.Fire.2"] = {32, 64};
    auto* player = static_cast<Player*>(level.SpawnUnit("player", 0, 0, 0, 0));
    player->StartBurning(level);
    player->burnCounter = 250;
    host.renderer.Forget();
    player->Display(level, host.renderer);
    ASSERT_EQ(host.renderer.calls.size(), 2u);
    // Size factor 250 / 500 + 0.5 = 1; facing right, it trails at -0.25.
    EXPECT_EQ(host.renderer.calls[1].values,
              (std::vector<float>{-0.75f, 0, 2.45f, 0.25f, 0, 2.45f, -0.75f, 0, 0.45f, 0.25f, 0, 0.45f, 0, 0, 0, -1}));
    // The section height 64 comes from the Unit.Fire.2 size set above.
    EXPECT_EQ(host.renderer.calls[1].sectionHeight, 64);

    auto* body = static_cast<BouncingBody*>(level.SpawnUnit("blood", 0, 0, 0, 0));
    body->scale = 0.5f;
    host.renderer.Forget();
    body->Display(level, host.renderer);
    // With scale 0.5 the quad's right edge lands at 0.25 and its top at 0.5.
    EXPECT_EQ(host.renderer.calls.at(0).values[3], 0.25f);
    EXPECT_EQ(host.renderer.calls.at(0).values[2], 0.5f);
}

}  // namespace

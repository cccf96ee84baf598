/*
 * Tests XMesh, which holds a vertex list and a list of triangular MeshFace records that index into
 * it. The tests build quads and triangles with given, default or TextureSection-derived corner
 * coordinates. They check how face indices are renumbered when vertices are inserted or removed,
 * and how normals and bounds are calculated. They also cover the fallback records and log lines
 * for out-of-range indices, access through Mesh::IMesh, and ray intersection. Log lines are
 * captured through a CopyDataSink after the DebugSettings flags are set, and coordinates and
 * indices are compared exactly.
 */
#include "Common/settings/DebugSettings.h"
#include "Common/Grafik/mesh/XMesh.h"
#include "Common/Grafik/mesh/TextureSection.h"

#include "CopyDataSink.h"
#include "GeometryExpect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::CopyDataSink;
using testsupport::Near;

// Groups a face's three (u, v) pairs so each corner can be compared as one Vector2.
struct FaceCoordinates {
    Vector2 corner[3];
};

FaceCoordinates CoordinatesOf(const MeshFace& face)
{
    return {{{face.u[0], face.v[0]}, {face.u[1], face.v[1]}, {face.u[2], face.v[2]}}};
}

void ExpectIndices(const MeshFace& face, uint32_t a, uint32_t b, uint32_t c)
{
    EXPECT_EQ(face.indices[0], a);
    EXPECT_EQ(face.indices[1], b);
    EXPECT_EQ(face.indices[2], c);
}

void ExpectCoordinates(const MeshFace& face, const Vector2& t0, const Vector2& t1, const Vector2& t2)
{
    const FaceCoordinates actual = CoordinatesOf(face);
    // A tolerance of 0 requires the coordinates to come back exactly as given or as read from the
    // section.
    EXPECT_TRUE(Near(actual.corner[0], t0, 0.0f));
    EXPECT_TRUE(Near(actual.corner[1], t1, 0.0f));
    EXPECT_TRUE(Near(actual.corner[2], t2, 0.0f));
}

// The corner coordinates a newly constructed face carries.
void ExpectDefaultCoordinates(const MeshFace& face) { ExpectCoordinates(face, {0, 0}, {1, 0}, {1, 1}); }

// The text of each record the sink received, in arrival order.
std::vector<std::string> Lines(const CopyDataSink& sink)
{
    std::vector<std::string> lines;
    for (const auto& record : sink.Received()) {
        lines.push_back(record.text);
    }
    return lines;
}

// A unit square in z = 0, wound so that its front faces +z.
const Vector3 kP0(0, 0, 0), kP1(1, 0, 0), kP2(0, 1, 0), kP3(1, 1, 0);

TEST(XMeshTest, NewFaceHasTheDefaults)
{
    // A new face has zero normals, -1 in every reserved slot and 0xFFFFFFFF as every corner color.
    const MeshFace face(4, 5, 6);
    ExpectIndices(face, 4, 5, 6);
    for (int corner = 0; corner < 3; ++corner) {
        EXPECT_TRUE(Near(face.normals[corner], {0, 0, 0}, 0.0f));
        EXPECT_EQ(face.reserved[corner], -1);
        EXPECT_EQ(face.colors[corner], 0xFFFFFFFFu);
    }
    EXPECT_EQ(face.reservedValue, 0u);
    ExpectDefaultCoordinates(face);
    // The default constructor indexes vertices 0, 1 and 2.
    ExpectIndices(MeshFace(), 0, 1, 2);
}

TEST(XMeshTest, AddQuadMakesTwoFacesSharingTheDiagonal)
{
    XMesh mesh;
    // AddQuad appends four vertices and two faces that share the 1–2 diagonal: (0,1,2) and
    // (2,1,3). Each face corner takes the coordinates given with its vertex, and the call returns
    // the index of the first new vertex.
    EXPECT_EQ(mesh.AddQuad(kP0, 0.1f, 0.2f, kP1, 0.3f, 0.4f, kP2, 0.5f, 0.6f, kP3, 0.7f, 0.8f), 0);
    ASSERT_EQ(mesh.VertexCount(), 4);
    ASSERT_EQ(mesh.FaceCount(), 2);
    EXPECT_TRUE(Near(mesh.Vertex(2)->position, kP2, 0.0f));
    EXPECT_EQ(mesh.Vertex(2)->extra, 0u);
    ExpectIndices(*mesh.Face(0), 0, 1, 2);
    ExpectIndices(*mesh.Face(1), 2, 1, 3);
    ExpectCoordinates(*mesh.Face(0), {0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f});
    ExpectCoordinates(*mesh.Face(1), {0.5f, 0.6f}, {0.3f, 0.4f}, {0.7f, 0.8f});

    // The second quad's first vertex is 4. Without coordinates, both of its faces keep the
    // defaults.
    EXPECT_EQ(mesh.AddQuad(kP0, kP1, kP2, kP3), 4);
    ASSERT_EQ(mesh.FaceCount(), 4);
    ExpectIndices(*mesh.Face(2), 4, 5, 6);
    ExpectIndices(*mesh.Face(3), 6, 5, 7);
    ExpectDefaultCoordinates(*mesh.Face(2));
    ExpectDefaultCoordinates(*mesh.Face(3));
}

struct SectionCase {
    const char* name;
    int32_t flags;
    // Corners top left, top right, bottom left, bottom right as drawn, written
    // with L, R for u0, u1 and T, B for v0, v1.
    const char* corners[4];
};

class XMeshSection : public ::testing::TestWithParam<SectionCase> {};

// The first letter picks u and the second picks v; for example, "RB" gives (u1, v1) = (0.75,
// 0.875) with the values set below.
Vector2 Decode(const char* corner, const TextureSection& section)
{
    return {corner[0] == 'L' ? section.u0 : section.u1, corner[1] == 'T' ? section.v0 : section.v1};
}

// Worked example: with flags 1 the corners read RT, RB, LT, LB, so face 0 gets (0.75,0.125),
// (0.75,0.875) and (0.25,0.125). Face 1 uses the same diagonal order as an unsectioned quad.
TEST_P(XMeshSection, MirrorsThenTurnsTheCornerCoordinates)
{
    TextureSection section;
    section.u0 = 0.25f;
    section.u1 = 0.75f;
    section.v0 = 0.125f;
    section.v1 = 0.875f;
    section.flags = GetParam().flags;
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) {
        c[i] = Decode(GetParam().corners[i], section);
    }

    XMesh mesh;
    EXPECT_EQ(mesh.AddQuad(kP0, kP1, kP2, kP3, &section), 0);
    ASSERT_EQ(mesh.FaceCount(), 2);
    ExpectCoordinates(*mesh.Face(0), c[0], c[1], c[2]);
    ExpectCoordinates(*mesh.Face(1), c[2], c[1], c[3]);

    // The result equals the first index passed: 3 here and 0 in WithoutASection. Faces follow the
    // a,b,c / c,b,d pattern over the given indices.
    ASSERT_EQ(mesh.AddQuadByIndex(3, 2, 1, 0, &section), 3);
    ExpectIndices(*mesh.Face(2), 3, 2, 1);
    ExpectIndices(*mesh.Face(3), 1, 2, 0);
    ExpectCoordinates(*mesh.Face(2), c[0], c[1], c[2]);
    ExpectCoordinates(*mesh.Face(3), c[2], c[1], c[3]);

    // The last three arguments choose which of the four section corners, in c[] order, each
    // triangle corner receives. Three new vertices are appended after 0–3, so the call returns 4.
    EXPECT_EQ(mesh.AddTriangle(kP0, kP1, kP2, &section, 3, 0, 2), 4);
    ExpectIndices(*mesh.Face(4), 4, 5, 6);
    ExpectCoordinates(*mesh.Face(4), c[3], c[0], c[2]);
}

// The cases show the low two bits as quarter turns and 4 and 8 as mirroring in u and in v, with
// mirroring applied before turning. For example, 5 mirrors RT,LT,RB,LB and then turns it to
// LT,LB,RT,RB. Mirroring both ways (12) equals two turns, and bit 16 leaves the coordinates alone.
INSTANTIATE_TEST_SUITE_P(Flags, XMeshSection,
                         ::testing::Values(SectionCase{"Plain", 0, {"LT", "RT", "LB", "RB"}},
                                           SectionCase{"MirroredInU", 4, {"RT", "LT", "RB", "LB"}},
                                           SectionCase{"MirroredInV", 8, {"LB", "RB", "LT", "RT"}},
                                           SectionCase{"TurnedOnce", 1, {"RT", "RB", "LT", "LB"}},
                                           SectionCase{"TurnedTwice", 2, {"RB", "LB", "RT", "LT"}},
                                           SectionCase{"TurnedThrice", 3, {"LB", "LT", "RB", "RT"}},
                                           SectionCase{"MirroredInUThenTurnedOnce", 5, {"LT", "LB", "RT", "RB"}},
                                           SectionCase{"MirroredBothWays", 12, {"RB", "LB", "RT", "LT"}},
                                           SectionCase{"OtherBitsCarried", 16, {"LT", "RT", "LB", "RB"}}),
                         [](const ::testing::TestParamInfo<SectionCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(XMeshTest, TheUnitSectionOnAQuad)
{
    // u0 and v0 stay at whatever a default TextureSection holds; the result shows them as 0.
    TextureSection section;
    section.u1 = 1.0f;
    section.v1 = 1.0f;
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3, &section);
    // Face 0 takes the top left, top right and bottom left corners; face 1 takes bottom left, top
    // right and bottom right.
    ExpectCoordinates(*mesh.Face(0), {0, 0}, {1, 0}, {0, 1});
    ExpectCoordinates(*mesh.Face(1), {0, 1}, {1, 0}, {1, 1});
}

TEST(XMeshTest, WithoutASectionTheFacesKeepTheDefaultCoordinates)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3, nullptr);
    // With a null section the call still returns its first index, and every face keeps the default
    // coordinates.
    ASSERT_EQ(mesh.AddQuadByIndex(0, 1, 2, 3, nullptr), 0);
    mesh.AddTriangle(kP0, kP1, kP2, nullptr, 3, 2, 1);
    ASSERT_EQ(mesh.FaceCount(), 5);
    for (int i = 0; i < 5; ++i) {
        ExpectDefaultCoordinates(*mesh.Face(i));
    }
}

TEST(XMeshTest, AddQuadByIndexRefusesABadIndex)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    TextureSection section;
    // 4 equals the vertex count and -1 is below zero; either one, in any position, makes the call
    // fail.
    for (const int bad : {4, -1}) {
        EXPECT_EQ(mesh.AddQuadByIndex(0, 1, bad, 3, &section), -1);
        EXPECT_EQ(mesh.AddQuadByIndex(bad, 1, 2, 3, &section), -1);
    }
    // Refused calls add no face.
    EXPECT_EQ(mesh.FaceCount(), 2);
}

TEST(XMeshTest, AddTriangleWithCoordinates)
{
    XMesh mesh;
    mesh.AddVertex(5, 5, 5);
    // The result is 1, the index of the first vertex appended after the one already present.
    EXPECT_EQ(mesh.AddTriangle(kP0, 0.1f, 0.2f, kP1, 0.3f, 0.4f, kP2, 0.5f, 0.6f), 1);
    ASSERT_EQ(mesh.FaceCount(), 1);
    ExpectIndices(*mesh.Face(0), 1, 2, 3);
    ExpectCoordinates(*mesh.Face(0), {0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f});
}

TEST(XMeshTest, VertexAdditionsReturnTheirIndexAndKeepAGivenExtraValue)
{
    XMesh mesh;
    EXPECT_EQ(mesh.AddVertex(Vector3(1, 2, 3)), 0);
    // An aggregate of position and extra; the extra value is stored as given.
    EXPECT_EQ(mesh.AddVertex(MeshVertex{{4, 5, 6}, 77}), 1);
    EXPECT_EQ(mesh.AddVertex(7, 8, 9), 2);
    EXPECT_EQ(mesh.Vertex(1)->extra, 77u);
    EXPECT_TRUE(Near(mesh.Vertex(2)->position, {7, 8, 9}, 0.0f));
}

TEST(XMeshTest, AddFaceLogsEachBadCornerAndKeepsTheFace)
{
    // Sets the debug flags and opens the sink these log tests use; Clear then drops whatever the
    // earlier set-up logged.
    DebugSettings::Instance().flags = 11;
    CopyDataSink viewer("Tracewell V2");
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    viewer.Clear();
    // With 4 vertices, corner 1 (5) and corner 2 (4) are reported, since an index equal to the
    // count is already out of range, while corner 0 passes. The face is stored anyway and its
    // position, 2, is returned.
    EXPECT_EQ(mesh.AddFace(MeshFace(0, 5, 4)), 2);
    EXPECT_EQ(Lines(viewer), (std::vector<std::string>{"XMesh::AddFace Vertex Index out of bounds Nr 1 - 5 > 4\n",
                                                       "XMesh::AddFace Vertex Index out of bounds Nr 2 - 4 > 4\n"}));
    ExpectIndices(*mesh.Face(2), 0, 5, 4);

    viewer.Clear();
    // The two-argument form inserts at position 0 and logs only the bad corner 0.
    mesh.AddFace(0, MeshFace(9, 1, 2));
    EXPECT_EQ(Lines(viewer), (std::vector<std::string>{"XMesh::AddFace Vertex Index out of bounds Nr 0 - 9 > 4\n"}));
    ExpectIndices(*mesh.Face(0), 9, 1, 2);
    EXPECT_EQ(mesh.FaceCount(), 4);
}

TEST(XMeshTest, AddFaceAtAPositionInsertsBeforeIt)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    // Inserting at position 1 pushes the old face 1, (2,1,3), to position 2.
    mesh.AddFace(1, MeshFace(3, 3, 3));
    ASSERT_EQ(mesh.FaceCount(), 3);
    ExpectIndices(*mesh.Face(1), 3, 3, 3);
    ExpectIndices(*mesh.Face(2), 2, 1, 3);
    // A position equal to the face count is not accepted.
    mesh.AddFace(3, MeshFace(1, 1, 1));  // at the end: nothing
    EXPECT_EQ(mesh.FaceCount(), 3);
}

TEST(XMeshTest, RemoveFaceTakesTheFaceAtThatAddressOnly)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    const MeshFace outside(2, 1, 3);
    // Only a face stored in the mesh is removed by its address. A separate face with equal
    // indices, or nullptr, changes nothing.
    mesh.RemoveFace(&outside);
    mesh.RemoveFace(nullptr);
    ASSERT_EQ(mesh.FaceCount(), 2);
    mesh.RemoveFace(mesh.Face(0));
    ASSERT_EQ(mesh.FaceCount(), 1);
    ExpectIndices(*mesh.Face(0), 2, 1, 3);
}

TEST(XMeshTest, RemoveVertexRenumbersAndMarksTheFaces)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    // 4 equals the vertex count, so nothing happens.
    mesh.RemoveVertex(4);
    EXPECT_EQ(mesh.VertexCount(), 4);
    // Vertices after index 1 move down by one. Faces that referenced 1 get 0xFFFFFFFF, and higher
    // indices drop by one, so (0,1,2) becomes (0,X,1) and (2,1,3) becomes (1,X,2).
    mesh.RemoveVertex(1);
    EXPECT_EQ(mesh.VertexCount(), 3);
    EXPECT_TRUE(Near(mesh.Vertex(1)->position, kP2, 0.0f));
    ExpectIndices(*mesh.Face(0), 0, 0xFFFFFFFFu, 1);
    ExpectIndices(*mesh.Face(1), 1, 0xFFFFFFFFu, 2);
}

TEST(XMeshTest, InsertVertexRenumbersTheFacesFromItsIndexOn)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    // InsertVertex only inserts before an existing index.
    mesh.InsertVertex(4, 9.0f, 9.0f, 9.0f);  // at the end: nothing
    EXPECT_EQ(mesh.VertexCount(), 4);
    // Every face index at or above 1 moves up by one: (0,1,2) becomes (0,2,3) and (2,1,3) becomes
    // (3,2,4).
    mesh.InsertVertex(1, Vector3(7, 7, 7));
    ASSERT_EQ(mesh.VertexCount(), 5);
    EXPECT_TRUE(Near(mesh.Vertex(1)->position, {7, 7, 7}, 0.0f));
    EXPECT_TRUE(Near(mesh.Vertex(2)->position, kP1, 0.0f));
    ExpectIndices(*mesh.Face(0), 0, 2, 3);
    ExpectIndices(*mesh.Face(1), 3, 2, 4);
    // Inserting at 0 shifts every index again, so face 0 becomes (1,3,4).
    mesh.InsertVertex(0, MeshVertex{{6, 6, 6}, 5});
    EXPECT_EQ(mesh.Vertex(0)->extra, 5u);
    ExpectIndices(*mesh.Face(0), 1, 3, 4);
}

TEST(XMeshTest, SetVertexGrowsTheListToTheIndex)
{
    XMesh mesh;
    // Growing the list fills every new slot, not just index 3, with the given position.
    mesh.SetVertex(3, 1.0f, 2.0f, 3.0f);
    ASSERT_EQ(mesh.VertexCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(mesh.Vertex(i)->position, {1, 2, 3}, 0.0f));
    }
    // An index inside the list only overwrites that entry.
    mesh.SetVertex(1, 5.0f, 5.0f, 5.0f);
    EXPECT_EQ(mesh.VertexCount(), 4);
    EXPECT_TRUE(Near(mesh.Vertex(1)->position, {5, 5, 5}, 0.0f));
}

TEST(XMeshTest, ClearEmptiesBothLists)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    mesh.Clear();
    EXPECT_EQ(mesh.FaceCount(), 0);
    EXPECT_EQ(mesh.VertexCount(), 0);
}

TEST(XMeshTest, NormalsOfEveryFaceInEachCorner)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    // Worked normal for this quad: (0,0,2) × (0,2,0) = (-4,0,0), which normalizes to (-1,0,0). The
    // first quad gives (1,0,0) × (0,1,0) = (0,0,1).
    mesh.AddQuad({0, 0, 0}, {0, 0, 2}, {0, 2, 0}, {0, 2, 2});  // in x = 0, facing -x
    mesh.CalculateNormals();
    for (int i = 0; i < 4; ++i) {
        const Vector3 expected = i < 2 ? Vector3(0, 0, 1) : Vector3(-1, 0, 0);
        for (int corner = 0; corner < 3; ++corner) {
            EXPECT_TRUE(Near(mesh.Face(i)->normals[corner], expected)) << "face " << i << " corner " << corner;
        }
    }
}

TEST(XMeshTest, NormalOfADegenerateOrFlippedFace)
{
    const MeshVertex vertices[3] = {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}, {{2, 0, 0}, 0}};
    MeshFace line;
    // Collinear corners give a zero cross product, so the normal stays zero.
    line.CalculateNormal(vertices, 3, false);
    EXPECT_TRUE(Near(line.normals[0], {0, 0, 0}, 0.0f));

    const MeshVertex square[3] = {{kP0, 0}, {kP1, 0}, {kP2, 0}};
    MeshFace flipped;
    // Passing true reverses the normal, so the +z square gives -z.
    flipped.CalculateNormal(square, 3, true);
    EXPECT_TRUE(Near(flipped.normals[2], {0, 0, -1}));
}

TEST(XMeshTest, NormalsSkipAFaceWithABadVertexAfterALogLine)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    DebugSettings::Instance().flags = 11;
    CopyDataSink viewer("Tracewell V2");
    mesh.AddFace(MeshFace(0, 1, 9));
    viewer.Clear();
    mesh.CalculateNormals();
    // The bad face is reported once, with its three indices and the vertex count. Its normals stay
    // zero, while the other faces still get theirs.
    EXPECT_EQ(Lines(viewer), (std::vector<std::string>{"Vertex Index out of bounds 0,1,9 > 4\n"}));
    EXPECT_TRUE(Near(mesh.Face(2)->normals[0], {0, 0, 0}, 0.0f));
    EXPECT_TRUE(Near(mesh.Face(1)->normals[0], {0, 0, 1}));
}

TEST(XMeshTest, CalculateBoundsCoversEveryVertex)
{
    XMesh mesh;
    mesh.AddQuad({-1, 2, 0}, {3, 2, 0}, {-1, 5, 1}, {3, 5, 1});
    // Before CalculateBounds runs, every component of Min is 3.4028235e38, the largest float.
    EXPECT_TRUE(Near(mesh.Bounds().Min(), {3.4028235e38f, 3.4028235e38f, 3.4028235e38f}, 0.0f));
    mesh.CalculateBounds();
    EXPECT_TRUE(Near(mesh.Bounds().Min(), {-1, 2, 0}, 0.0f));
    EXPECT_TRUE(Near(mesh.Bounds().Max(), {3, 5, 1}, 0.0f));
    mesh.Clear();
    // Clear empties the lists but leaves the bounds as they were.
    EXPECT_TRUE(Near(mesh.Bounds().Max(), {3, 5, 1}, 0.0f));
}

TEST(XMeshTest, BadFaceIndexLogsAnErrorAndGivesOneSharedDefaultFace)
{
    XMesh mesh;
    mesh.AddQuad(kP0, kP1, kP2, kP3);
    DebugSettings::Instance().flags = 11;
    CopyDataSink viewer("Tracewell V2");
    // The first out-of-range index returns a fallback face that has the default indices and
    // colors.
    const MeshFace* first = mesh.Face(mesh.FaceCount());
    ExpectIndices(*first, 0, 1, 2);
    EXPECT_EQ(first->colors[0], 0xFFFFFFFFu);
    // Index 100 returns the very same record, and each bad call logs one error line.
    EXPECT_EQ(mesh.Face(100), first);
    EXPECT_EQ(Lines(viewer), (std::vector<std::string>{"[Error]XMesh::Face: Accessing Face index out of bounds\n",
                                                       "[Error]XMesh::Face: Accessing Face index out of bounds\n"}));

    const XMesh& readOnly = mesh;
    // The const overload also returns a face with the default indices for index 2.
    ExpectIndices(*readOnly.Face(2), 0, 1, 2);
}

TEST(XMeshTest, BadVertexIndexGivesAZeroVertexSilently)
{
    XMesh mesh;
    mesh.AddVertex(1, 2, 3);
    DebugSettings::Instance().flags = 11;
    CopyDataSink viewer("Tracewell V2");
    const XMesh& readOnly = mesh;
    // Index 1 equals the vertex count. Both overloads return a zero vertex with extra 0 and log
    // nothing.
    for (const MeshVertex* vertex : {static_cast<const MeshVertex*>(mesh.Vertex(1)), readOnly.Vertex(7)}) {
        EXPECT_TRUE(Near(vertex->position, {0, 0, 0}, 0.0f));
        EXPECT_EQ(vertex->extra, 0u);
    }
    EXPECT_TRUE(viewer.Received().empty());
}

TEST(XMeshTest, TheInterfaceHandsOutTheStoredRecords)
{
    XMesh mesh;
    Mesh::IMesh& asInterface = mesh;
    EXPECT_EQ(asInterface.AddQuad(kP0, 0, 0, kP1, 1, 0, kP2, 0, 1, kP3, 1, 1), 0);
    asInterface.CalculateNormals();
    ASSERT_EQ(asInterface.FaceCount(), 2);
    ASSERT_EQ(asInterface.VertexCount(), 4);

    // The level shades a face through the record the interface returns.
    asInterface.Face(1)->colors[0] = 0xFFC0C0C0u;
    const Mesh::IMesh& readOnly = mesh;
    // Both overloads return the address of the stored record, so a color written through it shows
    // in later reads.
    EXPECT_EQ(readOnly.Face(1), asInterface.Face(1));
    EXPECT_EQ(readOnly.Face(1)->colors[0], 0xFFC0C0C0u);
    EXPECT_EQ(readOnly.Face(0)->colors[0], 0xFFFFFFFFu);
    EXPECT_TRUE(Near(readOnly.Face(1)->normals[2], {0, 0, 1}));
    ExpectIndices(*readOnly.Face(1), 2, 1, 3);
    EXPECT_TRUE(Near(readOnly.Vertex(3)->position, kP3, 0.0f));
    EXPECT_EQ(readOnly.Vertex(3), asInterface.Vertex(3));
}

class XMeshRay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two squares facing +z, at z = 0 and z = 1.
        mesh.AddQuad(kP0, kP1, kP2, kP3);
        mesh.AddQuad({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1});
        mesh.CalculateNormals();
        mesh.Face(2)->normals[0].Set(0, 0, 2);  // tells the faces apart
    }

    XMesh mesh;
    // Sentinel that shows an output was left unwritten when there is no hit.
    const Vector3 untouched{9, 9, 9};
};

TEST_F(XMeshRay, LineFormFindsTheNearestFrontFace)
{
    Vector3 hit = untouched, normal = untouched;
    // The non-const form hits beyond the end point at z=4. The nearest front face is the upper
    // square at z=1, and the marked normal shows it is face 2.
    ASSERT_TRUE(mesh.IntersectRay({0.5f, 0.5f, 5}, {0.5f, 0.5f, 4}, hit, &normal));
    EXPECT_TRUE(Near(hit, {0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(normal, {0, 0, 2}));
    // Between the squares only the lower one faces the start.
    ASSERT_TRUE(mesh.IntersectRay({0.25f, 0.25f, 0.5f}, {0.25f, 0.25f, 0.6f}, hit, nullptr));
    // The hit lies opposite the given direction, so this form does not limit itself to the forward
    // half of the line.
    EXPECT_TRUE(Near(hit, {0.25f, 0.25f, 0}));
}

TEST_F(XMeshRay, SegmentFormStopsAtTheEnd)
{
    const XMesh& readOnly = mesh;
    Vector3 hit = untouched, normal = untouched;
    // The const form stops at the end point: from z=5 to z=4 nothing is crossed, and neither
    // output is written.
    EXPECT_FALSE(readOnly.IntersectRay({0.5f, 0.5f, 5}, {0.5f, 0.5f, 4}, hit, &normal));
    EXPECT_TRUE(Near(hit, untouched, 0.0f));
    EXPECT_TRUE(Near(normal, untouched, 0.0f));
    // Extending the end point to z=0.5 takes in the square at z=1.
    ASSERT_TRUE(readOnly.IntersectRay({0.5f, 0.5f, 5}, {0.5f, 0.5f, 0.5f}, hit, &normal));
    EXPECT_TRUE(Near(hit, {0.5f, 0.5f, 1}));
}

TEST_F(XMeshRay, NothingFromBehindOrTooFarAway)
{
    Vector3 hit = untouched;
    // From below, both squares face away from the start.
    EXPECT_FALSE(mesh.IntersectRay({0.5f, 0.5f, -5}, {0.5f, 0.5f, -4}, hit, nullptr));
    // Even though the line crosses both squares, a start this far away gives no hit.
    EXPECT_FALSE(mesh.IntersectRay({0.5f, 0.5f, 80000}, {0.5f, 0.5f, 0}, hit, nullptr));
    EXPECT_TRUE(Near(hit, untouched, 0.0f));
}

TEST_F(XMeshRay, FacesOnARemovedVertexAreSkipped)
{
    mesh.RemoveVertex(7);  // the upper square's faces lose a corner
    Vector3 hit = untouched;
    ASSERT_TRUE(mesh.IntersectRay({0.2f, 0.2f, 5}, {0.2f, 0.2f, 4}, hit, nullptr));
    EXPECT_TRUE(Near(hit, {0.2f, 0.2f, 1}));  // its first face still stands

    // Removing 4 marks a corner of the upper square's remaining face as well, so the ray falls
    // through to the lower square at z = 0.
    mesh.RemoveVertex(4);
    ASSERT_TRUE(mesh.IntersectRay({0.2f, 0.2f, 5}, {0.2f, 0.2f, 4}, hit, nullptr));
    EXPECT_TRUE(Near(hit, {0.2f, 0.2f, 0}));
}

}  // namespace

/*
 * Checks the text mesh parser. A file with vertices, texture coordinates, normals, comments and
 * polygon faces must be read into an XMesh, and each malformed file must be refused and leave the
 * mesh empty.
 */
#include "MeshFile.h"

#include <gtest/gtest.h>

#include <string>

TEST(MeshFileTest, ReadsPositionsCoordinatesAndFaces)
{
    const std::string text = "# a quad and a triangle\r\n"
                             "v 0 0 0\n v 1 0 0\nv 0 1 0\nv 1 1 0.5\n"
                             "vt 0 0\nvt 1 0\nvt 0.25 1\n"
                             "vn 0 0 1\n"
                             "o ignored\n"
                             "f 1/1 2/2/1 4/3 3//1\n"
                             "f 1 2 3  # trailing comment\n";
    XMesh mesh;
    ASSERT_TRUE(MeshFile::Parse(text, mesh));
    EXPECT_EQ(mesh.VertexCount(), 4);
    ASSERT_EQ(mesh.FaceCount(), 3);
    // The quad "1/1 2/2/1 4/3 3//1" becomes two faces, so there are three in all with the
    // triangle. Indices are one-based in the text, so corner 4 is index 3, and its coordinate pair
    // 3 gives u 0.25 and v 1.
    const MeshFace& first = *mesh.Face(0);
    EXPECT_EQ(first.indices[0], 0u);
    EXPECT_EQ(first.indices[1], 1u);
    EXPECT_EQ(first.indices[2], 3u);
    EXPECT_FLOAT_EQ(first.u[1], 1.0f);
    EXPECT_FLOAT_EQ(first.v[2], 1.0f);
    EXPECT_FLOAT_EQ(first.u[2], 0.25f);
    const MeshFace& second = *mesh.Face(1);
    EXPECT_EQ(second.indices[1], 3u);
    EXPECT_EQ(second.indices[2], 2u);
    EXPECT_FLOAT_EQ(second.u[2], 0.0f) << "a corner without a pair has (0, 0)";
    EXPECT_FLOAT_EQ(mesh.Bounds().SizeZ(), 0.5f);
}

TEST(MeshFileTest, RefusesWhatDoesNotRead)
{
    const char* const cases[] = {
        "",
        "v 0 0 0\n",
        "v 0 0\nf 1 1 1\n",
        "v 0 0 x\nf 1 1 1\n",
        "v 0 0 nan\nf 1 1 1\n",
        "v 0 0 0\nf 1 1 2\n",
        "v 0 0 0\nf 0 1 1\n",
        "v 0 0 0\nf -1 1 1\n",
        "v 0 0 0\nf 1 1\n",
        "v 0 0 0\nf 1 1 1 1 1\n",
        "v 0 0 0\nf 1/1 1 1\n",
        "v 0 0 0\nvt 0\nf 1 1 1\n",
        "v 0 0 0\nf 1 1 99999999999999999999\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        XMesh mesh;
        // This vertex must be gone after each refusal, so a failed parse clears the mesh rather
        // than keeping what it held.
        mesh.AddVertex(5, 5, 5);
        EXPECT_FALSE(MeshFile::Parse(text, mesh));
        EXPECT_EQ(mesh.VertexCount(), 0);
        EXPECT_EQ(mesh.FaceCount(), 0);
    }
}

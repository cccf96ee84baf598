// The system's triangle mesh: a vertex list, a list of triangular faces that
// point into it by index, and a bounding box. The level adds one textured quad
// per visible tile face and hands the mesh to the renderer, which reads it
// through Mesh::IMesh. Records are stored by value: a pointer from Face or
// Vertex stays valid until the next change of that list.
#pragma once

#include "Common/Grafik/math/BoundingBox.h"
#include "Common/Grafik/mesh/IMesh.h"
#include "Common/Grafik/math/Vector2.h"

#include <vector>

class XMesh : public Mesh::IMesh {
public:
    XMesh() = default;
    ~XMesh() override = default;

    // Each returns the index of the new vertex.
    int AddVertex(const Vector3& position) override;
    int AddVertex(const MeshVertex& vertex) override;
    int AddVertex(float x, float y, float z) override;
    // Inserts before an existing vertex and renumbers the faces; an index at
    // or past the end does nothing.
    void InsertVertex(unsigned index, const Vector3& position) override;
    void InsertVertex(unsigned index, const MeshVertex& vertex) override;
    void InsertVertex(unsigned index, float x, float y, float z) override;
    // Appends vertices at (x, y, z) until index exists, then moves it there.
    void SetVertex(unsigned index, float x, float y, float z) override;
    // Renumbers the faces; their corners on the removed vertex become 0xFFFFFFFF.
    void RemoveVertex(unsigned index) override;

    // Keeps the face even when it names a vertex past the end, after a log line.
    int AddFace(const MeshFace& face) override;
    // Inserts before an existing face; a position at or past the end does nothing.
    void AddFace(unsigned position, const MeshFace& face) override;
    // Removes the face stored at exactly that address.
    void RemoveFace(const MeshFace* face) override;

    // Quads are two faces sharing the diagonal from corner 1 to corner 2:
    // (0, 1, 2) and (2, 1, 3). Each builder returns its first vertex index.
    int AddQuad(const Vector3& p0, float u0, float v0, const Vector3& p1, float u1, float v1, const Vector3& p2,
                float u2, float v2, const Vector3& p3, float u3, float v3) override;
    // Without a section the faces keep their default texture coordinates.
    int AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                const TextureSection* section) override;
    int AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) override;
    // Two faces over existing vertices; -1 and nothing added when an index is bad.
    int AddQuadByIndex(int a, int b, int c, int d, const TextureSection* section) override;
    // Corner k takes the section's corner number pick_k (0 top left, 1 top
    // right, 2 bottom left, 3 bottom right).
    int AddTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, const TextureSection* section, int pick0,
                    int pick1, int pick2) override;
    int AddTriangle(const Vector3& p0, float u0, float v0, const Vector3& p1, float u1, float v1, const Vector3& p2,
                    float u2, float v2) override;

    // Empties both lists; the bounding box stays.
    void Clear() override;
    void CalculateNormals() override;
    void CalculateBounds() override;

    // The front-side hit nearest to start, with the first corner normal of its
    // face; hit and normal are untouched when there is none.
    bool IntersectRay(const Vector3& start, const Vector3& end, Vector3& hit, Vector3* normal) override;
    bool IntersectRay(const Vector3& start, const Vector3& end, Vector3& hit, Vector3* normal) const override;

    int FaceCount() const override;
    // A bad index logs an error and returns a default face that lives for the run.
    MeshFace* Face(unsigned index) override;
    const MeshFace* Face(unsigned index) const override;
    int VertexCount() const override;
    // A bad index returns a zero vertex that lives for the run.
    MeshVertex* Vertex(unsigned index) override;
    const MeshVertex* Vertex(unsigned index) const override;

    const BoundingBox& Bounds() const { return bounds; }

private:
    // Checks each corner of the face at faceIndex and logs the bad ones.
    void CheckFaceIndices(size_t faceIndex) const;
    // Adds the four corners as vertices and returns the first one's index.
    int AddCorners(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);
    // Faces (a, b, c) and (c, b, d), with the texture coordinates of the
    // corners given or, without them, the defaults.
    void AddFacePair(unsigned a, unsigned b, unsigned c, unsigned d, const Vector2* corners);
    bool HasVertices(const MeshFace& face) const;
    bool NearestHit(const Vector3& start, const Vector3& end, Vector3& hit, Vector3* normal, bool segmentOnly) const;

    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;
    BoundingBox bounds;
};

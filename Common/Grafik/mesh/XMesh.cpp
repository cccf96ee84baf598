/*
 * Keeps a triangle mesh as two value vectors, vertices and faces, where each face names its three
 * corners by vertex index. Inserting or removing a vertex renumbers those indices so faces keep
 * naming the same points. The quad and triangle builders append fresh vertices, then add faces
 * through AddFace, taking texture coordinates either as numbers or from a TextureSection. Normals
 * and bounds change only when CalculateNormals and CalculateBounds are called, and the ray tests
 * skip faces whose indices dangle.
 */
#include "Common/Grafik/mesh/XMesh.h"

#include "Common/services/DebugLog.h"
#include "Common/Grafik/math/Geometry.h"
#include "Common/Grafik/mesh/TextureSection.h"

namespace {

// Squared distances are compared, so hits about 77,460 units or more from the
// start are never reported.
constexpr float kFarthestHitSquared = 6e9f;

// Builds a face over vertices a, b, c where corner k takes the u and v of the k-th coordinate;
// normals, colours and the other fields keep MeshFace's defaults.
MeshFace TexturedFace(unsigned a, unsigned b, unsigned c, const Vector2& t0, const Vector2& t1, const Vector2& t2)
{
    MeshFace face(a, b, c);
    const Vector2* coordinates[3] = {&t0, &t1, &t2};
    for (int corner = 0; corner < 3; ++corner) {
        face.u[corner] = coordinates[corner]->x;
        face.v[corner] = coordinates[corner]->y;
    }
    return face;
}

}  // namespace

int XMesh::AddVertex(const Vector3& position) { return AddVertex(MeshVertex{position, 0}); }

// The new vertex goes at the end, so its index is the old size; for example, the fourth vertex
// added returns 3.
int XMesh::AddVertex(const MeshVertex& vertex)
{
    vertices.push_back(vertex);
    return static_cast<int>(vertices.size() - 1);
}

int XMesh::AddVertex(float x, float y, float z) { return AddVertex(Vector3(x, y, z)); }

void XMesh::InsertVertex(unsigned index, const Vector3& position) { InsertVertex(index, MeshVertex{position, 0}); }

void XMesh::InsertVertex(unsigned index, const MeshVertex& vertex)
{
    if (index >= vertices.size()) {
        return;
    }
    vertices.insert(vertices.begin() + index, vertex);
    // Every corner at or after the insertion point moves up by one, so inserting at 2 turns
    // indices 1, 2, 5 into 1, 3, 6 and each face still names the same points.
    for (MeshFace& face : faces) {
        for (uint32_t& corner : face.indices) {
            if (corner >= index) {
                ++corner;
            }
        }
    }
}

void XMesh::InsertVertex(unsigned index, float x, float y, float z) { InsertVertex(index, Vector3(x, y, z)); }

void XMesh::SetVertex(unsigned index, float x, float y, float z)
{
    // Setting index 5 on a mesh of 3 vertices appends vertices 3, 4 and 5, all at (x, y, z); the
    // gap vertices take that position, not zero.
    while (index >= vertices.size()) {
        AddVertex(x, y, z);
    }
    vertices[index].position.SetFrom(x, y, z);
}

void XMesh::RemoveVertex(unsigned index)
{
    if (index >= vertices.size()) {
        return;
    }
    vertices.erase(vertices.begin() + index);
    // Removing vertex 2 turns indices 1, 2, 4 into 1, 0xFFFFFFFF, 3. The marked corner lies past
    // any real vertex, so HasVertices and CalculateNormal pass that face over.
    for (MeshFace& face : faces) {
        for (uint32_t& corner : face.indices) {
            if (corner > index) {
                --corner;
            } else if (corner == index) {
                corner = 0xFFFFFFFFu;
            }
        }
    }
}

int XMesh::AddFace(const MeshFace& face)
{
    faces.push_back(face);
    // The check only logs, so a face can be stored before the vertices it names exist.
    CheckFaceIndices(faces.size() - 1);
    return static_cast<int>(faces.size() - 1);
}

void XMesh::AddFace(unsigned position, const MeshFace& face)
{
    if (position >= faces.size()) {
        return;
    }
    faces.insert(faces.begin() + position, face);
    CheckFaceIndices(position);
}

void XMesh::RemoveFace(const MeshFace* face)
{
    // The match is by address, not by contents, so only a pointer taken from Face on this mesh
    // finds anything; an equal copy removes nothing.
    for (auto it = faces.begin(); it != faces.end(); ++it) {
        if (&*it == face) {
            faces.erase(it);
            return;
        }
    }
}

void XMesh::CheckFaceIndices(size_t faceIndex) const
{
    const MeshFace& face = faces[faceIndex];
    for (int corner = 0; corner < 3; ++corner) {
        if (face.indices[corner] >= vertices.size()) {
            DebugLog("XMesh::AddFace Vertex Index out of bounds Nr %d - %d > %d", corner,
                     static_cast<int>(face.indices[corner]), static_cast<int>(vertices.size()));
        }
    }
}

int XMesh::AddCorners(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3)
{
    // The four vertices are appended consecutively, so the quad's corners are first to first + 3.
    const int first = AddVertex(p0);
    AddVertex(p1);
    AddVertex(p2);
    AddVertex(p3);
    return first;
}

void XMesh::AddFacePair(unsigned a, unsigned b, unsigned c, unsigned d, const Vector2* corners)
{
    // For corners laid out as a section's (0 top left, 1 top right, 2 bottom left, 3 bottom
    // right), the faces a, b, c and c, b, d wind the same way. The texture coordinates follow the
    // same corner order.
    if (corners != nullptr) {
        AddFace(TexturedFace(a, b, c, corners[0], corners[1], corners[2]));
        AddFace(TexturedFace(c, b, d, corners[2], corners[1], corners[3]));
    } else {
        AddFace(MeshFace(a, b, c));
        AddFace(MeshFace(c, b, d));
    }
}

int XMesh::AddQuad(const Vector3& p0, float u0, float v0, const Vector3& p1, float u1, float v1, const Vector3& p2,
                   float u2, float v2, const Vector3& p3, float u3, float v3)
{
    const int first = AddCorners(p0, p1, p2, p3);
    const Vector2 corners[4] = {{u0, v0}, {u1, v1}, {u2, v2}, {u3, v3}};
    AddFacePair(first, first + 1, first + 2, first + 3, corners);
    return first;
}

int XMesh::AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   const TextureSection* section)
{
    const int first = AddCorners(p0, p1, p2, p3);
    Vector2 corners[4];
    if (section != nullptr) {
        // The section's mirror and turn flags decide which texture corner lands on which quad
        // corner.
        section->CornerUVs(corners);
    }
    AddFacePair(first, first + 1, first + 2, first + 3, section != nullptr ? corners : nullptr);
    return first;
}

int XMesh::AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3)
{
    const int first = AddCorners(p0, p1, p2, p3);
    AddFacePair(first, first + 1, first + 2, first + 3, nullptr);
    return first;
}

int XMesh::AddQuadByIndex(int a, int b, int c, int d, const TextureSection* section)
{
    // Every index is checked against the current vertex count before any face is added; repeated
    // indices pass.
    const int count = VertexCount();
    for (const int index : {a, b, c, d}) {
        if (index < 0 || index >= count) {
            return -1;
        }
    }
    Vector2 corners[4];
    if (section != nullptr) {
        section->CornerUVs(corners);
    }
    AddFacePair(a, b, c, d, section != nullptr ? corners : nullptr);
    return a;
}

int XMesh::AddTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, const TextureSection* section,
                       int pick0, int pick1, int pick2)
{
    const int first = AddVertex(p0);
    AddVertex(p1);
    AddVertex(p2);
    MeshFace face(first, first + 1, first + 2);
    if (section != nullptr) {
        Vector2 corners[4];
        section->CornerUVs(corners);
        // For example, picks 0, 1, 2 give the section's upper left half, and picks 2, 1, 3 give
        // the lower right half, matching a quad's second face.
        const int picks[3] = {pick0, pick1, pick2};
        for (int corner = 0; corner < 3; ++corner) {
            // A pick outside the four section corners keeps the default.
            if (picks[corner] >= 0 && picks[corner] < 4) {
                face.u[corner] = corners[picks[corner]].x;
                face.v[corner] = corners[picks[corner]].y;
            }
        }
    }
    AddFace(face);
    return first;
}

int XMesh::AddTriangle(const Vector3& p0, float u0, float v0, const Vector3& p1, float u1, float v1, const Vector3& p2,
                       float u2, float v2)
{
    const int first = AddVertex(p0);
    AddVertex(p1);
    AddVertex(p2);
    AddFace(TexturedFace(first, first + 1, first + 2, {u0, v0}, {u1, v1}, {u2, v2}));
    return first;
}

void XMesh::Clear()
{
    faces.clear();
    vertices.clear();
}

void XMesh::CalculateNormals()
{
    // Each face's normal is computed unflipped. A face with a dangling index is logged and keeps
    // its old normals.
    for (MeshFace& face : faces) {
        face.CalculateNormal(vertices.data(), static_cast<uint32_t>(vertices.size()), false);
    }
}

void XMesh::CalculateBounds()
{
    // The box is reset before it is extended, so it holds only the current vertices.
    bounds.Reset();
    for (const MeshVertex& vertex : vertices) {
        bounds.Extend(vertex.position);
    }
}

bool XMesh::HasVertices(const MeshFace& face) const
{
    // A corner that RemoveVertex marked 0xFFFFFFFF is past the end too, so this returns false for
    // such faces.
    return face.indices[0] < vertices.size() && face.indices[1] < vertices.size() && face.indices[2] < vertices.size();
}

bool XMesh::NearestHit(const Vector3& start, const Vector3& end, Vector3& hit, Vector3* normal, bool segmentOnly) const
{
    float best = kFarthestHitSquared;
    bool found = false;
    for (const MeshFace& face : faces) {
        // A face may name a removed or never added vertex; it has no triangle to hit.
        if (!HasVertices(face)) {
            continue;
        }
        const Vector3& p0 = vertices[face.indices[0]].position;
        const Vector3& p1 = vertices[face.indices[1]].position;
        const Vector3& p2 = vertices[face.indices[2]].position;
        Vector3 point;
        const bool touched = segmentOnly ? Geometry::SegmentTriangleIntersect(start, end, p0, p1, p2, point)
                                         : Geometry::LineTriangleIntersect(start, end, p0, p1, p2, point);
        if (!touched) {
            continue;
        }
        // Squared distances order hits the same way distances do, so no square root is taken.
        // Because the comparison is strict, a tie keeps the earlier face.
        const float distance = (start - point).LengthSquared();
        if (distance < best) {
            best = distance;
            hit = point;
            found = true;
            // The normal reported is whatever CalculateNormals last stored. It is stale, or the
            // default, if normals were not recomputed after the geometry changed.
            if (normal != nullptr) {
                *normal = face.normals[0];
            }
        }
    }
    return found;
}

bool XMesh::IntersectRay(const Vector3& start, const Vector3& end, Vector3& hit, Vector3* normal)
{
    // The non-const overload passes false, so it uses Geometry::LineTriangleIntersect; the const
    // overload below passes true and uses Geometry::SegmentTriangleIntersect.
    return NearestHit(start, end, hit, normal, false);
}

bool XMesh::IntersectRay(const Vector3& start, const Vector3& end, Vector3& hit, Vector3* normal) const
{
    return NearestHit(start, end, hit, normal, true);
}

int XMesh::FaceCount() const { return static_cast<int>(faces.size()); }

MeshFace* XMesh::Face(unsigned index)
{
    // Each overload has one default face shared by all bad indices, so a write through it is seen
    // by every later bad lookup.
    static MeshFace outOfRange;
    if (index >= faces.size()) {
        DebugLogError("XMesh::Face: Accessing Face index out of bounds");
        return &outOfRange;
    }
    return &faces[index];
}

const MeshFace* XMesh::Face(unsigned index) const
{
    static const MeshFace outOfRange;
    if (index >= faces.size()) {
        DebugLogError("XMesh::Face: Accessing Face index out of bounds");
        return &outOfRange;
    }
    return &faces[index];
}

int XMesh::VertexCount() const { return static_cast<int>(vertices.size()); }

MeshVertex* XMesh::Vertex(unsigned index)
{
    static MeshVertex outOfRange;
    return index < vertices.size() ? &vertices[index] : &outOfRange;
}

const MeshVertex* XMesh::Vertex(unsigned index) const
{
    static const MeshVertex outOfRange;
    return index < vertices.size() ? &vertices[index] : &outOfRange;
}

// The interface through which the renderer back-end reads a triangle mesh. The
// back-end calls it by slot, so the order of the operations below must not
// change; the records it hands out are those of MeshRecords.h.
#pragma once

#include "Common/Grafik/mesh/MeshRecords.h"
#include "Common/Grafik/math/Vector3.h"

struct TextureSection;

namespace Mesh {

class IMesh {
public:
    virtual ~IMesh() = default;

    virtual int AddVertex(const Vector3& position) = 0;
    virtual int AddVertex(const MeshVertex& vertex) = 0;
    virtual int AddVertex(float x, float y, float z) = 0;
    virtual void InsertVertex(unsigned index, const Vector3& position) = 0;
    virtual void InsertVertex(unsigned index, const MeshVertex& vertex) = 0;
    virtual void InsertVertex(unsigned index, float x, float y, float z) = 0;
    virtual void SetVertex(unsigned index, float x, float y, float z) = 0;
    virtual void RemoveVertex(unsigned index) = 0;

    virtual int AddFace(const MeshFace& face) = 0;
    virtual void AddFace(unsigned position, const MeshFace& face) = 0;
    virtual void RemoveFace(const MeshFace* face) = 0;

    virtual int AddQuad(const Vector3& p0, float u0, float v0, const Vector3& p1, float u1, float v1, const Vector3& p2,
                        float u2, float v2, const Vector3& p3, float u3, float v3) = 0;
    virtual int AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                        const TextureSection* section) = 0;
    virtual int AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) = 0;
    virtual int AddQuadByIndex(int a, int b, int c, int d, const TextureSection* section) = 0;
    virtual int AddTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, const TextureSection* section,
                            int pick0, int pick1, int pick2) = 0;
    virtual int AddTriangle(const Vector3& p0, float u0, float v0, const Vector3& p1, float u1, float v1,
                            const Vector3& p2, float u2, float v2) = 0;

    virtual void Clear() = 0;
    virtual void CalculateNormals() = 0;
    virtual void CalculateBounds() = 0;

    // Line form: hits anywhere along the line through start and end.
    virtual bool IntersectRay(const Vector3& start, const Vector3& end, Vector3& hit, Vector3* normal) = 0;
    // Segment form: hits from start up to, not including, end.
    virtual bool IntersectRay(const Vector3& start, const Vector3& end, Vector3& hit, Vector3* normal) const = 0;

    virtual int FaceCount() const = 0;
    virtual MeshFace* Face(unsigned index) = 0;
    virtual const MeshFace* Face(unsigned index) const = 0;
    virtual int VertexCount() const = 0;
    virtual MeshVertex* Vertex(unsigned index) = 0;
    virtual const MeshVertex* Vertex(unsigned index) const = 0;
};

}  // namespace Mesh

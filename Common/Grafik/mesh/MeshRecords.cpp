/*
 * Computes one flat normal for a triangle face from the positions of the three vertices it
 * indexes, and copies it into every corner. A face with an index outside the given vertex array is
 * rejected before any position is read.
 */
#include "Common/Grafik/mesh/MeshRecords.h"

#include "Common/services/DebugLog.h"

void MeshFace::CalculateNormal(const MeshVertex* vertices, uint32_t vertexCount, bool flip)
{
    if (indices[0] >= vertexCount || indices[1] >= vertexCount || indices[2] >= vertexCount) {
        DebugLog("Vertex Index out of bounds %d,%d,%d > %d", static_cast<int>(indices[0]), static_cast<int>(indices[1]),
                 static_cast<int>(indices[2]), static_cast<int>(vertexCount));
        return;
    }
    const Vector3& p0 = vertices[indices[0]].position;
    const Vector3& p1 = vertices[indices[1]].position;
    const Vector3& p2 = vertices[indices[2]].position;
    Vector3 normal = (p0 - p1).Cross(p0 - p2);
    if (flip) {
        normal = normal.Negated();
    }
    normal.Normalize();
    for (Vector3& corner : normals) {
        corner = normal;
    }
}

// The mesh files of the renderer's Mesh assets: text in the common "OBJ"
// subset of positions, texture coordinates and faces. Lines:
//   v x y z          a position
//   vt u v           a texture coordinate pair
//   f a b c [d]      a triangle or a quad (split as a, b, c and a, c, d);
//                    each corner is "p", "p/t", "p/t/n" or "p//n", 1-based,
//                    normals are ignored
// "#" starts a comment; other lines are skipped. Face normals are worked out
// from the corners, as XMesh::CalculateNormals does.
#pragma once

#include "Common/Grafik/mesh/XMesh.h"

#include <cstddef>
#include <string_view>

class MeshFile {
public:
    // Fills `mesh` (emptied first). False, with the mesh left empty, for a
    // number that does not read, a corner naming a missing position or
    // coordinate pair, a face of other than 3 or 4 corners, or a file without
    // faces.
    static bool Parse(std::string_view text, XMesh& mesh);
};

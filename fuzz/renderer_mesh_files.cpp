// The renderer's mesh-file reader over arbitrary text: it either refuses the
// text and leaves the mesh empty, or every face names existing vertices.
#include "FuzzSupport.h"
#include "MeshFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XMesh mesh;
    const bool read = MeshFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), mesh);
    fuzzsupport::Check(read == (mesh.FaceCount() > 0));
    for (int f = 0; f < mesh.FaceCount(); ++f) {
        for (uint32_t index : mesh.Face(unsigned(f))->indices) {
            fuzzsupport::Check(index < uint32_t(mesh.VertexCount()));
        }
    }
    return 0;
}

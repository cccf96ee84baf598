/*
 * Keeps quads in vertices_ on the CPU until Draw streams them into one GPU vertex buffer and draws
 * them with a fixed index buffer that all draws share. Create must run once before Draw. It makes
 * the vertex array, sizes the vertex buffer for kMaxQuads quads and fills indices for that many
 * quads; Destroy frees the three GL objects. Add does not check the limit itself; callers use Full
 * to know when to draw.
 */
#include "QuadBatch.h"

#include "GlFunctions.h"
#include "ShaderProgram.h"

#include <cstddef>

void QuadBatch::Create()
{
    vertices_.reserve(size_t(kMaxQuads) * 4);
    gl.GenVertexArrays(1, &vertexArray_);
    gl.GenBuffers(1, &vertexBuffer_);
    gl.GenBuffers(1, &indexBuffer_);
    gl.BindVertexArray(vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Allocated with no data, since Draw replaces the store on every call.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(BatchVertex)) * kMaxQuads * 4, nullptr, GL_STREAM_DRAW);
    // Recorded while vertexArray_ is bound, so the attribute layout belongs to that array.
    DescribeVertices();
    // Two triangles a quad over the shared diagonal from corner 1 to corner 2.
    std::vector<uint16_t> indices;
    indices.reserve(size_t(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        // Quad q uses vertices 4q to 4q + 3. The last quad, q = 4095, starts at 16380, well inside
        // 16-bit indices.
        const uint16_t base = uint16_t(q * 4);
        // For quad 1 this gives 4, 5, 6 and 6, 5, 7: top left, top right, bottom left, then bottom
        // left, top right, bottom right.
        const uint16_t quad[6] = {
            base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2), uint16_t(base + 1), uint16_t(base + 3)};
        indices.insert(indices.end(), quad, quad + 6);
    }
    // The element buffer binding is stored in the bound vertex array, so every Draw that binds
    // vertexArray_ gets these indices.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                  GL_STATIC_DRAW);
    gl.BindVertexArray(0);
}

void QuadBatch::Destroy()
{
    // A zero array means Create never ran or Destroy already has, so a second Destroy does nothing
    // on the GPU.
    if (vertexArray_ != 0) {
        gl.DeleteVertexArrays(1, &vertexArray_);
        gl.DeleteBuffers(1, &vertexBuffer_);
        gl.DeleteBuffers(1, &indexBuffer_);
        vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    }
    vertices_.clear();
}

void QuadBatch::DescribeVertices()
{
    // Offsets come from BatchVertex itself, so reordering its fields needs no change here. The
    // colour is four normalized bytes and reaches the shader as 0..1.
    const GLsizei stride = sizeof(BatchVertex);
    gl.EnableVertexAttribArray(ShaderProgram::kPosition);
    gl.VertexAttribPointer(ShaderProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    gl.EnableVertexAttribArray(ShaderProgram::kColour);
    gl.VertexAttribPointer(ShaderProgram::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(BatchVertex, colour)));
    gl.EnableVertexAttribArray(ShaderProgram::kTexCoord);
    gl.VertexAttribPointer(ShaderProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    gl.EnableVertexAttribArray(ShaderProgram::kNormal);
    gl.VertexAttribPointer(ShaderProgram::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(BatchVertex, nx)));
}

void QuadBatch::Add(const BatchVertex corners[4]) { vertices_.insert(vertices_.end(), corners, corners + 4); }

void QuadBatch::Draw()
{
    if (vertices_.empty()) {
        return;
    }
    gl.BindVertexArray(vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store each time, so the driver need not wait for the last draw.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(BatchVertex)), vertices_.data(),
                  GL_STREAM_DRAW);
    // Six indices per quad: 10 quads draw 60 indices from the start of the index buffer.
    gl.DrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    gl.BindVertexArray(0);
    // Emptied so that the next state or frame starts a new batch.
    vertices_.clear();
}

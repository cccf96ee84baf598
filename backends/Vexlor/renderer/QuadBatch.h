// The stream of quads waiting to be drawn with one draw state. Every 2D and
// 3D primitive of the renderer is made of quads (corners top left, top right,
// bottom left, bottom right); they collect here until the draw state changes,
// the buffer is full or the frame ends, and then go to the GPU in one call.
#pragma once

#include "BatchVertex.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class QuadBatch {
public:
    static constexpr int kMaxQuads = 4096;

    // Needs a current context.
    void Create();
    void Destroy();

    // Sets up a vertex array over the bound GL_ARRAY_BUFFER in BatchVertex layout.
    static void DescribeVertices();

    bool Empty() const { return vertices_.empty(); }
    bool Full() const { return vertices_.size() >= size_t(kMaxQuads) * 4; }
    // The four corners in the order above.
    void Add(const BatchVertex corners[4]);
    // Draws what was added (the caller has set the draw state) and empties
    // the batch.
    void Draw();

private:
    std::vector<BatchVertex> vertices_;
    uint32_t vertexArray_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
};

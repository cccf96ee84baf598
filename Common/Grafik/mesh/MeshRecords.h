// The vertex and face records of a triangle mesh. The renderer back-end reads
// them in place through the pointers Mesh::IMesh hands out, so their layout is
// part of the contract with it and is fixed by the asserts below.
#pragma once

#include "Common/Grafik/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct MeshVertex {
    Vector3 position;
    // Kept as given; 0 when the mesh makes the vertex.
    uint32_t extra = 0;
};

struct MeshFace {
    Vector3 normals[3];
    uint32_t indices[3] = {0, 1, 2};
    // The first colour triple; nothing sets it.
    int32_t reserved[3] = {-1, -1, -1};
    // Corner colours, 0xAARRGGBB.
    uint32_t colors[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t reservedValue = 0;
    float u[3] = {0.0f, 1.0f, 1.0f};
    float v[3] = {0.0f, 0.0f, 1.0f};

    MeshFace() = default;
    MeshFace(uint32_t a, uint32_t b, uint32_t c) : indices{a, b, c} {}

    // Stores the unit normal of the triangle, (p1 - p0) x (p2 - p0), in all
    // three corners, negated when asked to flip. A face naming a vertex past
    // the end is logged and left as it is.
    void CalculateNormal(const MeshVertex* vertices, uint32_t vertexCount, bool flip);
};

static_assert(std::is_standard_layout_v<MeshVertex> && std::is_trivially_copyable_v<MeshVertex>);
static_assert(sizeof(Vector3) == 12 && alignof(Vector3) == 4);
static_assert(sizeof(MeshVertex) == 16);
static_assert(offsetof(MeshVertex, position) == 0 && offsetof(MeshVertex, extra) == 12);

static_assert(std::is_standard_layout_v<MeshFace> && std::is_trivially_copyable_v<MeshFace>);
static_assert(sizeof(MeshFace) == 100 && alignof(MeshFace) == 4);
static_assert(offsetof(MeshFace, normals) == 0);
static_assert(offsetof(MeshFace, indices) == 36);
static_assert(offsetof(MeshFace, reserved) == 48);
static_assert(offsetof(MeshFace, colors) == 60);
static_assert(offsetof(MeshFace, reservedValue) == 72);
static_assert(offsetof(MeshFace, u) == 76);
static_assert(offsetof(MeshFace, v) == 88);

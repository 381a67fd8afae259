#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>
#include "platform/backend/gl/GlApi.h"

/// Draws many copies of one shape as a single plain draw: every vertex of every copy is a record
/// of the shape's vertex followed by its copy's values, so the shader reads what it reads from an
/// instanced draw and draws the same picture. For SwiftShader, which runs each instance of an
/// instanced draw as a draw of its own: a crowd's hundreds of instances then cost more than all
/// its pixels. Needs a GL context current.
class UnrolledDraw {
public:
    /// Points the shader's inputs at `buffer`, records of `stride` bytes: the vertex's values at
    /// their offsets from 0, the copy's at theirs from `copyBase`, none with a divisor.
    using Inputs = std::function<void(GLuint buffer, GLsizei stride, size_t copyBase)>;

    UnrolledDraw() = default;
    ~UnrolledDraw();
    UnrolledDraw(const UnrolledDraw&) = delete;
    UnrolledDraw& operator=(const UnrolledDraw&) = delete;

    /// Sets up the drawing of shapes whose vertices take `vertexBytes` and copies `copyBytes`.
    void Init(size_t vertexBytes, size_t copyBytes, const Inputs& inputs);
    /// Draws each of `copies` (records of the copy size) over the shape's `vertices` (records of
    /// the vertex size), as the triangles of `indices`, or of the vertices in order when there are
    /// none. O(copies x vertices).
    void Draw(std::span<const std::byte> vertices, std::span<const uint16_t> indices,
              std::span<const std::byte> copies);

private:
    size_t vertexBytes_ = 0, copyBytes_ = 0;
    GLuint vao_ = 0, records_ = 0, indices_ = 0;
    // Kept between frames, so a warm frame allocates nothing.
    std::vector<std::byte> recordData_;
    std::vector<uint32_t> indexData_;
};

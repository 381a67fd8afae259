/*
 * Repeats a shape's vertices once per copy on the CPU, with the copy's values appended to each,
 * and draws the result in one call. Init fixes the record layout and must run before Draw, which
 * divides by the sizes stored there.
 */
#include "platform/backend/gl/UnrolledDraw.h"

#include <algorithm>

UnrolledDraw::~UnrolledDraw() {
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[] = {records_, indices_};
    glDeleteBuffers(2, buffers);
}

void UnrolledDraw::Init(size_t vertexBytes, size_t copyBytes, const Inputs& inputs) {
    vertexBytes_ = vertexBytes;
    copyBytes_ = copyBytes;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &records_);
    glGenBuffers(1, &indices_);
    // The vertex array bound above stores this binding; Draw relies on it when it fills the index
    // data.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    inputs(records_, static_cast<GLsizei>(vertexBytes + copyBytes), vertexBytes);
    glBindVertexArray(0);
}

void UnrolledDraw::Draw(std::span<const std::byte> vertices, std::span<const uint16_t> indices,
                        std::span<const std::byte> copies) {
    const size_t vertexCount = vertices.size() / vertexBytes_;
    const size_t copyCount = copies.size() / copyBytes_;
    if (vertexCount == 0 || copyCount == 0) return;
    const size_t stride = vertexBytes_ + copyBytes_;
    // For example, 3 copies of 4 vertices at 20 + 12 bytes take 3 x 4 x 32 = 384 bytes.
    recordData_.resize(copyCount * vertexCount * stride);
    std::byte* out = recordData_.data();
    for (size_t copy = 0; copy < copyCount; ++copy) {
        const std::byte* values = copies.data() + copy * copyBytes_;
        for (size_t vertex = 0; vertex < vertexCount; ++vertex) {
            out = std::copy_n(vertices.data() + vertex * vertexBytes_, vertexBytes_, out);
            out = std::copy_n(values, copyBytes_, out);
        }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, records_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(recordData_.size()), recordData_.data(), GL_STREAM_DRAW);
    if (indices.empty()) {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(copyCount * vertexCount));
        return;
    }
    indexData_.resize(copyCount * indices.size());
    uint32_t* index = indexData_.data();
    for (size_t copy = 0; copy < copyCount; ++copy) {
        // Shifts the indices to the copy's own vertices: with 4 vertices, index 1 of copy 2
        // becomes 9. The sum can pass 65535, hence 32 bits.
        const auto base = static_cast<uint32_t>(copy * vertexCount);
        index = std::transform(indices.begin(), indices.end(), index, [base](uint16_t i) { return base + i; });
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexData_.size() * sizeof(uint32_t)),
                 indexData_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexData_.size()), GL_UNSIGNED_INT, nullptr);
}

/*
 * Uploads a MeshData into GL buffers in the constructor, records the vertex layout in a vertex
 * array, and later draws it with one indexed call. Construction, Draw and destruction all need the
 * GL context to be current.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>

namespace engine {

GpuMesh::GpuMesh(const GlApi& gl, const MeshData& data) : m_gl(gl), m_count(GLsizei(data.indices.size())) {
    gl.GenVertexArrays(1, &m_vao);
    gl.BindVertexArray(m_vao);
    gl.GenBuffers(1, &m_vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                  GL_STATIC_DRAW);
    gl.GenBuffers(1, &m_ibo);
    // The vertex array remembers this binding, so it must be bound here; Draw then gets its
    // indices by binding the vertex array alone.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                  data.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(MeshVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    gl.BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    m_gl.DeleteBuffers(1, &m_ibo);
    m_gl.DeleteBuffers(1, &m_vbo);
    m_gl.DeleteVertexArrays(1, &m_vao);
}

void GpuMesh::Draw() const {
    // Meshes have no colour per vertex: the shader's aColor reads the constant white.
    m_gl.VertexAttrib4f(3, 1, 1, 1, 1);
    // Stays bound after the draw, so later code must bind its own vertex array before changing
    // attributes or the index buffer.
    m_gl.BindVertexArray(m_vao);
    m_gl.DrawElements(GL_TRIANGLES, m_count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine

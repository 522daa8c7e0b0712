/*
 * Turns gathered triangles into draw calls. Begin and Use set the transform, texture and mode that
 * the next vertices are drawn with, flushing first where older vertices still depend on the
 * previous values. Flush uploads the lot, draws it and empties the list, so the owner has to call
 * it after the last triangle or those vertices stay undrawn until something else flushes.
 */
#include "engine/render/VertexBatch.h"

#include <cstddef>

namespace engine {

VertexBatch::VertexBatch(const GlApi& gl, ShaderProgram& program, GLuint white)
    : m_gl(gl), m_program(program), m_white(white) {
    gl.GenVertexArrays(1, &m_vao);
    gl.BindVertexArray(m_vao);
    gl.GenBuffers(1, &m_vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const auto stride = GLsizei(sizeof(BatchVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    gl.BindVertexArray(0);
}

VertexBatch::~VertexBatch() {
    m_gl.DeleteBuffers(1, &m_vbo);
    m_gl.DeleteVertexArrays(1, &m_vao);
}

void VertexBatch::Begin(const glm::mat4& viewProjection) {
    // Has to run before the assignment: the waiting vertices belong to the old transform.
    Flush();
    m_viewProjection = viewProjection;
}

void VertexBatch::Use(GLuint texture, int mode) {
    if (texture == m_texture && mode == m_mode) return;
    Flush();
    m_texture = texture;
    m_mode = mode;
}

void VertexBatch::Flush() {
    if (m_vertices.empty()) return;
    m_program.Use();
    m_program.Set("uMvp", m_viewProjection);
    m_program.Set("uColor", glm::vec4(1.0f));
    m_program.Set("uTex", 0);
    m_program.Set("uMode", m_mode);
    // 0 only when the batch uses the white texture.
    m_program.Set("uTextured", int(m_texture != m_white));
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, m_texture);
    m_gl.BindVertexArray(m_vao);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // A fresh store each time: the driver need not wait for the previous draw to finish with it.
    m_gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(BatchVertex)), m_vertices.data(),
                    GL_STREAM_DRAW);
    m_gl.DrawArrays(GL_TRIANGLES, 0, GLsizei(m_vertices.size()));
    // Clearing keeps the capacity, so later batches of similar size need no new allocation.
    m_vertices.clear();
}

}  // namespace engine

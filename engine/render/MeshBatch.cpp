/*
 * Gathers meshes, already moved into world space, in two CPU vectors and draws them as one indexed
 * triangle list. Add calls Flush itself when the texture or mode differs from the gathered ones,
 * and Begin flushes before it changes the view, since one view matrix serves a whole draw. Nothing
 * draws the last run by itself: it waits for a Flush or the next Begin, and the destructor drops
 * it.
 */
#include "engine/render/MeshBatch.h"

#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

MeshBatch::MeshBatch(const GlApi& gl, ShaderProgram& program, GLuint white)
    : m_gl(gl), m_program(program), m_white(white) {
    gl.GenVertexArrays(1, &m_vao);
    gl.BindVertexArray(m_vao);
    gl.GenBuffers(1, &m_vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    gl.GenBuffers(1, &m_ibo);
    // The vertex array records this binding, so Flush need not repeat it; the GL_ARRAY_BUFFER
    // binding is not part of that state, so Flush binds it again.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const auto stride = GLsizei(sizeof(Vertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
    gl.BindVertexArray(0);
}

MeshBatch::~MeshBatch() {
    m_gl.DeleteBuffers(1, &m_ibo);
    m_gl.DeleteBuffers(1, &m_vbo);
    m_gl.DeleteVertexArrays(1, &m_vao);
}

void MeshBatch::Begin(const glm::mat4& viewProjection) {
    Flush();
    m_viewProjection = viewProjection;
}

void MeshBatch::Add(const MeshData& mesh, const glm::mat4& model, const glm::vec4& color, GLuint texture, int mode) {
    if (texture != m_texture || mode != m_mode) {
        Flush();
        m_texture = texture;
        m_mode = mode;
    }
    // The inverse transpose keeps normals perpendicular under an uneven scale: a scale of (2, 1,
    // 1) halves a normal's x.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    // Mesh indices count from 0, so they are shifted past the vertices already gathered: after one
    // box of 24 vertices, the next mesh starts at 24.
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    for (const MeshVertex& v : mesh.vertices)
        m_vertices.push_back({glm::vec3(model * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal, v.uv, color});
    // Triangles wind clockwise seen from the front; a mirroring scale turns that round, and the
    // batch is drawn with one winding, so such a mesh's triangles are turned back.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    // A mirrored (0, 1, 2) is stored as (0, 2, 1). The bound leaves out an incomplete last triple.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        m_indices.push_back(base + mesh.indices[i]);
        m_indices.push_back(base + mesh.indices[mirrored ? i + 2 : i + 1]);
        m_indices.push_back(base + mesh.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshBatch::Flush() {
    if (m_indices.empty()) {
        m_vertices.clear();
        return;
    }
    m_program.Use();
    m_program.Set("uMvp", m_viewProjection);
    // The vertices already carry the model's transform and tint, so these two uniforms are
    // neutral.
    m_program.Set("uNormalMatrix", glm::mat3(1.0f));
    m_program.Set("uColor", glm::vec4(1.0f));
    m_program.Set("uMode", m_mode);
    m_program.Set("uTextured", int(m_texture != m_white));
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, m_texture);
    m_gl.FrontFace(GL_CW);
    m_gl.BindVertexArray(m_vao);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Fresh stores each time: the driver need not wait for the previous draw to finish with them.
    m_gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), m_vertices.data(), GL_STREAM_DRAW);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_indices.size() * sizeof(std::uint32_t)), m_indices.data(),
                    GL_STREAM_DRAW);
    m_gl.DrawElements(GL_TRIANGLES, GLsizei(m_indices.size()), GL_UNSIGNED_INT, nullptr);
    m_gl.BindVertexArray(0);
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace engine

#pragma once
// Internal to engine/render: coloured, textured triangles gathered on the CPU and drawn in one call
// each time the texture or the shading mode changes (the interface, particles, lines). Modes are
// the renderer's shader modes (uMode): 1 textured, 4 soft round dots.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

struct BatchVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};


class VertexBatch {
public:
    // white: the plain texture, which the shader need not read.
    VertexBatch(const GlApi& gl, ShaderProgram& program, GLuint white);
    ~VertexBatch();
    VertexBatch(const VertexBatch&) = delete;
    VertexBatch& operator=(const VertexBatch&) = delete;

    // Starts a run of draws with this transform; flushes what was gathered before.
    void Begin(const glm::mat4& viewProjection);
    // Switches texture and mode (flushing when they change).
    void Use(GLuint texture, int mode);
    void Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
        m_vertices.insert(m_vertices.end(), {a, b, c});
    }
    // a, b, c, d around the quad.
    void Quad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d) {
        m_vertices.insert(m_vertices.end(), {a, b, c, a, c, d});
    }
    void Flush();

private:
    const GlApi& m_gl;
    ShaderProgram& m_program;
    GLuint m_white = 0;
    GLuint m_vao = 0, m_vbo = 0;
    glm::mat4 m_viewProjection{1.0f};
    GLuint m_texture = 0;
    int m_mode = 1;
    std::vector<BatchVertex> m_vertices;
};

}  // namespace engine

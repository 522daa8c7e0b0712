#pragma once
// Internal to engine/render: primitive meshes placed in the world on the CPU and drawn together, in
// the order they were added, in one call each time the texture or the shading mode changes. A scene
// holds many small things of a few kinds (pickups, missiles), and a software renderer pays more for
// each draw than for the vertices it carries.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class MeshBatch {
public:
    // white: the plain texture, which the shader need not read.
    MeshBatch(const GlApi& gl, ShaderProgram& program, GLuint white);
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    // Starts a run of draws through this view; flushes what was gathered before.
    void Begin(const glm::mat4& viewProjection);
    // The mesh through model, tinted by color (flushing first when texture or mode change).
    void Add(const MeshData& mesh, const glm::mat4& model, const glm::vec4& color, GLuint texture, int mode);
    void Flush();

private:
    struct Vertex {
        glm::vec3 position;  // world space
        glm::vec3 normal;    // world space, not normalised (the shader does)
        glm::vec2 uv;
        glm::vec4 color;
    };

    const GlApi& m_gl;
    ShaderProgram& m_program;
    GLuint m_white = 0;
    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0;
    glm::mat4 m_viewProjection{1.0f};
    GLuint m_texture = 0;
    int m_mode = 0;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace engine

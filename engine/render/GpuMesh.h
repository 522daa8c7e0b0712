#pragma once
// Internal to engine/render: a mesh uploaded once (vertex array, vertex and index buffers).
#include "engine/render/GlApi.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {

class GpuMesh {
public:
    GpuMesh(const GlApi& gl, const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;

private:
    const GlApi& m_gl;
    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0;
    GLsizei m_count = 0;
};

}  // namespace engine

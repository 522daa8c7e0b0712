#pragma once
// Internal to engine/render: one linked GLSL program and its uniforms by name.
#include <map>
#include <string>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Result.h"
#include "engine/render/GlApi.h"

namespace engine {

class ProgramCache;

class ShaderProgram {
public:
    // Compiles and links; the error names the stage and carries the driver's log. With a cache, a
    // binary kept there by an earlier run stands in for the compile, and a compiled one is kept.
    static Result<ShaderProgram> Build(const GlApi& gl, const char* name, const char* vertex, const char* fragment,
                                       const ProgramCache* cache = nullptr);
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&&) = delete;
    ShaderProgram(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use() const { m_gl->UseProgram(m_program); }
    bool fromCache() const { return m_fromCache; }
    // Uniform setters; the program must be in use. Unknown names are ignored (the driver may drop
    // uniforms a shader doesn't read).
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    ShaderProgram(const GlApi& gl, GLuint program, bool fromCache)
        : m_gl(&gl), m_program(program), m_fromCache(fromCache) {}
    GLint Location(const char* name);

    const GlApi* m_gl;
    GLuint m_program = 0;
    bool m_fromCache = false;
    std::map<std::string, GLint, std::less<>> m_locations;
};

}  // namespace engine

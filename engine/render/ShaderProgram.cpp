/*
 * Builds a linked GLSL program from a stored binary or from source, then sets its uniforms by
 * name. Build tries the cache first and falls through to compiling both stages when nothing usable
 * loads; each failing path deletes the GL objects it made before returning the error. The
 * resulting object owns the program id, and its destructor deletes it. Every Set overload resolves
 * its name through Location, which asks the driver once per name and keeps the answer for the
 * object's life.
 */
#include "engine/render/ShaderProgram.h"

#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ProgramCache.h"

namespace engine {
namespace {

std::string ShaderLog(const GlApi& gl, GLuint shader) {
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero. With no log it is 0, and the one-byte
    // minimum still gives an empty, terminated string to return.
    std::vector<char> log(std::size_t(std::max(length, 1)), '\0');
    gl.GetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

Result<GLuint> Compile(const GlApi& gl, const char* name, GLenum stage, const char* source) {
    const GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = ShaderLog(gl, shader);
        // The log belongs to the shader, so it is copied out before the delete.
        gl.DeleteShader(shader);
        return Fail(std::string("the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                    " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

Result<ShaderProgram> ShaderProgram::Build(const GlApi& gl, const char* name, const char* vertex, const char* fragment,
                                           const ProgramCache* cache) {
    // The GLSL compiler's first run is most of a software driver's start-up cost for a program.
    const bool kept = cache && cache->Usable(gl);
    const std::uint64_t key = kept ? ProgramCache::Key(gl, vertex, fragment) : 0;
    if (kept) {
        const GLuint program = gl.CreateProgram();
        if (cache->Load(gl, program, name, key)) return ShaderProgram(gl, program, true);
        gl.DeleteProgram(program);
    }
    auto vs = Compile(gl, name, GL_VERTEX_SHADER, vertex);
    if (!vs) return Fail(vs.error());
    auto fs = Compile(gl, name, GL_FRAGMENT_SHADER, fragment);
    if (!fs) {
        gl.DeleteShader(vs.value());
        return Fail(fs.error());
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs.value());
    gl.AttachShader(program, fs.value());
    // The hint only affects a later link, so it has to come before LinkProgram.
    if (kept) gl.ProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    gl.LinkProgram(program);
    // Attached shaders are only flagged here; GL frees them once the program goes, so neither
    // outcome below has to release them.
    gl.DeleteShader(vs.value());
    gl.DeleteShader(fs.value());
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(std::max(length, 1)), '\0');
        gl.GetProgramInfoLog(program, length, nullptr, log.data());
        gl.DeleteProgram(program);
        return Fail(std::string("the ") + name + " shader does not link: " + log.data());
    }
    if (kept) cache->Save(gl, program, name, key);
    return ShaderProgram(gl, program, false);
}

// Zeroing the source's id leaves one owner, as the destructor skips 0.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : m_gl(other.m_gl),
      m_program(std::exchange(other.m_program, 0)),
      m_fromCache(other.m_fromCache),
      m_locations(std::move(other.m_locations)) {}

ShaderProgram::~ShaderProgram() {
    if (m_program) m_gl->DeleteProgram(m_program);
}

GLint ShaderProgram::Location(const char* name) {
    if (const auto it = m_locations.find(name); it != m_locations.end()) return it->second;
    // A name the driver doesn't know gives -1, which is kept as well; glUniform calls silently
    // ignore that location.
    const GLint location = m_gl->GetUniformLocation(m_program, name);
    m_locations.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, int value) { m_gl->Uniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { m_gl->Uniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, const glm::vec3& v) { m_gl->Uniform3f(Location(name), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* name, const glm::vec4& v) { m_gl->Uniform4f(Location(name), v.x, v.y, v.z, v.w); }
void ShaderProgram::Set(const char* name, const glm::mat3& m) {
    m_gl->UniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* name, const glm::mat4& m) {
    m_gl->UniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine

/*
 * Lists the GL entry points once, as two macro tables of pointer type and bare name, and expands
 * those tables wherever something is needed per function: here into the members of GlApi, in
 * GlApi.cpp into the lookups that fill them. Load has to succeed before a call goes through a
 * required member, and an optional member has to be tested for null as well. GpuMesh and MeshBatch
 * keep a reference to the filled table instead of a copy, so it must outlive them.
 */
#pragma once
// Internal to engine/render: the OpenGL 3.3 core functions the renderer calls, loaded once from the
// window's context. Only this module's .cpp files include it; nothing outside sees GL.
#include <GL/glcorearb.h>

namespace engine {

// The names stand without their gl prefix, which Load puts back: X(PFNGLCLEARPROC, Clear) gives a
// member Clear and a lookup of "glClear". A misspelt name therefore still compiles and can show
// only at run time. Everything in this table is required, so one entry that a context lacks makes
// Load fail there; a function outside 3.3 core belongs in the optional table. The order is the
// order of lookup, which decides the name reported when several are missing. Every line but the
// last needs its backslash, or the table ends early.
#define QM_GL_FUNCTIONS(X)                                                  \
    X(PFNGLGETERRORPROC, GetError)                                          \
    X(PFNGLGETSTRINGPROC, GetString)                                        \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                    \
    X(PFNGLENABLEPROC, Enable)                                              \
    X(PFNGLDISABLEPROC, Disable)                                            \
    X(PFNGLVIEWPORTPROC, Viewport)                                          \
    X(PFNGLSCISSORPROC, Scissor)                                            \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                      \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                                      \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                  \
    X(PFNGLCLEARPROC, Clear)                                                \
    X(PFNGLCOLORMASKPROC, ColorMask)                                        \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                        \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                        \
    X(PFNGLDEPTHRANGEPROC, DepthRange)                                      \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                    \
    X(PFNGLSTENCILOPPROC, StencilOp)                                        \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                    \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                        \
    X(PFNGLCULLFACEPROC, CullFace)                                          \
    X(PFNGLFRONTFACEPROC, FrontFace)                                        \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                    \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                      \
    X(PFNGLFINISHPROC, Finish)                                              \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                            \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                            \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                      \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                      \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                      \
    X(PFNGLBUFFERDATAPROC, BufferData)                                      \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)            \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                              \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                      \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                  \
    X(PFNGLCREATESHADERPROC, CreateShader)                                  \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                  \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                    \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                          \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                  \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                  \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                      \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                    \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                  \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                        \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                      \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                      \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                        \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                        \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                        \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                        \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                          \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                          \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                    \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                    \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                      \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                              \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                              \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                            \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                            \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                  \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)            \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)              \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                      \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                          \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                          \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                    \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)

// Not in every 3.3 context: null where the driver lacks them.
#define QM_GL_OPTIONAL_FUNCTIONS(X)                                         \
    X(PFNGLPROGRAMPARAMETERIPROC, ProgramParameteri)                        \
    X(PFNGLGETPROGRAMBINARYPROC, GetProgramBinary)                          \
    X(PFNGLPROGRAMBINARYPROC, ProgramBinary)

// Holds one pointer per table entry, so that a call reads gl.Clear(...) like an ordinary method.
// Load writes straight into the members and stops at the first required function it can't find:
// the entries before that one are then set, those after it keep what they held, and the optional
// ones have not been looked up at all. A table whose Load returned a name is thus only partly
// filled and not fit for drawing. The pointers are the ones getProc gave for its context; GL does
// not promise that they serve another one.
struct GlApi {
// Turns one table entry into one member, so X(PFNGLENABLEPROC, Enable) becomes PFNGLENABLEPROC
// Enable = nullptr. The semicolon belongs to the macro because the tables put nothing between
// their entries. The null initialiser makes a function that was never looked up read as absent,
// instead of holding a stray address.
#define QM_GL_MEMBER(type, name) type name = nullptr;
    // Both tables go through the same macro, so nothing in a member's type tells a required
    // function from an optional one. Code that calls an optional one has to find out first whether
    // it is there, as ProgramCache::Usable does for all three. A function moved from one table to
    // the other keeps its member and its callers compile unchanged, but they then need that test.
    QM_GL_FUNCTIONS(QM_GL_MEMBER)
    QM_GL_OPTIONAL_FUNCTIONS(QM_GL_MEMBER)
#undef QM_GL_MEMBER

    // Fills every pointer through getProc ("glClear" and so on). Returns the first name that
    // could not be found, or nullptr when all were; the optional ones may stay null.
    const char* Load(void* (*getProc)(const char* name));
};

}  // namespace engine

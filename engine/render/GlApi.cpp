/*
 * Resolves the tables' entry points by name: the first required one not found ends the loading and
 * its name is returned, while an optional one is simply left null.
 */
#include "engine/render/GlApi.h"

namespace engine {

const char* GlApi::Load(void* (*getProc)(const char* name)) {
#define QM_GL_LOAD(type, name)                                    \
    name = reinterpret_cast<type>(getProc("gl" #name));            \
    if (!name) return "gl" #name;
    QM_GL_FUNCTIONS(QM_GL_LOAD)
#undef QM_GL_LOAD
#define QM_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(getProc("gl" #name));
    QM_GL_OPTIONAL_FUNCTIONS(QM_GL_LOAD_OPTIONAL)
#undef QM_GL_LOAD_OPTIONAL
    return nullptr;
}

}  // namespace engine

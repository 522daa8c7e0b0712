#pragma once
// PrefabDef: a prefab or scene file as the loader read and checked it, once: its objects in the
// order they are created (a parent before its children), nested prefabs expanded with their
// overrides, each object's components with their decoded field values, references as indexes
// into the objects. Building from it reads no file; it is never changed after loading.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/FieldValues.h"

namespace engine {

class Component;

struct ComponentDef {
    std::string type;                                    // the class name
    std::function<std::unique_ptr<Component>()> create;  // the registered factory of that class
    std::optional<bool> enabled;                         // unset: the class's own default
    FieldValues fields;                                  // only the fields the file sets
};

struct ObjectDef {
    std::string name;
    int parent = -1;  // index of the parent in PrefabDef::objects, always a lower one; -1: a root
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;  // local; unset ones keep the object's defaults
    std::optional<glm::vec3> rotation;  // local Euler degrees
    std::optional<glm::vec3> scale;
    std::vector<ComponentDef> components;
};

struct PrefabDef {
    std::string file;                // the file it was read from, for error lines
    std::vector<ObjectDef> objects;  // a prefab's root is objects[0]; a scene's roots have no parent
};

}  // namespace engine

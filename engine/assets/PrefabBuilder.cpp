/*
 * Turns a definition into staged objects in two passes: BuildObjects creates the objects and their
 * components, then BuildPrefab writes the recorded field values into them. Both go by position:
 * object i of the definition is element i of the result, which is how parent numbers and
 * references find their objects. When a field can't be applied, the staged objects are destroyed
 * as the error is returned.
 */
#include "engine/assets/PrefabBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

StagedObjects BuildObjects(World& world, const PrefabDef& def) {
    StagedObjects staged;
    staged.reserve(def.objects.size());
    for (const ObjectDef& o : def.objects) {
        auto object = world.NewStagedObject(o.name);
        Transform& t = object->transform();
        // A parent has a lower index, so it is already in staged: for object 3 with parent 1,
        // staged holds 0 to 2. An index outside that range leaves the parent unset.
        if (o.parent >= 0 && static_cast<std::size_t>(o.parent) < staged.size())
            t.SetParent(&staged[static_cast<std::size_t>(o.parent)]->transform(), false);
        if (o.tag) object->SetTag(*o.tag);
        if (o.layer) object->SetLayer(*o.layer);
        if (o.active) object->SetActive(*o.active);
        if (o.position) t.SetLocalPosition(*o.position);
        if (o.rotation) t.SetLocalEulerAngles(*o.rotation);
        if (o.scale) t.SetLocalScale(*o.scale);
        for (const ComponentDef& c : o.components) {
            auto component = c.create();
            if (c.enabled) component->SetEnabled(*c.enabled);
            object->AddComponent(std::move(component));  // staged: no callbacks yet
        }
        staged.push_back(std::move(object));
    }
    return staged;
}

Result<StagedObjects> BuildPrefab(World& world, const PrefabDef& def) {
    StagedObjects staged = BuildObjects(world, def);
    // Plain pointers, so that references can be looked up by index; staged still owns the objects.
    std::vector<Object*> objects;
    objects.reserve(staged.size());
    for (const auto& o : staged) objects.push_back(o.get());
    // Every object and component exists before any field is written, so references may point
    // forwards; fields go in the order the components were created.
    for (std::size_t i = 0; i < def.objects.size(); ++i) {
        const auto& components = def.objects[i].components;
        const auto& built = objects[i]->components();
        for (std::size_t c = 0; c < components.size() && c < built.size(); ++c) {
            if (components[c].fields.empty()) continue;
            if (auto r = ApplyFieldValues(*built[c], components[c].fields, objects); !r)
                return Fail(def.file + ": object \"" + def.objects[i].name + "\", " + components[c].type + "." +
                            r.error());
        }
    }
    return staged;
}

}  // namespace engine

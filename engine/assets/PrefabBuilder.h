#pragma once
// PrefabBuilder: objects built from a PrefabDef outside the world, so that no callback runs until
// the world adopts them. It reads no file: everything comes from the definition.
#include <memory>
#include <vector>

#include "engine/assets/PrefabDef.h"
#include "engine/base/Result.h"

namespace engine {

class Object;
class World;

// Objects in the definition's order: a prefab's root first.
using StagedObjects = std::vector<std::unique_ptr<Object>>;

// The objects with their components, whose fields keep the classes' defaults.
StagedObjects BuildObjects(World& world, const PrefabDef& def);

// The objects with their components and the file's field values. Fails, naming the file, the
// object and the component, only when the definition doesn't fit the classes it names.
Result<StagedObjects> BuildPrefab(World& world, const PrefabDef& def);

}  // namespace engine

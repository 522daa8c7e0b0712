#pragma once
// PrefabLoader: reads a prefab or scene file into its definition and checks all of it once:
// object keys, layers, component classes, every field against its class, references, and asset
// paths (each must name an existing file inside the content directory, but an animator
// controller, which its Animator reads and reports when it starts), and that every number is
// finite and within its field's range. Nested prefabs are read with their overrides into the one
// definition. A file nested too deep or building too many objects is refused before it can
// exhaust the stack or memory. The first fault refuses the whole file, naming the file, the JSON
// path and what was wrong. The only place that sees a prefab's JSON.
#include <memory>
#include <string_view>

#include "engine/assets/PrefabDef.h"
#include "engine/core/Fields.h"
#include "engine/base/Result.h"

namespace engine {

class Assets;
class World;

// kind is AssetKind::Prefab or AssetKind::Scene; components are the classes world registers.
Result<std::shared_ptr<const PrefabDef>> ReadPrefabDef(World& world, const Assets& assets, std::string_view path,
                                                       AssetKind kind);

}  // namespace engine

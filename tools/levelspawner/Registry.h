#pragma once
// The weapon registry asset as the tool reads it: the catalogue `gameWeapons` of its
// WeaponManager component, each record checked for what the operations need.
#include <optional>
#include <string>

#include "tools/levelspawner/ContentFiles.h"

namespace levelspawner {

struct Registry {
    Json doc;                         // the whole asset, written back by the operations that change it
    std::string file;                 // for error texts

    Json& GameWeapons();  // inside doc; checked by ReadRegistry
};

// Reads the registry, or returns nothing with `error` naming the file and field. Every record
// must have a text `type` and `weaponTag` and a non-empty `weaponLevelPrefab` whose entries each
// have a text `weaponPrefab` and a number `damage`.
std::optional<Registry> ReadRegistry(const ContentFiles& files, std::string& error);

// The asset name of a path ("Weapons/Gun_0" gives "Gun_0").
std::string AssetName(const std::string& path);

}  // namespace levelspawner

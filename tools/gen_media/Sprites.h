#pragma once
// The game's sprites, drawn from shapes: hole-rim skins (plain and on black), boss portraits,
// weapon icons per type and variant, and a few plain UI sprites.
#include <vector>

#include "Sounds.h"

namespace gen_media {

std::vector<NamedFile> MakeSprites();

}  // namespace gen_media

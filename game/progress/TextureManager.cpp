/*
 * Serves sprites by index from three designer-set arrays. The public readers choose an array and
 * pass its name to At, which does the range check and uses the name only in its error line.
 */
#include "game/progress/TextureManager.h"

#include <string>

#include "engine/log/Log.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

void TextureManager::Awake() { RegisterOrDestroySelf(*this, instance); }

engine::SpriteRef TextureManager::Skin(int skinIndex) const { return At(skins, "skins", skinIndex); }

engine::SpriteRef TextureManager::SkinWithBlackBg(int skinIndex) const {
    return At(skinswithBlackbg, "skinswithBlackbg", skinIndex);
}

// Levels count from 1: level 1 reads bossSprites[0], and level 0 becomes index -1, which At
// refuses.
engine::SpriteRef TextureManager::BossSprite(int level) const { return At(bossSprites, "bossSprites", level - 1); }

engine::SpriteRef TextureManager::At(const std::vector<engine::SpriteRef>& sprites, std::string_view array,
                                     int index) const {
    // The sign is tested before the cast to an unsigned type. With 5 sprites, indexes 0 to 4 are
    // accepted.
    if (index >= 0 && static_cast<std::size_t>(index) < sprites.size()) return sprites[static_cast<std::size_t>(index)];
    engine::Log::Error(Describe() + ": no sprite at " + std::string(array) + "[" + std::to_string(index) + "] (it has " +
                       std::to_string(sprites.size()) + ")");
    return {};
}

void TextureManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "skins", skins);
    engine::Field(v, "skinswithBlackbg", skinswithBlackbg);
    engine::Field(v, "bossSprites", bossSprites);
}

}  // namespace game

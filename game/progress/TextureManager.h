#pragma once
// TextureManager: the sprite registry of the skin pictures and boss portraits, read through
// `instance`. One registered registry per scene (a second live copy destroys its own object); it
// does not survive scene loads, so the boss scene holds one with the same arrays.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class TextureManager : public engine::Component {
    QM_COMPONENT(TextureManager)
public:
    static inline engine::Ref<TextureManager> instance;

    // Designer-set.
    std::vector<engine::SpriteRef> skins;             // by skin index: the hole's own skin
    std::vector<engine::SpriteRef> skinswithBlackbg;  // by skin index: pictures on a black background
    std::vector<engine::SpriteRef> bossSprites;       // by current level - 1

    // Checked reads: an index outside its array gives an empty sprite and an error line.
    engine::SpriteRef Skin(int skinIndex) const;
    engine::SpriteRef SkinWithBlackBg(int skinIndex) const;
    engine::SpriteRef BossSprite(int level) const;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::SpriteRef At(const std::vector<engine::SpriteRef>& sprites, std::string_view array, int index) const;
};

}  // namespace game

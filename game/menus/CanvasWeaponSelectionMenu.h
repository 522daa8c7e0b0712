#pragma once
// CanvasWeaponSelectionMenu (the asset is "Menus/CanvasWeaponSelectionMenu"): a row per weapon of
// the catalogue with a button per variant. Rows of weapons absent from the current arena are
// dimmed and can't be pressed; an unlocked variant is selected, a locked one bought with gems. The
// selection is stored per weapon type; closing rebuilds the arena so the level spawns it at once.
// A reward button pays 2 gems per watched ad. The banner is hidden while the menu exists.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/menus/HoleSkinButtons.h"
#include "game/progress/WeaponType.h"

namespace game {

class CanvasWeaponSelectionMenu : public engine::Component {
    QM_COMPONENT(CanvasWeaponSelectionMenu)
public:
    struct BulletRow {
        game::weaponType weaponType = game::weaponType::Gun;
        std::vector<engine::Ref<engine::Object>> selectedBtn;  // by variant number

        void Fields(engine::FieldVisitor& v) {
            engine::Field(v, "weaponType", weaponType);
            engine::Field(v, "selectedBtn", selectedBtn);
        }
    };
    // Declared for the designers; no operation reads them.
    struct BulletsButton {
        engine::Ref<engine::Object> selectedBtn;
        bool isLocked = false;
    };
    enum class WeaponSelectionType { Basic = 0, Special = 1, Pro = 2 };

    static constexpr int kRewardGems = 2;

    // Designer-set.
    std::vector<HoleSkinButtons> weaponBtn;  // every variant button, flat
    engine::Ref<engine::Object> btnObj;
    std::vector<BulletRow> bulletRows;  // row i shows catalogue entry i

    int currentWeaponIndex = -1;  // the entry last announced by ShowClicekdBtnSkin

    void ShowClicekdBtnSkin(int index);  // spelled so on purpose: assets bind it by this name
    // The pressed button, by its path below the menu's root (the asset passes its own path).
    void OnItemClicked(std::string_view buttonPath);
    void OnItemClicked(engine::Object* button);
    void SetSelected(engine::Object* button);
    void BtnBaseReward();
    void OnCompleteReward();
    void CloseBtnClicked();
    void BtnClickedSound();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void PrepareRows();
    int EntryOf(const engine::Object* button) const;  // -1 when no entry holds it
};

}  // namespace game

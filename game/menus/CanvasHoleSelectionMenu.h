#pragma once
// CanvasHoleSelectionMenu (the asset is "Menus/CanvasHoleSelectionMenu"): the skin menu. 18 skins
// in three tabs of six (Basic 0-5, Special 6-11, Pro 12-17); a locked skin is bought with gems, and
// a Special or Pro skin the player can't pay is offered for rewarded ads instead, one ad at a time,
// with a stored counter per skin that lasts across visits. Each skin button carries an
// ItemPurchaser holding its price and counter.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/menus/HoleSkinButtons.h"

namespace game {

class ItemPurchaser;

class CanvasHoleSelectionMenu : public engine::Component {
    QM_COMPONENT(CanvasHoleSelectionMenu)
public:
    enum class SkinSelectionType { Basic = 0, Special = 1, Pro = 2 };

    // Designer-set.
    engine::Ref<engine::Object> basicMenu;
    engine::Ref<engine::Object> specialMenu;
    engine::Ref<engine::Object> proMenu;
    engine::Ref<engine::Object> selectedSkinimg;  // the large preview; carries an Image
    std::vector<HoleSkinButtons> holeSkins;       // by skin index

    SkinSelectionType skinSelectionType = SkinSelectionType::Basic;
    int currentSkinIndex = -1;  // the stored skin when the menu opened; -1: none
    engine::Ref<ItemPurchaser> itemPurchaserScript;  // of the last clicked skin
    int btnindex = -1;                               // the last clicked skin

    void OpenBasicMenu();
    void OpenSpecialMenu();
    void OpenProMenu();
    void ShowClicekdBtnSkin(int index);  // spelled so on purpose: assets bind it by this name
    void onCompleteSkinReward();
    void OnSkinFailed();
    void CloseBtnClicked();
    void UnlockAllSkin();
    void BtnClickedSound();
    void UpdateUI();

    void Awake() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void BringToFront(const engine::Ref<engine::Object>& panel, SkinSelectionType type);
    void ShowPreview(engine::SpriteRef sprite);
    void MarkUnlocked(int index);
    ItemPurchaser* PurchaserOf(int index) const;
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(holeSkins.size()); }
};

}  // namespace game

template <>
struct engine::EnumTraits<game::CanvasHoleSelectionMenu::SkinSelectionType> {
    static constexpr engine::EnumName names[] = {{"Basic", 0}, {"Special", 1}, {"Pro", 2}};
};

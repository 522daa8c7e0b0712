#pragma once
// ItemPurchaser: sits on a skin button or a weapon-variant button and holds the item's gem price,
// how it is offered (gems or rewarded ads) and the stored count of ads watched for it. Its keys are
// a prefix followed by the item's name; two purchasers with the same prefixes and name share them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/progress/GameConstants.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ItemPurchaser : public engine::Component {
    QM_COMPONENT(ItemPurchaser)
public:
    // Designer-set.
    engine::Ref<engine::Object> mainObject;  // hidden at creation when the item is unlocked
    GameConstants::PurchaseType Purchasetype = GameConstants::PurchaseType::Gems;
    std::string itemName;
    int totalAdsToWatch = 3;
    int itemPrice = 0;  // gems
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Text> _adText;
    engine::Ref<engine::Button> purchaseButton;
    std::string WatchVideoString = "WatchedVideos_";
    std::string UnlockItemString = "ItemUnlocked_";
    std::string _itemName;  // the name in the keys; follows itemName from start on

    void UpdateText();
    void PurchaseItem();
    int GetWatchedVideos() const;  // 0 when nothing is stored
    void SetWatchedVideos(int val);
    void UnlockItem();
    bool isItemUnlocked() const;
    // The watched count has reached the target (a count past it, from an older target, counts too).
    bool HasWatchedEnough() const { return GetWatchedVideos() >= totalAdsToWatch; }

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    std::string WatchedKey() const { return WatchVideoString + _itemName; }
    std::string UnlockedKey() const { return UnlockItemString + _itemName; }
};

}  // namespace game

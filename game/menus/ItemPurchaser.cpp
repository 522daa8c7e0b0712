#include "game/menus/ItemPurchaser.h"

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/NullSafe.h"

namespace game {

namespace {

void StoreAndSave(const std::string& key, int value) {
    engine::KeyValueStore& store = GameConstants::Store();
    store.SetInt(key, value);
    if (auto saved = store.Save(); !saved) engine::Log::Error("saving \"" + key + "\" failed: " + saved.error());
}

}  // namespace

void ItemPurchaser::Awake() {
    if (isItemUnlocked()) SetActive(mainObject, false);
}

void ItemPurchaser::Start() {
    if (engine::Button* button = purchaseButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self = engine::Ref<ItemPurchaser>(this)] {
            if (ItemPurchaser* p = self.Get()) p->PurchaseItem();
        });
    }
    _itemName = itemName;
    UpdateText();
}

void ItemPurchaser::UpdateText() {
    _itemName = itemName;
    switch (Purchasetype) {
    case GameConstants::PurchaseType::Gems:
        SetText(_valueText, std::to_string(itemPrice));
        break;
    case GameConstants::PurchaseType::RewardedAd:
        SetText(_adText, std::to_string(GetWatchedVideos()) + "/" + std::to_string(totalAdsToWatch));
        break;
    }
}

void ItemPurchaser::PurchaseItem() { Purchasetype = GameConstants::PurchaseType::RewardedAd; }

int ItemPurchaser::GetWatchedVideos() const { return GameConstants::Store().GetInt(WatchedKey(), 0); }

void ItemPurchaser::SetWatchedVideos(int val) { StoreAndSave(WatchedKey(), val); }

void ItemPurchaser::UnlockItem() { StoreAndSave(UnlockedKey(), 1); }

bool ItemPurchaser::isItemUnlocked() const { return GameConstants::Store().GetInt(UnlockedKey(), 0) == 1; }

void ItemPurchaser::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "mainObject", mainObject);
    engine::Field(v, "Purchasetype", Purchasetype);
    engine::Field(v, "itemName", itemName);
    engine::Field(v, "totalAdsToWatch", totalAdsToWatch, {1, 1000});
    engine::Field(v, "itemPrice", itemPrice, {0, 1000000});
    engine::Field(v, "_valueText", _valueText);
    engine::Field(v, "_adText", _adText);
    engine::Field(v, "purchaseButton", purchaseButton);
    engine::Field(v, "WatchVideoString", WatchVideoString);
    engine::Field(v, "_itemName", _itemName);
    engine::Field(v, "UnlockItemString", UnlockItemString);
}

void ItemPurchaser::Methods(engine::MethodVisitor& m) {
    m.Method("UpdateText", [this] { UpdateText(); });
    m.Method("PurchaseItem", [this] { PurchaseItem(); });
    m.Method("UnlockItem", [this] { UnlockItem(); });
}

}  // namespace game

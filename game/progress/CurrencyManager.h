#pragma once
// CurrencyManager: the coin and gem display of the hole scene. It shows the stored balances,
// abbreviated (1.23K, 1.5M, 2B), on two labels and is refreshed by every currency change. One
// registered display per scene: a second live copy destroys the whole top-level object it sits in.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class CurrencyManager : public engine::Component {
    QM_COMPONENT(CurrencyManager)
public:
    static inline engine::Ref<CurrencyManager> instance;

    // Designer-set.
    engine::Ref<engine::Text> gemsText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Object> sideButtonParent;
    // The balances shown last.
    int coinsAmount = 0;
    int gemsAmount = 0;

    void UpdateCurrencyText();
    // At least 1,000 the quotient by 1,000, 10^6 or 10^9 (worked in single precision) with at most
    // two decimals and "K", "M" or "B"; below that the plain number. Always a dot, whatever the locale.
    static std::string FormatNumber(int number);

    void ShowSideButtons();
    void HideSideButtons();
    void IncreaseTimeByReward();
    void IncreaseMagnetPowerByRewarded();
    void IncreaseSpeedByRewarded();

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game

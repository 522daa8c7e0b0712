#pragma once
// CurrencyManager: the coin and gem display. (Skeleton: completed with the display itself.)
#include "engine/core/Component.h"

namespace game {

class CurrencyManager : public engine::Component {
    QM_COMPONENT(CurrencyManager)
public:
    static inline engine::Ref<CurrencyManager> instance;
    void UpdateCurrencyText() {}
};

}  // namespace game

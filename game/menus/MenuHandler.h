#pragma once
// SpinWheel.MenuHandler: a small button script that opens the daily-rewards screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::SpinWheel {

class MenuHandler : public engine::Component {
    QM_COMPONENT(MenuHandler)
public:
    engine::Ref<engine::Object> dailyRewards;  // designer-set; nothing reads it
    static inline engine::Ref<MenuHandler> instance;  // set at creation; nothing reads it

    void OpenDailyReward_Listner();  // spelled so on purpose: assets bind it by name

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game::SpinWheel

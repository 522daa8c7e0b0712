#pragma once
// CanvasSettingsPopUp: the sound, music and vibration switches. Each click stores the switch at
// once and redraws its on and off faces; sound and music also pause or play the sound manager's
// effect and music sources. It leaves the countdown running, and refreshes the hole phase's
// upgrade buttons when it goes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class CanvasSettingsPopUp : public engine::Component {
    QM_COMPONENT(CanvasSettingsPopUp)
public:
    // Designer-set: the on and off faces of the three switches.
    engine::Ref<engine::Object> soundOn;
    engine::Ref<engine::Object> soundOff;
    engine::Ref<engine::Object> musicOn;
    engine::Ref<engine::Object> musicOff;
    engine::Ref<engine::Object> vibrationOn;
    engine::Ref<engine::Object> vibrationOff;

    void UpdateSound();
    // Music on leaves the music source as it is; off pauses it.
    void UpdateMusic();
    void UpdateVibration();
    void SoundButtonClicked();
    void MusicButtonClicked();
    void VibrationButtonClicked();
    void CloseBtnClicked();
    void BtnClickedSound();

    void Start() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game

#pragma once
// LoadSceneManager: moves on to the scene `sceneName` `delay` seconds of game time after it starts.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LoadSceneManager : public engine::Component {
    QM_COMPONENT(LoadSceneManager)
public:
    float delay = 3;
    std::string sceneName = "MainMenu";

    // Replaces the current scene with sceneName at the end of the frame.
    void LoadScene();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game

/*
 * Smooths the unscaled frame time in Update and writes it, with its reciprocal as a rate, to the
 * label that Start looked up on the same object.
 */
#include "game/progress/FPSScript.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/Services.h"

namespace game {
namespace {

std::string Fixed(float value, int decimals) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    return std::string(buf.data(), res.ptr);
}

}  // namespace

void FPSScript::Start() {
    if (auto* platform = Find<engine::Platform>(world())) {
        platform->targetFrameRate = -1;
        platform->targetFrameRate = 60;
    }
    // Without a label the reference stays empty; Update then goes on smoothing but writes nothing.
    engine::Text* label = gameObject().GetComponent<engine::Text>();
    text = label ? engine::Ref<engine::Text>(label) : engine::Ref<engine::Text>();
}

// Each frame closes a tenth of the gap to the newest frame time. Starting from 0, steady 20 ms
// frames read 2.0 ms, then 3.8 ms, and climb towards 20.
void FPSScript::Update() {
    // Real time: the readout measures the machine, not the game's clock, and stays sane at time scale 0.
    deltaTime += (static_cast<float>(world().time().unscaledDeltaTime()) - deltaTime) * 0.1f;
    if (engine::Text* label = text.Get())
        label->SetText(Fixed(deltaTime * 1000.0f, 1) + " ms (" + Fixed(1.0f / deltaTime, 0) + " fps)");
}

}  // namespace game

#pragma once
// NullSafe: the small calls every subsystem makes on services and designer-set references that
// may be missing. Each one does nothing, quietly, when its target is absent.
#include <string>

#include "engine/core/Ref.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/SoundManager.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

// An effect through the sound manager's throttle.
void PlaySound(SoundManager::Sound_States sound);
void PlayMusic(SoundManager::Music_States music);
void PlayHaptic(HapticFeedbackManager::FeedbackType type);

void SetActive(const engine::Ref<engine::Object>& object, bool active);
void SetText(const engine::Ref<engine::Text>& label, std::string text);

}  // namespace game

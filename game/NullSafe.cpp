/*
 * Looks its target up at the moment of the call and acts only if it is there: managers through
 * Find, which also passes over a destroyed instance, objects and labels through their Ref. No
 * pointer is kept from one call to the next.
 */
#include "game/NullSafe.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/Services.h"

namespace game {

void PlaySound(SoundManager::Sound_States sound) {
    if (SoundManager* s = Find<SoundManager>()) s->LoadSound(sound);
}

void PlayMusic(SoundManager::Music_States music) {
    if (SoundManager* s = Find<SoundManager>()) s->LoadMusic(music);
}

void PlayHaptic(HapticFeedbackManager::FeedbackType type) {
    if (HapticFeedbackManager* h = Find<HapticFeedbackManager>()) h->PlayHaptic(type);
}

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace game

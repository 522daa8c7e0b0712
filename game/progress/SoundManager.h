#pragma once
// SoundManager: plays every effect and music track of the game by kind; the kind's value name is
// the clip's asset name under "SFX/". One registered instance for the whole process (it keeps its
// object across scene loads; a second copy destroys its own object). Effects pass one throttle: after
// an accepted effect, further effects within 0.5 s of real time are dropped. The stored sound and
// music switches decide whether anything is heard. Callers play through PlaySound (game/NullSafe.h),
// which skips the sound when no manager is registered.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace game {

class SoundManager : public engine::Component {
    QM_COMPONENT(SoundManager)
public:
    // Value names are clip names: keep them letter for letter.
    enum class Sound_States {
        angerbeak_attack = 0,
        bombastic_attack = 1,
        bullet_1 = 2,
        bullet_2 = 3,
        bullet_3_grenade = 4,
        bullet_4_metal = 5,
        bullet_5_bomb = 6,
        Button = 7,
        game_fail = 8,
        game_win = 9,
        game_win2 = 10,
        hole_sizeup = 11,
        LeafDeath_attack = 12,
        MagnetEffect = 13,
        Mechastrike_attack = 14,
        powerupgrade = 15,
        Robotron_attack = 16,
        size_upgrade_new = 17,
        Supersonic_attack = 18,
        Timer_upgrade = 19,
        TurboBot_attack = 20,
        vexon_attack = 21,
        wheelsound = 22,
        WingStorm = 23,
        on_Pop_Up = 24,
        LowAmount = 25,
        time_out = 26,
    };
    enum class Music_States {
        finalbgforgameplay = 0,
        MonsterFight_BG = 1,
    };

    static inline engine::Ref<SoundManager> instance;

    // Designer-set.
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> sfxSource;
    float musicVolume = 1;
    float sfxVolume = 1;
    // The clips loaded last (null when the kind's clip is missing).
    std::shared_ptr<const engine::AudioClip> backGroundMusic;
    std::shared_ptr<const engine::AudioClip> backGroundSound;
    // The throttle gate: effects are accepted only while it is open.
    bool canPlayNext = true;

    // An effect through the throttle. The gate closes for 0.5 s of real time whatever the sound
    // switch says and whether or not the clip exists.
    void LoadSound(Sound_States soundState);
    // Loads "SFX/<name>" (every call), records it in backGroundMusic and hands it to PlayMusic.
    void LoadMusic(Music_States musicState);
    // With the music switch on, the music source starts the clip from the beginning at musicVolume.
    void PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip);
    // With the sound switch on, the effect source plays the clip once at sfxVolume, overlapping.
    void PlaySFX(const std::shared_ptr<const engine::AudioClip>& clip);
    void SetMusicVolume(float volume);  // the music source follows at once
    void SetSFXVolume(float volume);
    void OnPopUpPlaySound();  // bound in assets
    void OnLowAmount();       // bound in assets

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    engine::Routine ReopenGate();
};

}  // namespace game

template <>
struct engine::EnumTraits<game::SoundManager::Sound_States> {
    static constexpr engine::EnumName names[] = {
        {"angerbeak_attack", 0},   {"bombastic_attack", 1}, {"bullet_1", 2},
        {"bullet_2", 3},           {"bullet_3_grenade", 4}, {"bullet_4_metal", 5},
        {"bullet_5_bomb", 6},      {"Button", 7},           {"game_fail", 8},
        {"game_win", 9},           {"game_win2", 10},       {"hole_sizeup", 11},
        {"LeafDeath_attack", 12},  {"MagnetEffect", 13},    {"Mechastrike_attack", 14},
        {"powerupgrade", 15},      {"Robotron_attack", 16}, {"size_upgrade_new", 17},
        {"Supersonic_attack", 18}, {"Timer_upgrade", 19},   {"TurboBot_attack", 20},
        {"vexon_attack", 21},      {"wheelsound", 22},      {"WingStorm", 23},
        {"on_Pop_Up", 24},         {"LowAmount", 25},       {"time_out", 26},
    };
};

template <>
struct engine::EnumTraits<game::SoundManager::Music_States> {
    static constexpr engine::EnumName names[] = {
        {"finalbgforgameplay", 0},
        {"MonsterFight_BG", 1},
    };
};

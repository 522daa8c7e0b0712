/*
 * Gives each test a content directory of its own on disk and removes it again when the object
 * goes. The constructor copies the clips, deletes the unwanted ones and writes the prefabs and
 * scenes; dir() then tells a GameWorld where to look. The object therefore has to outlive the
 * world that reads from it.
 */
#pragma once
// A content directory for the sound and haptics tests: the game's generated clips, less any the
// test wants missing, plus a sound manager prefab, a haptics prefab and two scenes holding both.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace sound_test {

// musicSource and sfxSource refer to the children by name. Neither source plays on awake, so
// nothing is heard until a test asks, and the two volumes differ so that a test can tell which one
// was applied.
inline constexpr const char* kSoundManagerPrefab = R"({
  "name": "SoundManager",
  "components": [{"type": "SoundManager", "musicSource": "Music", "sfxSource": "Effects",
                  "musicVolume": 0.75, "sfxVolume": 0.5}],
  "children": [
    {"name": "Music", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false}]},
    {"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]}
  ]
})";

// Each field names the child that holds its player. Only the light pattern sets intensity and
// duration; the others leave them to the component's defaults.
inline constexpr const char* kHapticsPrefab = R"({
  "name": "Haptics",
  "components": [{"type": "HapticFeedbackManager",
    "lightHaptic": "Light", "MediumHaptic": "Medium", "heavyHaptic": "Heavy", "RigidHaptic": "Rigid",
    "SoftHaptic": "Soft", "SelectionHaptic": "Selection", "SuccessHaptic": "Success",
    "FailureHaptic": "Failure", "WarningHaptic": "Warning"}],
  "children": [
    {"name": "Light", "components": [{"type": "HapticPlayer", "pattern": {"name": "light", "intensity": 0.2, "duration": 0.05}}]},
    {"name": "Medium", "components": [{"type": "HapticPlayer", "pattern": {"name": "medium"}}]},
    {"name": "Heavy", "components": [{"type": "HapticPlayer", "pattern": {"name": "heavy"}}]},
    {"name": "Rigid", "components": [{"type": "HapticPlayer", "pattern": {"name": "rigid"}}]},
    {"name": "Soft", "components": [{"type": "HapticPlayer", "pattern": {"name": "soft"}}]},
    {"name": "Selection", "components": [{"type": "HapticPlayer", "pattern": {"name": "selection"}}]},
    {"name": "Success", "components": [{"type": "HapticPlayer", "pattern": {"name": "success"}}]},
    {"name": "Failure", "components": [{"type": "HapticPlayer", "pattern": {"name": "failure"}}]},
    {"name": "Warning", "components": [{"type": "HapticPlayer", "pattern": {"name": "warning"}}]}
  ]
})";

class SoundContent {
public:
    // Construct this only while a test is running, fixture constructors included: outside a test
    // current_test_info() returns null, and it is dereferenced here.
    explicit SoundContent(std::initializer_list<const char*> missingClips = {}) {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The address keeps apart two objects alive within the same test; remove_all then clears
        // whatever an earlier run left under the same name.
        m_dir = fs::temp_directory_path() / ("qm_sound_" + std::string(info->test_suite_name()) + "_" +
                                             info->name() + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Audio");
        fs::create_directories(m_dir / "scenes");
        // Without the recursive option the files directly inside SFX are copied, but not those in
        // its subfolders.
        fs::copy(fs::path(QUAGMORA_CONTENT_DIR) / "SFX", m_dir / "SFX");
        // Removing a file that does not exist is no error, so a misspelt clip name passes silently
        // and leaves every clip in place.
        for (const char* name : missingClips) fs::remove(m_dir / "SFX" / (std::string(name) + ".wav"));
        std::ofstream(m_dir / "Audio/SoundManager.json") << kSoundManagerPrefab;
        std::ofstream(m_dir / "Audio/Haptics.json") << kHapticsPrefab;
        for (const char* scene : {"SoundA", "SoundB"})
            std::ofstream(m_dir / "scenes" / (std::string(scene) + ".json"))
                << R"({"objects": [{"prefab": "Audio/SoundManager"}, {"prefab": "Audio/Haptics"}, {"name": ")"
                << scene << R"("}]})";
    }
    ~SoundContent() { std::filesystem::remove_all(m_dir); }
    // A copy would share the directory, and the first of the two to be destroyed would delete it
    // under the other.
    SoundContent(const SoundContent&) = delete;
    SoundContent& operator=(const SoundContent&) = delete;

    std::string dir() const { return m_dir.string(); }

private:
    std::filesystem::path m_dir;
};

}  // namespace sound_test

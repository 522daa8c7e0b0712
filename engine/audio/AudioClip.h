#pragma once
// AudioClip: a sound file from content, named by its asset path ("SFX/Button" is
// content/SFX/Button.wav or .ogg). Clips are loaded through their world's audio backend, whose
// cache keeps one clip per content directory and path; a missing clip is a null handle and one
// error line (the first time that path is asked for).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Assets;
class World;

struct AudioClip {
    std::string path;   // asset path, as asked for
    std::string file;   // the file it names
    double length = 0;  // seconds, read from a WAV header; 0 when unknown (an OGG file)
};
using AudioClipHandle = std::shared_ptr<const AudioClip>;

class AudioClipCache {
public:
    // The clip `path` names in `assets`' content, or null when there is no such clip (or no assets).
    AudioClipHandle Load(const Assets* assets, std::string_view path);
    void Clear() { m_clips.clear(); }
    std::size_t size() const { return m_clips.size(); }

private:
    // Keyed by (content directory, asset path); misses are kept too so they are reported once.
    std::map<std::pair<std::string, std::string>, AudioClipHandle> m_clips;
};

// The clip `path` names in the world's content, through the world's audio backend's cache.
AudioClipHandle LoadAudioClip(World& world, std::string_view path);

// Seconds of sound in a PCM WAV file; 0 when the file can't be read or is not PCM WAV.
double WavLength(const std::string& file);

}  // namespace engine

#pragma once
// The game's sound clips, synthesized: short tones and noise bursts for the effects, a few seconds
// of a loopable melody for each music track. 22050 Hz, mono, 16-bit PCM WAV.
#include <string>
#include <vector>

namespace gen_media {

struct NamedFile {
    std::string path;  // relative to the output root
    std::vector<unsigned char> bytes;
};

std::vector<NamedFile> MakeSounds();

}  // namespace gen_media

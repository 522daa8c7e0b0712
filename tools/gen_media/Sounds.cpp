/*
 * Synthesizes a WAV file for each named sound effect and music track. Effect and Track turn an
 * enumerator into a list of tones, Mix renders and sums them into samples, and Wav wraps the
 * samples in a header. The enumerator's name becomes the file name and its value feeds the noise
 * seed, so renaming or renumbering an enumerator changes the output. Each tone gets its own
 * generator and oscillator state, which keeps tones independent of one another within a clip.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "DetMath.h"
#include "engine/core/Enum.h"
#include "game/progress/SoundManager.h"

namespace gen_media {

namespace {

// Used both to place samples in time and in the WAV header; the two must agree or clips play at
// the wrong pitch and speed.
constexpr int kRate = 22050;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// The recipes below fill this by position, often leaving off the tail, so reordering fields or
// changing a default alters the existing sounds. Noise ignores f0 and f1.
struct Tone {
    double start = 0;
    double duration = 0.1;
    double f0 = 440, f1 = 440;  // linear sweep over the tone
    Wave wave = Wave::Sine;
    double volume = 0.5;
    double attack = 0.005;
    double brightness = 1;  // noise only: 1 white, smaller is darker (a one-pole low-pass)
};

using Sound = game::SoundManager::Sound_States;
using Music = game::SoundManager::Music_States;

// Expects phase in 0..1, one cycle per unit. The caller keeps lowPass between samples, since
// filtered noise depends on its previous output; the other waves leave it and the generator
// untouched.
double Oscillator(Wave wave, double phase, Rng& rng, double& lowPass, double brightness) {
    switch (wave) {
        case Wave::Sine: return SinTurns(phase);
        case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Saw: return 2 * phase - 1;
        case Wave::Triangle: return 4 * std::fabs(phase - 0.5) - 1;
        // Moves the output part of the way to a fresh random value: at brightness 0.2 a fifth of
        // the gap closes per sample, which damps fast changes.
        case Wave::Noise: lowPass += brightness * (rng.Signed() - lowPass); return lowPass;
    }
    return 0;
}

// Mixes the tones into a clip of at least minSeconds, peak-normalised to 0.9 when louder.
std::vector<double> Mix(const std::vector<Tone>& tones, std::uint32_t seed, double minSeconds = 0) {
    double end = minSeconds;
    for (const Tone& t : tones) end = std::max(end, t.start + t.duration);
    // Rounded up so that a fractional last sample is kept: 0.35 s is 7717.5 samples and gives
    // 7718.
    std::vector<double> out(std::size_t(std::ceil(end * kRate)), 0.0);
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const Tone& t = tones[i];
        // Seeding by position in the list gives layered noise tones separate seeds. Appending a
        // tone leaves earlier noise as it was, while inserting one reseeds those after it.
        Rng rng(seed * 7919u + std::uint32_t(i) * 104729u + 1u);
        double phase = 0, lowPass = 0;
        const auto first = std::size_t(std::llround(t.start * kRate));
        const auto count = std::size_t(std::llround(t.duration * kRate));
        // Start and duration are rounded separately, so their sum can pass the end of the clip by
        // a sample; the second test stops the write there.
        for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
            const double time = double(n) / kRate;
            const double u = time / t.duration;
            double env;
            if (time < t.attack) env = time / t.attack;
            else {
                // After the linear attack the level falls as a square, reaching zero at the end of
                // the tone. With duration 0.1 and attack 0.005, time 0.0525 gives r = 0.5 and a
                // level of 0.25.
                const double r = 1 - (time - t.attack) / (t.duration - t.attack);
                env = r * r;
            }
            out[first + n] += t.volume * env * Oscillator(t.wave, phase, rng, lowPass, t.brightness);
            // Adding up the phase sample by sample keeps the wave continuous while the frequency
            // sweeps.
            phase += (t.f0 + (t.f1 - t.f0) * u) / kRate;
            // Dropping whole cycles keeps the phase in the range that the square, saw and triangle
            // formulas rely on.
            phase -= std::floor(phase);
        }
    }
    double peak = 0;
    for (double x : out) peak = std::max(peak, std::fabs(x));
    // Only loud clips are scaled, all samples by the same factor: a peak of 1.5 multiplies
    // everything by 0.6. Quiet clips keep their level.
    if (peak > 0.9)
        for (double& x : out) x *= 0.9 / peak;
    return out;
}

// WAV numbers are little-endian; shifting writes them so on any host. 22050 comes out as the bytes
// 22 56 00 00 in hex.
void PutU32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutU16(std::vector<unsigned char>& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// Writes exactly four characters without a terminator, so the tag must have at least four.
void PutTag(std::vector<unsigned char>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

std::vector<unsigned char> Wav(const std::vector<double>& samples) {
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 44 of header minus 8 is 36.
    PutU32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    // Length of the format fields that follow, up to and including the bits per sample.
    PutU32(b, 16);
    PutU16(b, 1);  // PCM
    PutU16(b, 1);  // mono
    PutU32(b, kRate);
    // Bytes per second, then bytes per frame and bits per sample. All three follow from mono
    // 16-bit and must change together with the sample conversion below.
    PutU32(b, kRate * 2);
    PutU16(b, 2);
    PutU16(b, 16);
    PutTag(b, "data");
    PutU32(b, dataBytes);
    for (double x : samples) {
        const double clamped = std::clamp(x, -1.0, 1.0);
        // Going through the signed type keeps the two's complement bits of negative samples: -1
        // becomes -32767, stored as 0x8001.
        PutU16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::floor(clamped * 32767 + 0.5))));
    }
    return b;
}

// A run of notes, each `step` seconds long, starting at `start`.
void Notes(std::vector<Tone>& out, double start, double step, std::initializer_list<double> freqs, Wave wave,
           double volume, double length = 1) {
    double t = start;
    for (double f : freqs) {
        // A frequency of 0 is a rest: it adds no tone but still takes up a step. A length below 1
        // leaves a gap before the next note.
        if (f > 0) out.push_back({t, step * length, f, f, wave, volume, 0.005, 1});
        t += step;
    }
}

// Tones in one list sound together unless their start times differ. A value without a case would
// return no tones, which ends up as a WAV with a header and no samples.
std::vector<Tone> Effect(Sound kind) {
    std::vector<Tone> t;
    switch (kind) {
        case Sound::angerbeak_attack:
            t = {{0, 0.35, 900, 400, Wave::Saw, 0.5}, {0, 0.1, 0, 0, Wave::Noise, 0.4, 0.002, 0.6}};
            break;
        case Sound::bombastic_attack:
            t = {{0, 0.6, 120, 40, Wave::Sine, 0.8}, {0, 0.4, 0, 0, Wave::Noise, 0.5, 0.002, 0.2}};
            break;
        case Sound::bullet_1: t = {{0, 0.12, 1200, 300, Wave::Square, 0.35}}; break;
        case Sound::bullet_2:
            t = {{0, 0.15, 1500, 500, Wave::Saw, 0.4}, {0, 0.05, 0, 0, Wave::Noise, 0.3, 0.001, 0.9}};
            break;
        case Sound::bullet_3_grenade:
            t = {{0, 0.3, 200, 60, Wave::Sine, 0.8}, {0, 0.25, 0, 0, Wave::Noise, 0.4, 0.002, 0.3}};
            break;
        case Sound::bullet_4_metal:
            t = {{0, 0.3, 820, 820, Wave::Square, 0.2},
                 {0, 0.3, 1230, 1230, Wave::Square, 0.15},
                 {0, 0.2, 2460, 2460, Wave::Triangle, 0.2}};
            break;
        case Sound::bullet_5_bomb:
            t = {{0, 0.6, 0, 0, Wave::Noise, 0.7, 0.003, 0.15}, {0, 0.6, 80, 30, Wave::Sine, 0.7}};
            break;
        case Sound::Button: t = {{0, 0.06, 880, 880, Wave::Sine, 0.5}, {0.03, 0.05, 1320, 1320, Wave::Sine, 0.4}}; break;
        case Sound::game_fail: Notes(t, 0, 0.18, {392, 330, 262, 196}, Wave::Triangle, 0.6); break;
        case Sound::game_win:
            Notes(t, 0, 0.12, {523.25, 659.25, 783.99}, Wave::Square, 0.25);
            // Starts at 3 * 0.12 s, just as the run of three notes ends; a changed step or note
            // count has to move it too.
            t.push_back({0.36, 0.3, 1046.5, 1046.5, Wave::Square, 0.25});
            break;
        case Sound::game_win2:
            Notes(t, 0, 0.1, {587.33, 739.99, 880, 1174.66}, Wave::Triangle, 0.5);
            t.push_back({0.4, 0.4, 587.33, 587.33, Wave::Triangle, 0.3});
            t.push_back({0.4, 0.4, 880, 880, Wave::Triangle, 0.3});
            break;
        case Sound::hole_sizeup: t = {{0, 0.35, 300, 900, Wave::Sine, 0.6}}; break;
        case Sound::LeafDeath_attack:
            t = {{0, 0.4, 600, 200, Wave::Triangle, 0.5}, {0, 0.4, 0, 0, Wave::Noise, 0.25, 0.1, 0.5}};
            break;
        // Two close frequencies beat against each other 6 times a second, which gives the throb.
        case Sound::MagnetEffect: t = {{0, 0.5, 440, 440, Wave::Sine, 0.4, 0.05}, {0, 0.5, 446, 446, Wave::Sine, 0.4, 0.05}}; break;
        case Sound::Mechastrike_attack:
            t = {{0, 0.25, 200, 150, Wave::Square, 0.3}, {0.25, 0.2, 300, 100, Wave::Square, 0.3}};
            break;
        case Sound::powerupgrade: t = {{0, 0.4, 400, 1600, Wave::Saw, 0.35}}; break;
        case Sound::Robotron_attack:
            t = {{0, 0.3, 110, 110, Wave::Square, 0.3},
                 {0, 0.3, 165, 165, Wave::Square, 0.25},
                 {0.3, 0.08, 1760, 1760, Wave::Sine, 0.4}};
            break;
        case Sound::size_upgrade_new:
            Notes(t, 0, 0.1, {660, 880}, Wave::Sine, 0.5);
            t.push_back({0.2, 0.2, 880, 1320, Wave::Sine, 0.4});
            break;
        case Sound::Supersonic_attack:
            t = {{0, 0.5, 0, 0, Wave::Noise, 0.4, 0.15, 0.8}, {0, 0.5, 2000, 800, Wave::Sine, 0.4}};
            break;
        case Sound::Timer_upgrade:
            t = {{0, 0.03, 1500, 1500, Wave::Square, 0.3, 0.001},
                 {0.15, 0.03, 1200, 1200, Wave::Square, 0.3, 0.001},
                 {0.3, 0.03, 1500, 1500, Wave::Square, 0.3, 0.001},
                 {0.33, 0.2, 1000, 1000, Wave::Sine, 0.5}};
            break;
        case Sound::TurboBot_attack: t = {{0, 0.45, 80, 300, Wave::Saw, 0.5}}; break;
        case Sound::vexon_attack:
            t = {{0, 0.3, 1000, 100, Wave::Triangle, 0.5}, {0, 0.1, 500, 500, Wave::Square, 0.25}};
            break;
        case Sound::wheelsound:
            // Six bursts of 20 ms, one every 60 ms; the last ends at 0.32 s.
            for (int i = 0; i < 6; ++i) t.push_back({0.06 * i, 0.02, 0, 0, Wave::Noise, 0.6, 0.001, 0.7});
            break;
        case Sound::WingStorm:
            t = {{0, 0.7, 0, 0, Wave::Noise, 0.5, 0.3, 0.35}, {0, 0.7, 300, 250, Wave::Sine, 0.2, 0.2}};
            break;
        case Sound::on_Pop_Up: t = {{0, 0.12, 500, 1000, Wave::Sine, 0.6}}; break;
        // Sounding 0.15 s of each 0.2 s step separates the two equal notes.
        case Sound::LowAmount: Notes(t, 0, 0.2, {220, 220}, Wave::Square, 0.3, 0.75); break;
        case Sound::time_out:
            Notes(t, 0, 0.2, {880, 880, 880}, Wave::Square, 0.25, 0.5);
            t.push_back({0.6, 0.3, 440, 440, Wave::Square, 0.3});
            break;
    }
    return t;
}

// 16 steps of 0.25 s: a melody over a bass line. Every note ends before the next step begins, so
// the clip loops without a click.
std::vector<Tone> Track(Music kind, double& seconds) {
    constexpr double kStep = 0.25;
    // Reported to the caller so that Mix can pad the clip to the full 4 s. The last bass note ends
    // at 3.95 s, and without padding the loop would restart early.
    seconds = 16 * kStep;
    std::vector<Tone> t;
    switch (kind) {
        case Music::finalbgforgameplay:
            Notes(t, 0, kStep,
                  {523.25, 659.25, 783.99, 659.25, 698.46, 880, 783.99, 0, 587.33, 698.46, 880, 698.46, 659.25,
                   587.33, 523.25, 0},
                  Wave::Triangle, 0.45, 0.9);
            // Four bass notes of 1 s each span the same 16 steps as the melody.
            Notes(t, 0, kStep * 4, {130.81, 174.61, 146.83, 130.81}, Wave::Sine, 0.5, 0.95);
            break;
        case Music::MonsterFight_BG:
            Notes(t, 0, kStep,
                  {440, 0, 523.25, 440, 659.25, 622.25, 587.33, 0, 440, 0, 523.25, 587.33, 523.25, 493.88, 415.3,
                   0},
                  Wave::Square, 0.2, 0.8);
            // The bass runs at half steps, so it takes 32 notes of 0.125 s to fill the 4 s.
            Notes(t, 0, kStep / 2,
                  {110, 110, 110, 110, 110, 110, 110, 110, 87.31, 87.31, 87.31, 87.31, 98, 98, 98, 98,
                   110, 110, 110, 110, 110, 110, 110, 110, 82.41, 82.41, 82.41, 82.41, 82.41, 82.41, 82.41, 82.41},
                  Wave::Saw, 0.3, 0.8);
            break;
    }
    return t;
}

}  // namespace

std::vector<NamedFile> MakeSounds() {
    std::vector<NamedFile> files;
    for (const engine::EnumName& n : engine::EnumNames<Sound>()) {
        const auto samples = Mix(Effect(static_cast<Sound>(n.value)), std::uint32_t(n.value) + 1);
        files.push_back({"SFX/" + std::string(n.name) + ".wav", Wav(samples)});
    }
    for (const engine::EnumName& n : engine::EnumNames<Music>()) {
        double seconds = 0;
        // Called in its own statement because it sets seconds, which the Mix call below reads;
        // nested as an argument there, it might run after that read.
        const auto tones = Track(static_cast<Music>(n.value), seconds);
        // Music seeds are offset by 1000. Neither track uses noise at present, so the seed does
        // not affect their samples.
        files.push_back({"SFX/" + std::string(n.name) + ".wav", Wav(Mix(tones, 1000u + std::uint32_t(n.value), seconds))});
    }
    return files;
}

}  // namespace gen_media

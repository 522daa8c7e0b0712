// gen_media: writes the game's generated clips and sprites under an output root (the content
// directory): SFX/<kind>.wav and Sprites/... Deterministic: the same build writes the same bytes.
//   gen_media <output root>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Sounds.h"
#include "Sprites.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_media <output root>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    auto files = gen_media::MakeSounds();
    for (auto& f : gen_media::MakeSprites()) files.push_back(std::move(f));

    std::size_t total = 0;
    for (const auto& f : files) {
        const std::filesystem::path path = root / f.path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "gen_media: can't create %s: %s\n", path.parent_path().c_str(), ec.message().c_str());
            return 1;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "gen_media: can't write %s\n", path.c_str());
            return 1;
        }
        total += f.bytes.size();
    }
    std::printf("gen_media: %zu files, %zu bytes under %s\n", files.size(), total, root.c_str());
    return 0;
}

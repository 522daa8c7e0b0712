// The asset loader: the input is the bytes of one content file, staged both as a prefab and as a
// scene, and read as an animator controller. It sits in a copy of the game's content, with the game's classes registered, so that its
// nested prefabs, sprites and component fields resolve as they do in the game.
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/GameBootstrap.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "fuzz/FuzzTarget.h"

namespace {
namespace fs = std::filesystem;

struct Game {
    fs::path content;
    std::unique_ptr<app::GameBootstrap> game;  // goes before the scratch directory does
    Game() {
        content = fuzz::ScratchDir("assets") / "content";
        fs::copy(QUAGMORA_CONTENT_DIR, content, fs::copy_options::recursive);
        fs::create_directories(content / "Fuzz");
        game = std::make_unique<app::GameBootstrap>(app::GameBootstrapConfig{
            .contentDir = content.string(), .dataDir = fuzz::ScratchDir("assets").string(), .inMemory = true});
    }
};

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    WriteFile(game.content / "Fuzz" / "Input.json", data, size);
    WriteFile(game.content / "scenes" / "Fuzz_Input.json", data, size);
    // Fresh each time: the definitions it keeps would otherwise answer for the earlier input.
    engine::Assets assets(*game.game->world, game.content.string());
    (void)assets.StagePrefab("Fuzz/Input");
    (void)assets.StageScene("Fuzz_Input");
    (void)engine::AnimatorController::ParseText({reinterpret_cast<const char*>(data), size}, "Fuzz/Input.json");
    return 0;
}

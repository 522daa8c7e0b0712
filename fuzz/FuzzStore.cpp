// The progress store: the input is the bytes of progress.sqlite as found on opening. Every value
// it keeps is read, one is written and saved, so a damaged file is exercised on every path.
#include <filesystem>
#include <fstream>

#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::ScratchDir("store");
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());  // earlier moved-aside copies
    const std::string file = (dir / "progress.sqlite").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        engine::KeyValueStore store;
        if (!store.Open(file)) return 0;
        for (const auto& [key, value] : store.Entries()) {
            (void)store.GetInt(key);
            (void)store.GetFloat(key);
            (void)store.GetString(key);
        }
        store.SetInt("fuzz", 1);
        (void)store.Save();
    }
    return 0;
}

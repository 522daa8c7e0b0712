#pragma once
// FuzzTarget: what every harness here defines, the libFuzzer entry point: one input in, any
// outcome but a crash, a leak or undefined behaviour is a pass. Under clang it is driven by
// libFuzzer; in the regular build by ReplayMain.cpp, over a corpus, as a ctest.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// A directory of this process's own under the temp directory, made on first use and removed with
// everything in it when the process exits.
inline const std::filesystem::path& ScratchDir(const std::string& harness) {
    struct Scratch {
        std::filesystem::path dir;
        explicit Scratch(std::filesystem::path d) : dir(std::move(d)) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    static const Scratch scratch(std::filesystem::temp_directory_path() /
                                 ("qm-fuzz-" + harness + "-" + std::to_string(::getpid())));
    return scratch.dir;
}

}  // namespace fuzz

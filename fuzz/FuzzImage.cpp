// The sprite decoder: the input is the bytes of a file saved as a sprite.
#include <fstream>

#include "engine/render/RgbaImage.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = (fuzz::ScratchDir("image") / "Sprite.png").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    auto image = engine::LoadImageFile(file);
    // A decoded image must hold the pixels it declares; reading them all lets ASan check that.
    if (image) {
        unsigned sum = 0;
        for (int y = 0; y < image.value().height; ++y)
            for (int x = 0; x < image.value().width; ++x) sum += image.value().At(x, y).a;
        (void)sum;
    }
    return 0;
}

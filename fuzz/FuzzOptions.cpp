// The command line: the input is the arguments, one a line (a program's argv has no NUL inside).
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == '\n') args.emplace_back();
        else if (c != '\0') args.back() += c;
    }
    if (!args.empty() && args.back().empty()) args.pop_back();
    (void)app::ParseOptions(args);
    return 0;
}

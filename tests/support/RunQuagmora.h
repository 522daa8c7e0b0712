#pragma once
// RunQuagmora: runs the game's own program with arguments and collects its exit status and all
// it printed (standard output and error together), for tests of the command line.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct RunResult {
    int status = -1;  // the exit status, or -1 when it didn't exit normally
    std::string output;
};

// prefix goes before the program, e.g. "env -u DISPLAY" to run it with no display named.
inline RunResult RunQuagmora(const std::string& args, const std::string& prefix = {}) {
    const std::string cmd = prefix + (prefix.empty() ? "" : " ") + QUAGMORA_BINARY + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace testing_support

/*
 * Reads the argument list from left to right into an Options and stops at the first error. Plain
 * flags set a boolean, while options with a value take the following argument and move the loop
 * index past it. Numbers go through ParseNumber and then a range test of their own. A repeated
 * option overwrites the earlier one, and the check that spans two options waits until the whole
 * list is read.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Succeeds only when the whole text is one number, so "12x" fails although its start would parse.
// The floating-point branch needs the catch because stod throws on text without digits and on
// values out of range; isfinite then rejects "inf" and "nan", which stod accepts. from_chars
// reports the same troubles through ec and takes no minus sign for an unsigned type, so a seed of
// "-1" is refused.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size() && std::isfinite(out);
        } catch (...) {
            return false;
        }
    } else {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

}  // namespace

const char* UsageText() {
    return "usage: quagmora [options]\n"
           "  --headless          no window: a 540x960 screen on a virtual clock\n"
           "  --data-dir DIR      where progress is stored (default: $XDG_DATA_HOME/quagmora or\n"
           "                      ~/.local/share/quagmora)\n"
           "  --scene NAME        the first scene (default: the launch scene)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of the run's own clock (frames x frame time)\n"
           "  --frame-time S      seconds per frame (default 1/60)\n"
           "  --seed N            the random seed (default 1)\n"
           "  --log FILE          also write the log to FILE\n"
           "  --content DIR       the game's content (default: its own)\n"
           "  --autoplay          the scripted player plays\n"
           "  --levels N          with the scripted player, play N levels (won or lost) and exit\n"
           "  --screenshot FILE   no window: render offscreen, save the frame as PNG and exit\n"
           "  --at S              ... the frame after S seconds of the run's clock (default 0)\n"
           "  --help              this text\n";
}

engine::Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool atGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The reference a was bound before the index moves, so messages still name the option and
        // not its value.
        auto value = [&](const char* what) -> engine::Result<std::string> {
            if (i + 1 >= args.size()) return engine::Fail(a + " needs " + what);
            return args[++i];
        };
        auto text = [&](std::string& out, const char* what) -> engine::Result<void> {
            auto v = value(what);
            if (!v) return engine::Fail(v.error());
            out = v.value();
            return {};
        };
        // Stays a success for flags and numbers; only the text options assign it, and the check at
        // the end of the loop body passes their error on.
        engine::Result<void> r;
        if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") r = text(o.dataDir, "a directory");
        else if (a == "--content") r = text(o.contentDir, "a directory");
        else if (a == "--scene") r = text(o.scene, "a scene name");
        else if (a == "--log") r = text(o.logFile, "a file");
        else if (a == "--screenshot") r = text(o.screenshot, "a file");
        else if (a == "--frames" || a == "--seconds" || a == "--frame-time" || a == "--seed" || a == "--at" ||
                 a == "--levels") {
            auto v = value("a number");
            if (!v) return engine::Fail(v.error());
            bool ok = false;
            if (a == "--frames") {
                long long n = 0;
                ok = ParseNumber(v.value(), n) && n >= 0;
                o.frames = n;
            } else if (a == "--seconds") {
                double s = 0;
                ok = ParseNumber(v.value(), s) && s >= 0;
                o.seconds = s;
            } else if (a == "--levels") {
                int n = 0;
                ok = ParseNumber(v.value(), n) && n > 0;
                o.levels = n;
                // The level count comes from the scripted player, so asking for levels implies
                // autoplay.
                o.autoplay = true;
            } else if (a == "--at") {
                // Written straight into o, even when out of range: a failed check returns an error
                // and o is dropped.
                ok = ParseNumber(v.value(), o.screenshotAt) && o.screenshotAt >= 0;
                atGiven = true;
            } else if (a == "--frame-time") {
                // Zero is refused because a clock advanced by zero would never reach a time limit.
                ok = ParseNumber(v.value(), o.frameTime) && o.frameTime > 0 && o.frameTime <= 1;
            } else {
                ok = ParseNumber(v.value(), o.seed);
            }
            if (!ok) return engine::Fail(a + ": \"" + v.value() + "\" is not a valid value");
        } else {
            return engine::Fail("unknown option \"" + a + "\" (see --help)");
        }
        if (!r) return engine::Fail(r.error());
    }
    // Tested after the loop because --at may come before --screenshot. atGiven is needed since a
    // time of 0 is also the default.
    if (atGiven && o.screenshot.empty()) return engine::Fail("--at needs --screenshot FILE");
    return o;
}

}  // namespace app

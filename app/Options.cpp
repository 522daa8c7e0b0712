/*
 * Turns the argument list into an Options value, or into an error text that names what is wrong.
 * ParseOptions walks the arguments once and stops at the first fault; number values go through
 * ParseNumber and a range check, --tap values through ParseTap. Only CheckOptionPaths looks at the
 * disk, with the content directory and scene its caller has settled on. Errors travel back as
 * engine::Result, so nothing is printed here.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <cmath>
#include <system_error>

namespace app {
namespace {

// Succeeds only when the whole text is a number: "12x" stops at the x and is refused, as is an
// empty text. A leading minus still parses for signed and floating types, so callers check the
// range themselves. After a refusal, out may already hold the part that was read.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // Plain decimal only: no hexadecimal ("0x10"), no leading blanks or signs the reader would guess at.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // from_chars also accepts "inf" and "nan", and an infinite time would pass a check such as s
    // >= 0.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// What a number option takes, for the line that refuses one.
std::string Range(const std::string& option) {
    if (option == "--frame-time") return " (seconds from 0.001 to 1)";
    if (option == "--at") return " (seconds from 0 to 3600)";
    if (option == "--seconds") return " (seconds, 0 or more)";
    if (option == "--levels") return " (a whole number, 1 or more)";
    if (option == "--frames") return " (a whole number, 0 or more)";
    // Reached for --seed, which has no range beyond its type.
    return " (a whole number)";
}

// Accepts letters, digits and underscores, with no digit in front. The casts matter because the
// ctype functions are undefined for negative char values, which bytes beyond ASCII can be.
bool IsHandlerName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

// Peels the text from the right: the time, then the argument, and what is left must be the
// handler. "OnBuy(gold)@2.5" gives at 2.5 and is cut to "OnBuy(gold)"; 4 characters from position
// 6 become arg "gold", and "OnBuy" remains. Without a time, at stays 0; without brackets, arg
// stays unset.
engine::Result<TapRequest> ParseTap(const std::string& text) {
    const std::string form = " (the form is HANDLER, HANDLER(ARG), HANDLER@S or HANDLER(ARG)@S)";
    auto bad = [&](const std::string& why) { return engine::Fail("--tap \"" + text + "\": " + why + form); };
    TapRequest tap;
    tap.text = text;
    std::string rest = text;
    // An @ with a closing bracket after it belongs to the argument: "Mail(a@b)" has no time, while
    // "Mail(a@b)@3" has 3.
    if (const auto at = rest.rfind('@'); at != std::string::npos && rest.find(')', at) == std::string::npos) {
        const std::string seconds = rest.substr(at + 1);
        if (!ParseNumber(seconds, tap.at) || tap.at < 0 || tap.at > kMaxScreenshotAt)
            return bad("\"" + seconds + "\" is not a time in seconds from 0 to 3600");
        rest.resize(at);
    }
    if (const auto open = rest.find('('); open != std::string::npos) {
        // rest holds at least the "(", so back() is valid, and a final ")" guarantees that the
        // length below doesn't wrap: "F()" gives 3 - 1 - 2 = 0.
        if (rest.back() != ')') return bad("the argument's \")\" must close it");
        std::string arg = rest.substr(open + 1, rest.size() - open - 2);
        if (arg.empty()) return bad("an empty argument (leave the brackets out for none)");
        // The argument runs from the first "(" to the last character, so "F(a)(b)" arrives here as
        // "a)(b".
        if (arg.find_first_of("()") != std::string::npos) return bad("brackets inside the argument");
        tap.arg = std::move(arg);
        rest.resize(open);
    }
    if (!IsHandlerName(rest))
        return bad(rest.empty() ? std::string("no handler name") : "\"" + rest + "\" is not a handler name");
    tap.handler = rest;
    return tap;
}

const char* UsageText() {
    return "usage: quagmora [options]\n"
           "  --headless          no window: a 540x960 screen on a virtual clock\n"
           "  --data-dir DIR      where progress is stored (default: $XDG_DATA_HOME/quagmora or\n"
           "                      ~/.local/share/quagmora)\n"
           "  --scene NAME        the first scene (default: the launch scene)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of the run's own clock (frames x frame time)\n"
           "  --frame-time S      seconds per frame, 0.001 to 1 (default 1/60)\n"
           "  --seed N            the random seed (default 1)\n"
           "  --now \"yyyy-MM-dd HH:mm:ss\"  the local date and time the run starts at (default: the\n"
           "                      machine's clock); it then advances with the run's real time\n"
           "  --log FILE          also write the log to FILE\n"
           "  --content DIR       the game's content (default: its own)\n"
           "  --autoplay          the scripted player plays\n"
           "  --levels N          with the scripted player, play N levels (won or lost) and exit; a level\n"
           "                      not decided within 600 s of the run's clock ends the run with an error\n"
           "  --screenshot FILE   no window: render offscreen, save the frame as PNG and exit\n"
           "  --at S              ... the frame after S seconds of the run's clock, 0 to 3600 (default 0)\n"
           "  --ads MODE          what every ad request does: watch (fills after about 1 s, shown to\n"
           "                      its end; the default), skip (fills, closed at 1 s), nofill (nothing\n"
           "                      loads) or fail (fills, every show fails); in a window only fill\n"
           "                      and failure, the player closes the ad\n"
           "  --tap H[(ARG)][@S]  once a visible, interactable button whose click calls H (with ARG)\n"
           "                      is on screen at or after S seconds (default 0), tap it once with a\n"
           "                      finger; repeatable; a tap that never happens fails the run\n"
           "  --help              this text\n";
}

// A repeated option overwrites the earlier value, while --tap adds to a list. Some numbers are
// stored before they are checked, which does no harm because a refusal returns the error and drops
// o.
engine::Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool atGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument as it stands, dashes and all, so "--seconds -1" reaches the
        // range check. It moves i on, so it may be called only once per option; a still refers to
        // the option's own name for the messages.
        auto value = [&](const char* what) -> engine::Result<std::string> {
            if (i + 1 >= args.size()) return engine::Fail(a + " needs " + what);
            return args[++i];
        };
        auto text = [&](std::string& out, const char* what) -> engine::Result<void> {
            auto v = value(what);
            if (!v) return engine::Fail(v.error());
            // An empty value would quietly mean the default (the player's own data, say).
            if (v.value().empty()) return engine::Fail(a + " needs " + what + ", not an empty text");
            out = v.value();
            return {};
        };
        // Only the text options set r; for the others it stays a success and passes the check that
        // ends each round.
        engine::Result<void> r;
        if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") r = text(o.dataDir, "a directory");
        else if (a == "--content") r = text(o.contentDir, "a directory");
        else if (a == "--scene") r = text(o.scene, "a scene name");
        else if (a == "--log") r = text(o.logFile, "a file");
        else if (a == "--screenshot") r = text(o.screenshot, "a file");
        else if (a == "--ads") {
            auto v = value("watch, skip, nofill or fail");
            if (!v) return engine::Fail(v.error());
            const std::string& m = v.value();
            if (m == "watch") o.ads = AdsMode::Watch;
            else if (m == "skip") o.ads = AdsMode::Skip;
            else if (m == "nofill") o.ads = AdsMode::NoFill;
            else if (m == "fail") o.ads = AdsMode::Fail;
            else return engine::Fail("--ads: \"" + m + "\" is not a mode (watch, skip, nofill or fail)");
        } else if (a == "--now") {
            auto v = value("a local time \"yyyy-MM-dd HH:mm:ss\"");
            if (!v) return engine::Fail(v.error());
            o.now = engine::ParseLocalDateTime(v.value(), engine::kDateTimePattern);
            // An empty o.now would mean the machine's clock, so a text that can't be read has to
            // be refused here.
            if (!o.now)
                return engine::Fail("--now: \"" + v.value() + "\" is not a local time \"yyyy-MM-dd HH:mm:ss\"");
        } else if (a == "--tap") {
            auto v = value("HANDLER[(ARG)][@S]");
            if (!v) return engine::Fail(v.error());
            auto tap = ParseTap(v.value());
            if (!tap) return engine::Fail(tap.error());
            o.taps.push_back(std::move(tap.value()));
        }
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
                // The count is of levels the scripted player finishes, so it turns autoplay on
                // even without --autoplay.
                o.autoplay = true;
            } else if (a == "--at") {
                ok = ParseNumber(v.value(), o.screenshotAt) && o.screenshotAt >= 0 &&
                     o.screenshotAt <= kMaxScreenshotAt;
                atGiven = true;
            } else if (a == "--frame-time") {
                ok = ParseNumber(v.value(), o.frameTime) && o.frameTime >= kMinFrameTime && o.frameTime <= 1;
            } else {
                // The seed is unsigned, so from_chars itself refuses a minus sign or a number past
                // 64 bits.
                ok = ParseNumber(v.value(), o.seed);
            }
            if (!ok) return engine::Fail(a + ": \"" + v.value() + "\" is not a valid value" + Range(a));
        } else {
            return engine::Fail("unknown option \"" + a + "\" (see --help)");
        }
        if (!r) return engine::Fail(r.error());
    }
    // Checked after the loop so that --at may come before --screenshot. atGiven is needed because
    // "--at 0" leaves the same value as the default.
    if (atGiven && o.screenshot.empty()) return engine::Fail("--at needs --screenshot FILE");
    return o;
}

engine::Result<void> CheckOptionPaths(const Options& o, const std::string& contentDir, const std::string& scene) {
    namespace fs = std::filesystem;
    // With an error_code the file checks report failure instead of throwing, so a path that can't
    // be examined counts as missing.
    std::error_code ec;
    const fs::path sceneFile = fs::path(contentDir) / "scenes" / (scene + ".json");
    if (!fs::is_regular_file(sceneFile, ec)) {
        // Blames the option the user gave, --scene before --content, and the game's content only
        // when neither was set.
        const std::string where = !o.scene.empty() ? "--scene " + o.scene
                                  : !o.contentDir.empty() ? "--content " + o.contentDir
                                                          : std::string("the game's content");
        return engine::Fail(where + ": no scene \"" + scene + "\" in " + contentDir + "/scenes");
    }
    if (!o.screenshot.empty()) {
        // Made absolute first: "shot.png" alone has an empty parent path, but run from /tmp it
        // becomes /tmp/shot.png with the parent /tmp.
        const fs::path folder = fs::absolute(o.screenshot, ec).parent_path();
        if (ec || !fs::is_directory(folder, ec))
            return engine::Fail("--screenshot " + o.screenshot + ": no folder " + folder.string() + " to save it in");
        if (fs::is_directory(o.screenshot, ec))
            return engine::Fail("--screenshot " + o.screenshot + ": is a folder, not a file name");
    }
    return {};
}

}  // namespace app

/*
 * Turns the program's arguments into an Options value, or into an error message when they cannot
 * be used. parseCommandLine walks the arguments once, filling one field or more per option through
 * the number helpers, and only then checks which options may stand together. On failure it gives
 * back nothing, so a half-filled Options never reaches the caller. The help text is kept apart as
 * one string, so an option added to the parser has to be added there by hand.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "app/automation/Monkey.h"

namespace quillora {

namespace {

// Accepts a text only when the whole of it is a number: from_chars stops at the first character it
// cannot use, so "12px" leaves ptr short of end and is refused. Leading spaces and a plus sign are
// refused too, whatever the locale. After trailing rubbish out has been written already, so its
// value counts only when the result is true.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. Both sides must lie between 64 and 8192, ends included. A failure may
// leave w and h changed.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 8192 && h <= 8192;
}

// Tests the rules in order and reports only the first one broken. It relies on the defaults in
// Options: an empty path means no script or recording, and monkey at -1 means no random run.
bool checkCombination(const Options& o, std::string& error) {
    // Counts the chosen modes; --script together with --demo makes 2 and is refused. A monkey
    // count of 0 is still a chosen mode, hence the comparison with 0 and not with a truth value.
    const int modes = static_cast<int>(!o.script.empty()) + static_cast<int>(!o.record.empty()) +
                      static_cast<int>(o.monkey >= 0) + static_cast<int>(o.demo);
    if (modes > 1) {
        error = "--script, --record, --monkey and --demo exclude each other";
    } else if (!o.record.empty() && o.headless) {
        error = "--record needs the window: a person plays, so leave out --headless";
    } else if (o.paced && o.script.empty() && o.monkey < 0) {
        // The demo counts as neither a script nor a monkey run, so --demo --paced ends here as
        // well.
        error = "--paced goes with --script or --monkey";
    } else if (o.seconds > 0 && (!o.script.empty() || o.monkey >= 0)) {
        // Zero seconds is the default, so an explicit --seconds 0 cannot be told from leaving the
        // option out and passes.
        error =
            "--seconds does not go with --script or --monkey: they decide how long the game runs";
    } else {
        return true;
    }
    return false;
}

}  // namespace

// The compiler joins these pieces into one literal, so each printed line needs its own newline;
// the --script entry has a piece without one because its line goes on in the next piece.
std::string usageText() {
    return "usage: quillora [options]\n"
           "  --headless          run without a display (off-screen rendering)\n"
           "  --window WxH        window size in points (default 1024x680)\n"
           "  --assets DIR        the data files (default: the build's assets folder)\n"
           "  --data DIR          where preferences and pictures are kept\n"
           "  --seed N            seed of the game's random choices\n"
           "  --mute              no sound\n"
           "  --software          SDL's software renderer (with --headless: no GL driver at all)\n"
           "  --language CODE     the device language the game sees (e.g. en, zh, pt)\n"
           "  --country CODE      the device country the game sees (e.g. US, BR)\n"
           "  --promo-url URL     the promotion service's base address (http or https), in place\n"
           "                      of the build's; scripts/play --promo starts a local one\n"
           "  --demo              the engine's demo scene instead of the game\n"
           "  --seconds S         stop after S seconds of game time (headless default 6)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --script FILE       play an automation script from the start of the game, in "
           "simulated\n"
           "                      time; exit 0 when every expect holds, 1 otherwise\n"
           "  --paced             (with --script or --monkey) every frame also takes 1/60 s of\n"
           "                      real time, so a promotion service's replies arrive as in play\n"
           "                      (a script's pace on / pace off paces only a part of it)\n"
           "  --record FILE       (window) write what you do as a script that plays it again\n"
           "  --monkey N          N random taps, drags, back presses and background trips, the\n"
           "                      same for the same --seed (default 0); exit 0 when the game\n"
           "                      still answers\n"
           "  --help              this text\n";
}

// Expects the arguments without the program's name, as every element is read as an option. A
// repeated option overwrites the earlier value. --help only sets a flag and the walk goes on, so a
// bad option after it still fails.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the argument after the option and moves i onto it, so that the loop does not
        // read the value as an option of its own. The value is taken as it stands: "--monkey -1"
        // gets as far as the range check and its own message.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--paced") {
            o.paced = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--language") {
            if (!value(o.language)) return std::nullopt;
        } else if (a == "--country") {
            if (!value(o.country)) return std::nullopt;
        } else if (a == "--promo-url") {
            if (!value(o.promoUrl)) return std::nullopt;
            // rfind with position 0 matches at the very start only, so this is a prefix test. It
            // is case-sensitive.
            if (o.promoUrl.rfind("http://", 0) != 0 && o.promoUrl.rfind("https://", 0) != 0) {
                error = "--promo-url takes an http or https address, e.g. http://127.0.0.1:8080/";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.width, o.height)) {
                error = "--window takes WxH, e.g. 1280x720";
                return std::nullopt;
            }
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The seed is unsigned, so "-1" fails to parse instead of wrapping round to a large
            // number.
            if (!parseNumber(v, o.seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            // Lets later code tell an explicit --seed 0 from no seed at all.
            o.seedGiven = true;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // Seconds are a double, so fractions such as 2.5 are accepted.
            if (!parseNumber(v, o.seconds) || o.seconds < 0) {
                error = "--seconds takes a number of seconds";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--monkey") {
            if (!value(v)) return std::nullopt;
            // Negative counts must not get through, because -1 in Options means that no monkey was
            // asked for.
            if (!parseNumber(v, o.monkey) || o.monkey < 0 || o.monkey > Monkey::kMaxActions) {
                error = "--monkey takes a number of actions from 0 to " +
                        std::to_string(Monkey::kMaxActions);
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Checked after the walk, so the order in which the options were given makes no difference.
    if (!checkCombination(o, error)) return std::nullopt;
    return o;
}

}  // namespace quillora

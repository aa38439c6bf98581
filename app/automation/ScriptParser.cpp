/*
 * Turns the text of a script into a list of commands, or into the first line that is wrong and
 * why. Each line is split into words; the verb, or the word after expect, picks a table entry that
 * gives the command's kind and the reader for its arguments. Readers take their words through a
 * LineReader, which keeps the first problem, so they can read on after a failure and parseLine
 * asks once at the end. Names, ranges and values are checked here, and ScriptRunner relies on
 * that: it follows required paths and narrows numbers without testing them again.
 */
#include "app/automation/ScriptParser.h"

#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "app/automation/Monkey.h"
#include "app/automation/ScriptText.h"
#include "app/automation/StateTable.h"
#include "game/trophies/TrophyManager.h"

namespace quillora {

namespace {

using Kind = ScriptCommand::Kind;
using Words = std::vector<ScriptText::Word>;

// Compared exactly, case included. A method that is not listed makes `expect host` fail while the
// script is read, instead of counting zero calls when it runs.
constexpr const char* kHostMethods[] = {
    "showBanner",
    "hideBanner",
    "getBannerHeight",
    "showChartBoostInterstitial",
    "showAdmobInterstitial",
    "addRewardVideo",
    "showRewardVideo",
    "showCommon",
    "onCommon",
    "onYinSiZhengCe",
    "onOpenOther",
    "getLanguage",
    "getCountry",
    "getSDPictures",
    "savePrintScreen",
    "sendEmailPrintScreen",
};

// ScriptRunner::deliverHostEvent compares the same names one by one: an event added only here
// would parse and then reach no call-back. The error text of the host command below repeats the
// list by hand.
constexpr const char* kHostEvents[] = {"rewardVideoSuccess", "rewardVideoClose",
                                       "rewardVideoCloseComplete", "bannerSuccess"};

// Reads the words of one line in order; the first problem found is kept in error.
class LineReader {
public:
    // Keeps a reference, so the words must outlive the reader. first is the index of the first
    // argument: 1 after a plain verb, 2 after expect and its subject.
    LineReader(const Words& words, std::size_t first) : words_(words), next_(first) {}

    bool done() const { return next_ >= words_.size(); }
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    // The one place that moves next_. After a failure it returns null without taking a word, which
    // is why callers can ask for all their arguments first and test them afterwards. The pointer
    // points into the caller's words.
    const ScriptText::Word* word(const char* what) {
        if (failed()) return nullptr;
        if (done()) {
            fail("missing " + std::string(what));
            return nullptr;
        }
        return &words_[next_++];
    }

    std::optional<NodePath> path(const char* what) {
        const ScriptText::Word* w = word(what);
        if (!w) return std::nullopt;
        std::string why;
        auto path = NodePath::parse(w->text, why);
        if (!path) fail(std::string(what) + " \"" + w->text + "\": " + why);
        return path;
    }

    // Both bounds are allowed values. The failing branches fall through to the nullopt at the end,
    // with the reason already kept.
    std::optional<double> number(const char* what, double low, double high) {
        const ScriptText::Word* w = word(what);
        if (!w) return std::nullopt;
        const auto value = ScriptText::parseNumber(w->text);
        if (!value) {
            fail(std::string(what) + " must be a number, not \"" + w->text + "\"");
        } else if (*value < low || *value > high) {
            fail(std::string(what) + " " + w->text + " is out of range (" +
                 ScriptText::formatNumber(float(low)) + " to " +
                 ScriptText::formatNumber(float(high)) + ")");
        } else {
            return value;
        }
        return std::nullopt;
    }

    // Works like number(), but the bounds are printed as integers, because large ones such as the
    // highest unsigned value would lose digits as a float.
    std::optional<long long> integer(const char* what, long long low, long long high) {
        const ScriptText::Word* w = word(what);
        if (!w) return std::nullopt;
        const auto value = ScriptText::parseInteger(w->text);
        if (!value) {
            fail(std::string(what) + " must be a whole number, not \"" + w->text + "\"");
        } else if (*value < low || *value > high) {
            fail(std::string(what) + " " + w->text + " is out of range (" + std::to_string(low) +
                 " to " + std::to_string(high) + ")");
        } else {
            return value;
        }
        return std::nullopt;
    }

    // "X Y" as two words.
    std::optional<qe::Vec2> point() {
        // Both words are read before either is tested. When X is bad, the read of Y returns at
        // once and the complaint about X stands.
        const auto x = number("X", -kCoordinateLimit, kCoordinateLimit);
        const auto y = number("Y", -kCoordinateLimit, kCoordinateLimit);
        if (!x || !y) return std::nullopt;
        return qe::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
    }

    // The first reason wins, since later ones tend to follow from it. why must not be empty:
    // failed() takes an empty error to mean that all is well.
    void fail(const std::string& why) {
        if (!failed()) error_ = why;
    }

    // Stays quiet after a failure, when words are left over simply because reading stopped.
    void expectEnd() {
        if (!failed() && !done()) fail("unexpected \"" + words_[next_].text + "\" at the end");
    }

    // Only a coarse bound for points given as two words. Whether a point lies in the window is
    // decided when the command runs, by ScriptRunner::checkInWindow.
    static constexpr double kCoordinateLimit = 1e6;

private:
    const Words& words_;
    std::size_t next_;
    std::string error_;
};

// "X,Y" as one word, or nullopt when the word is not of that form.
std::optional<qe::Vec2> commaPoint(const std::string& word) {
    // Splits at the first comma, so "120,80" gives 120 and 80. A word with a comma that has no
    // number on both sides is no error here; drag goes on to read it as a path.
    const std::size_t comma = word.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto x = ScriptText::parseNumber(word.substr(0, comma));
    const auto y = ScriptText::parseNumber(word.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return qe::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

// For an optional last argument: a line that ends here keeps fallback, while a word that is there
// but wrong is an error and not a reason to fall back.
void readSeconds(LineReader& in, ScriptCommand& command, double fallback) {
    command.seconds = fallback;
    if (in.done()) return;
    if (const auto seconds = in.number("S", 0, ScriptParser::kMaxSeconds))
        command.seconds = *seconds;
}

// The fractions are multiples of the dragged node's size on screen, not of the target's;
// ScriptRunner::fingerFor does the multiplying. Values beyond 1 reach outside the picture.
void readFraction(LineReader& in, ScriptCommand& command) {
    const auto fx = in.number("FX", -100, 100);
    const auto fy = in.number("FY", -100, 100);
    if (fx && fy) command.fraction = {static_cast<float>(*fx), static_cast<float>(*fy)};
}

void readStateValue(LineReader& in, ScriptCommand& command) {
    const ScriptText::Word* name = in.word("NAME");
    const ScriptText::Word* value = in.word("VALUE");
    if (!name || !value) return;
    const StateTable::Property* property = StateTable::find(name->text);
    if (!property) {
        in.fail("no play-state property is called \"" + name->text + "\"");
        return;
    }
    // The normalized form is stored, not the word as written, because `expect state` compares it
    // as plain text with what StateTable::read returns.
    const auto normal = StateTable::normalize(*property, value->text);
    if (!normal) {
        in.fail(name->text + " takes " + StateTable::describeValues(*property) + ", not \"" +
                value->text + "\"");
        return;
    }
    command.name = name->text;
    command.value = *normal;
}

// "ID open" (and "ID closed" when closed is allowed), the id one of the trophy manager's.
void readTrophy(LineReader& in, ScriptCommand& command, bool closedAllowed) {
    // Trophy numbers run from 1 to the length of the list: with 12 trophies, 0 and 13 are refused.
    // The list is asked for while parsing, so the trophy manager must be usable before the script
    // runs.
    const long long last =
        static_cast<long long>(TrophyManager::getInstance()->getTrophyList().size());
    const auto id = in.integer("ID", 1, last);
    const ScriptText::Word* state = in.word(closedAllowed ? "open or closed" : "open");
    if (!id || !state) return;
    // "open" always passes; "closed" passes only where closedAllowed is set. So `expect trophy 3
    // closed` is read and `set trophy 3 closed` is refused.
    if (state->text != "open" && (!closedAllowed || state->text != "closed")) {
        in.fail(std::string(closedAllowed ? "a trophy is open or closed"
                                          : "a trophy can only be set open") +
                ", not \"" + state->text + "\"");
        return;
    }
    command.count = *id;
    command.value = state->text;
}

using Reader = std::function<void(LineReader&, ScriptCommand&)>;

// Shared by the checks that take nothing but a path; the kind from the table tells them apart.
void readPathCheck(LineReader& in, ScriptCommand& command) {
    command.path = in.path("PATH");
}

// Keyed by the word after expect. The table is built on the first call and lives until the program
// ends, so parseLine can keep a pointer to an entry. A new key also belongs in the "expect what?"
// message there, which is written by hand.
const std::map<std::string, std::pair<Kind, Reader>>& expectations() {
    static const std::map<std::string, std::pair<Kind, Reader>> table = {
        {"scene",
         {Kind::ExpectScene,
          [](LineReader& in, ScriptCommand& c) {
              // The whole int range is allowed, negative numbers included, because the current
              // scene it is compared with is an int.
              if (auto n = in.integer("N", std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()))
                  c.count = *n;
          }}},
        {"visible", {Kind::ExpectVisible, readPathCheck}},
        {"hidden", {Kind::ExpectHidden, readPathCheck}},
        {"exists", {Kind::ExpectExists, readPathCheck}},
        {"missing", {Kind::ExpectMissing, readPathCheck}},
        {"opacity",
         {Kind::ExpectOpacity,
          [](LineReader& in, ScriptCommand& c) {
              c.path = in.path("PATH");
              if (auto n = in.integer("N", 0, 255)) c.count = *n;
          }}},
        {"state", {Kind::ExpectState, readStateValue}},
        {"pref",
         {Kind::ExpectPref,
          [](LineReader& in, ScriptCommand& c) {
              const ScriptText::Word* key = in.word("KEY");
              const ScriptText::Word* value = in.word("VALUE");
              if (!key || !value) return;
              c.name = key->text;
              c.value = value->text;
              // Quotes decide the type looked for: KEY 3 expects a saved int, KEY "3" expects a
              // saved text.
              c.valueIsText = value->quoted;
          }}},
        {"host",
         {Kind::ExpectHost,
          [](LineReader& in, ScriptCommand& c) {
              const ScriptText::Word* call = in.word("CALL");
              if (!call) return;
              if (!ScriptParser::isHostMethod(call->text)) {
                  in.fail("the host has no method \"" + call->text + "\"");
                  return;
              }
              c.name = call->text;
              // Leaving N out means "at least once". countGiven is what separates that from an
              // explicit 0, which expects that the host was not called.
              if (in.done()) return;
              if (auto n = in.integer("N", 0, std::numeric_limits<int>::max())) {
                  c.count = *n;
                  c.countGiven = true;
              }
          }}},
        {"sound",
         {Kind::ExpectSound,
          [](LineReader& in, ScriptCommand& c) {
              if (const ScriptText::Word* file = in.word("FILE")) c.name = file->text;
          }}},
        {"trophy",
         {Kind::ExpectTrophy, [](LineReader& in, ScriptCommand& c) { readTrophy(in, c, true); }}},
    };
    return table;
}

// Keyed by the first word of the line. expect is not in here, as parseLine handles it before
// looking.
const std::map<std::string, std::pair<Kind, Reader>>& commands() {
    static const auto readPoint = [](LineReader& in, ScriptCommand& c) {
        if (auto p = in.point()) c.point = *p;
    };
    static const auto readFile = [](LineReader& in, ScriptCommand& c) {
        if (const ScriptText::Word* file = in.word("FILE")) c.name = file->text;
    };
    // "X Y [FINGER]"
    static const auto readTouch = [](LineReader& in, ScriptCommand& c) {
        if (auto p = in.point()) c.point = *p;
        if (in.done()) return;
        // Without a finger, count keeps the value a new ScriptCommand starts with.
        if (auto finger = in.integer("FINGER", 0, ScriptParser::kMaxFinger)) c.count = *finger;
    };
    static const auto readBackKey = [](LineReader& in, ScriptCommand&) {
        const ScriptText::Word* key = in.word("KEY");
        // The key is checked but not stored: the runner sends the back key for both KeyDown and
        // KeyUp.
        if (key && key->text != "back") in.fail("the only key is back, not \"" + key->text + "\"");
    };
    static const std::map<std::string, std::pair<Kind, Reader>> table = {
        {"wait",
         {Kind::Wait,
          [](LineReader& in, ScriptCommand& c) {
              if (auto s = in.number("S", 0, ScriptParser::kMaxSeconds)) c.seconds = *s;
          }}},
        {"pace",
         {Kind::Pace,
          [](LineReader& in, ScriptCommand& c) {
              const ScriptText::Word* state = in.word("on or off");
              if (!state) return;
              if (state->text != "on" && state->text != "off") {
                  in.fail("pace takes on or off, not \"" + state->text + "\"");
                  return;
              }
              // The runner reads count as the switch: 1 is on, 0 is off.
              c.count = state->text == "on" ? 1 : 0;
          }}},
        {"tap", {Kind::Tap, readPathCheck}},
        {"tapat", {Kind::TapAt, readPoint}},
        {"drag",
         {Kind::Drag,
          [](LineReader& in, ScriptCommand& c) {
              c.path = in.path("PATH");
              const ScriptText::Word* to = in.word("TO");
              if (!to) return;
              // The point form is tried first, then the path. Which one it was is told by target
              // alone: the runner drags to the target when there is one, and to point otherwise.
              if (auto point = commaPoint(to->text)) {
                  c.point = *point;
              } else {
                  std::string why;
                  c.target = NodePath::parse(to->text, why);
                  if (!c.target)
                      in.fail("TO \"" + to->text + "\" is neither X,Y nor a path: " + why);
              }
              readSeconds(in, c, 0.5);
          }}},
        {"drop",
         {Kind::Drop,
          [](LineReader& in, ScriptCommand& c) {
              c.path = in.path("PATH");
              c.target = in.path("TARGET");
              readFraction(in, c);
              readSeconds(in, c, 0.5);
          }}},
        {"scrub",
         {Kind::Scrub,
          [](LineReader& in, ScriptCommand& c) {
              c.path = in.path("PATH");
              c.target = in.path("TARGET");
              readFraction(in, c);
              if (auto n = in.integer("N", 1, ScriptParser::kMaxSweeps)) c.count = *n;
          }}},
        {"down", {Kind::Down, readTouch}},
        {"move", {Kind::Move, readTouch}},
        {"up", {Kind::Up, readTouch}},
        {"back", {Kind::Back, [](LineReader&, ScriptCommand&) {}}},
        {"keydown", {Kind::KeyDown, readBackKey}},
        {"keyup", {Kind::KeyUp, readBackKey}},
        {"background", {Kind::Background, [](LineReader&, ScriptCommand&) {}}},
        {"foreground", {Kind::Foreground, [](LineReader&, ScriptCommand&) {}}},
        {"host",
         {Kind::Host,
          [](LineReader& in, ScriptCommand& c) {
              const ScriptText::Word* event = in.word("EVENT");
              if (!event) return;
              for (const char* known : kHostEvents) {
                  // name doubles as the "found" mark: it starts empty for every line and is filled
                  // only by a known event.
                  if (event->text == known) c.name = known;
              }
              if (c.name.empty()) {
                  in.fail("no host call-back is called \"" + event->text +
                          "\" (rewardVideoSuccess, rewardVideoClose, rewardVideoCloseComplete, "
                          "bannerSuccess)");
              }
          }}},
        {"seed",
         {Kind::Seed,
          [](LineReader& in, ScriptCommand& c) {
              // Limited to unsigned, because the runner casts it to that for std::srand and for
              // the monkey's seed.
              if (auto n = in.integer("N", 0, std::numeric_limits<unsigned>::max())) c.count = *n;
          }}},
        {"monkey",
         {Kind::Monkey,
          [](LineReader& in, ScriptCommand& c) {
              if (auto n = in.integer("N", 0, Monkey::kMaxActions)) c.count = *n;
          }}},
        {"goto",
         {Kind::Goto,
          [](LineReader& in, ScriptCommand& c) {
              if (auto n = in.integer("N", std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()))
                  c.count = *n;
          }}},
        {"close",
         {Kind::ClosePopups,
          [](LineReader& in, ScriptCommand&) {
              const ScriptText::Word* what = in.word("popups");
              if (what && what->text != "popups")
                  in.fail("close takes popups, not \"" + what->text + "\"");
          }}},
        {"set",
         {Kind::SetState,
          [](LineReader& in, ScriptCommand& c) {
              const ScriptText::Word* what = in.word("state or trophy");
              if (!what) return;
              if (what->text == "state") {
                  readStateValue(in, c);
              } else if (what->text == "trophy") {
                  // The table can give only one kind for set, so the reader replaces it here. This
                  // works because parseLine fills in the kind before it calls the reader.
                  c.kind = Kind::SetTrophy;
                  // A trophy can only be set open, as the runner has just onOpenTrophy() to carry
                  // this out.
                  readTrophy(in, c, false);
              } else {
                  in.fail("set takes state or trophy, not \"" + what->text + "\"");
              }
          }}},
        {"screenshot", {Kind::Screenshot, readFile}},
        {"dump", {Kind::Dump, readFile}},
    };
    return table;
}

// The carriage return is stripped too, since std::getline leaves it on lines that end in CR LF.
// The result is only for commands and messages to quote; the words are split from the untouched
// line.
std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The command on one line, nullopt for a blank or comment line; the reason in error otherwise.
std::optional<ScriptCommand> parseLine(const std::string& line, int number, std::string& error) {
    auto words = ScriptText::split(line, error);
    // Two different endings share this return: a line that cannot be split leaves its reason in
    // error, a line without words leaves error empty. parse() tells them apart by that.
    if (!words || words->empty()) return std::nullopt;
    ScriptCommand command;
    command.line = number;
    command.text = trimmed(line);
    const std::string& verb = words->front().text;
    std::size_t first = 1;
    const std::pair<Kind, Reader>* entry = nullptr;
    if (verb == "expect") {
        if (words->size() < 2) {
            error =
                "expect what? (scene, visible, hidden, exists, missing, opacity, state, pref, "
                "host, sound, trophy)";
            return std::nullopt;
        }
        const auto found = expectations().find((*words)[1].text);
        if (found == expectations().end()) {
            error = "nothing to expect called \"" + (*words)[1].text + "\"";
            return std::nullopt;
        }
        entry = &found->second;
        first = 2;
    } else {
        const auto found = commands().find(verb);
        if (found == commands().end()) {
            error = "unknown command \"" + verb + "\"";
            return std::nullopt;
        }
        entry = &found->second;
    }
    // Must come before the reader is called, which may change the kind, as set trophy does.
    command.kind = entry->first;
    LineReader in(*words, first);
    entry->second(in, command);
    // Catches words that no reader asked for: `back now` fails with unexpected "now" at the end.
    in.expectEnd();
    if (in.failed()) {
        error = in.error();
        return std::nullopt;
    }
    return command;
}

}  // namespace

bool ScriptParser::isHostMethod(const std::string& name) {
    for (const char* method : kHostMethods) {
        if (name == method) return true;
    }
    return false;
}

// All or nothing: commands is emptied first, filled only by this script, and emptied again on an
// error, so a caller can reuse one vector and cannot run half a script.
std::optional<ScriptError> ScriptParser::parse(const std::string& script,
                                               std::vector<ScriptCommand>& commands) {
    commands.clear();
    std::istringstream lines(script);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count as well, so the number in an error is the one an editor
        // shows.
        ++number;
        std::string error;
        auto command = parseLine(line, number, error);
        // error decides, not a missing command, because a blank line gives no command either.
        if (!error.empty()) {
            commands.clear();
            return ScriptError{number, trimmed(line), error};
        }
        if (command) commands.push_back(std::move(*command));
    }
    return std::nullopt;
}

}  // namespace quillora

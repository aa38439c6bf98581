/*
 * Cuts script lines into words and converts numbers to and from text. The functions share no state
 * and report bad input through an empty optional, with a reason only from split(). Two pairs must
 * stay in step: quote() has to produce what split() takes apart again, and formatFrames() has to
 * write what parseNumber() can read. Numbers go through from_chars and to_chars, so the decimal
 * point is '.' whatever the locale.
 */
#include "app/automation/ScriptText.h"

#include <charconv>
#include <cmath>

namespace quillora {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::vector<ScriptText::Word>> ScriptText::split(const std::string& line,
                                                               std::string& error) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        // Reached only where a word would begin, so the '#' in "a#b" stays part of that word.
        if (line[i] == '#') break;
        Word word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept as text: "a\n" in quotes stays a,
                // backslash, n.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word.text += line[i++];
                } else {
                    word.text += c;
                }
            }
            if (!closed) {
                error = "a quoted word has no closing \"";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && !isBlank(line[i])) word.text += line[i++];
        }
        // No blank is needed after a closing quote: "a"b gives the two words a and b.
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<double> ScriptText::parseNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a leading '-' but refuses '+', so the plus is stepped over first.
    if (first != last && *first == '+') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars stops quietly at the first character it cannot use, so end must reach last or
    // "2x" would pass as 2. It also reads "inf" and "nan", which isfinite turns away.
    if (text.empty() || ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> ScriptText::parseInteger(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    long long value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string ScriptText::formatNumber(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string ScriptText::formatFrames(long long frames) {
    // Whole frames are a multiple of 1/60 s; six decimals read back within a thousandth of a frame.
    char buffer[48];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(frames) / 60.0,
                      std::chars_format::fixed, 6);
    // The zeros go first, then a bare point: 90 frames give "1.500000", then "1.5"; 60 give
    // "1.000000", "1.", "1".
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string ScriptText::quote(const std::string& word) {
    // Only a leading '#' or '"' forces quoting, since split() gives neither a special meaning
    // inside an unquoted word.
    bool plain = !word.empty() && word.front() != '#' && word.front() != '"';
    for (char c : word) {
        if (isBlank(c)) plain = false;
    }
    if (plain) return word;
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace quillora

#pragma once
// The lexical rules of automation scripts: splitting a line into words, and reading and writing
// numbers.

#include <optional>
#include <string>
#include <vector>

namespace quillora {

class ScriptText {
public:
    ScriptText() = delete;

    struct Word {
        std::string text;
        bool quoted = false;
    };

    // The words of one line. Words are separated by blanks; a word starting with '"' runs to the
    // closing '"' (\" and \\ escape) and may hold blanks; a word starting with '#' ends the line
    // (so "beizi#2" is one word, while "# note" and "tap a # note" end in a comment). Nullopt
    // with a reason in error for an unterminated quote.
    static std::optional<std::vector<Word>> split(const std::string& line, std::string& error);

    // A decimal number as scripts write it ("2", "-0.3", "1e2"), the whole text and finite.
    static std::optional<double> parseNumber(const std::string& text);
    // A whole decimal number ("12", "-3", "+4"), the whole text.
    static std::optional<long long> parseInteger(const std::string& text);

    // The shortest text that reads back as the same float ("0.5", "512", "-0.30000001").
    static std::string formatNumber(float value);
    // Seconds for a number of frames at 60 per second, exact enough that `wait` reads it back as
    // the same number of frames.
    static std::string formatFrames(long long frames);
    // A word that split() gives back unchanged: quoted when it has blanks, quotes, a leading '#'
    // or is empty.
    static std::string quote(const std::string& word);
};

}  // namespace quillora

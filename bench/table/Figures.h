#pragma once
// Named figures a measurement hands back: numbers and words by key, written as text so that a
// measurement can run in a process of its own and send them through a pipe.

#include <map>
#include <optional>
#include <string>

namespace qe::bench {

class Figures {
public:
    void set(const std::string& key, double value);
    void setText(const std::string& key, const std::string& text);
    std::optional<double> get(const std::string& key) const;
    std::string text(const std::string& key) const;
    void merge(const Figures& other);

    // One "key<TAB>value" line each; keys and values hold no tab or newline.
    std::string serialize() const;
    static Figures parse(const std::string& text);

private:
    std::map<std::string, std::string> values_;
};

}  // namespace qe::bench

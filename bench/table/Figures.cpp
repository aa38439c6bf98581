/*
 * Keeps every figure as text in one sorted map, so numbers and words travel alike through
 * serialize and parse. Numbers are converted back only when asked for.
 */
#include "bench/table/Figures.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace qe::bench {

void Figures::set(const std::string& key, double value) {
    char text[64];
    // Seventeen significant digits bring a double back unchanged through strtod.
    std::snprintf(text, sizeof text, "%.17g", value);
    values_[key] = text;
}

void Figures::setText(const std::string& key, const std::string& text) {
    values_[key] = text;
}

std::optional<double> Figures::get(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    // A missing key gives nothing, but a value that does not start with a number gives 0.
    return std::strtod(found->second.c_str(), nullptr);
}

std::string Figures::text(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? "" : found->second;
}

void Figures::merge(const Figures& other) {
    // On a key both hold, the other's value wins.
    for (const auto& [key, value] : other.values_) values_[key] = value;
}

std::string Figures::serialize() const {
    std::string out;
    for (const auto& [key, value] : values_) out += key + "\t" + value + "\n";
    return out;
}

Figures Figures::parse(const std::string& text) {
    Figures figures;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Splits at the first tab and skips a line without one: "loops.count<TAB>20" gives the key
        // loops.count and the value 20.
        const auto tab = line.find('\t');
        if (tab != std::string::npos) figures.values_[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return figures;
}

}  // namespace qe::bench

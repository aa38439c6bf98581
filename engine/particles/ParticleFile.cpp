/*
 * Turns an XML property list into a ParticleConfig. Loading fetches the text through FileUtils,
 * hands it to parse and then settles where the texture lies. parse walks the children of the
 * plist's dict as key and value pairs and gives each pair to a KeyReader, which writes straight
 * into the config being built; plain numbers find their field and range in one table. Unreadable,
 * blank or malformed input ends in nullopt, while a single bad value costs a warning and the rest
 * of the file still counts.
 */
#include "engine/particles/ParticleFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace qe {

namespace {

// Largest magnitude a float field can hold; bigger numbers count as out of range.
constexpr double kFloatMax = std::numeric_limits<float>::max();

// The accessor returns a reference into the config it is given, so one function both shows the
// present value for a log line and takes the new one. A new numeric key needs just a row in the
// table below.
struct NumberKey {
    const char* name;
    float& (*field)(ParticleConfig&);
    double min = -kFloatMax;
    double max = kFloatMax;
};

// Sizes, rates and times below zero mean nothing, and colours live in 0–1, so a file cannot
// ask for them; everything else may be any finite number.
const NumberKey kNumberKeys[] = {
    {"duration", [](ParticleConfig& c) -> float& { return c.duration; }},
    {"emissionRate", [](ParticleConfig& c) -> float& { return c.emissionRate; }, 0},
    {"lifespan", [](ParticleConfig& c) -> float& { return c.lifespan; }, 0},
    {"lifespanVariance", [](ParticleConfig& c) -> float& { return c.lifespanVariance; }, 0},
    {"angle", [](ParticleConfig& c) -> float& { return c.angle; }},
    {"angleVariance", [](ParticleConfig& c) -> float& { return c.angleVariance; }},
    {"speed", [](ParticleConfig& c) -> float& { return c.speed; }},
    {"speedVariance", [](ParticleConfig& c) -> float& { return c.speedVariance; }},
    {"gravityX", [](ParticleConfig& c) -> float& { return c.gravity.x; }},
    {"gravityY", [](ParticleConfig& c) -> float& { return c.gravity.y; }},
    {"radialAccel", [](ParticleConfig& c) -> float& { return c.radialAccel; }},
    {"tangentialAccel", [](ParticleConfig& c) -> float& { return c.tangentialAccel; }},
    {"positionVarianceX", [](ParticleConfig& c) -> float& { return c.positionVariance.x; }},
    {"positionVarianceY", [](ParticleConfig& c) -> float& { return c.positionVariance.y; }},
    {"startSize", [](ParticleConfig& c) -> float& { return c.startSize; }, 0},
    {"startSizeVariance", [](ParticleConfig& c) -> float& { return c.startSizeVariance; }, 0},
    {"endSize", [](ParticleConfig& c) -> float& { return c.endSize; }, 0},
    {"startSpin", [](ParticleConfig& c) -> float& { return c.startSpin; }},
    {"endSpin", [](ParticleConfig& c) -> float& { return c.endSpin; }},
    {"startColorRed", [](ParticleConfig& c) -> float& { return c.startColor.r; }, 0, 1},
    {"startColorGreen", [](ParticleConfig& c) -> float& { return c.startColor.g; }, 0, 1},
    {"startColorBlue", [](ParticleConfig& c) -> float& { return c.startColor.b; }, 0, 1},
    {"startColorAlpha", [](ParticleConfig& c) -> float& { return c.startColor.a; }, 0, 1},
    {"endColorRed", [](ParticleConfig& c) -> float& { return c.endColor.r; }, 0, 1},
    {"endColorGreen", [](ParticleConfig& c) -> float& { return c.endColor.g; }, 0, 1},
    {"endColorBlue", [](ParticleConfig& c) -> float& { return c.endColor.b; }, 0, 1},
    {"endColorAlpha", [](ParticleConfig& c) -> float& { return c.endColor.a; }, 0, 1},
};

std::string show(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string describe(const pugi::xml_node& value) {
    std::string text = value.child_value();
    std::string tag = std::string("<") + value.name() + ">";
    return text.empty() ? tag : tag + text + "</" + value.name() + ">";
}

// A <real> or <integer> holding a finite number and nothing else.
std::optional<double> numberIn(const pugi::xml_node& value) {
    std::string_view tag = value.name();
    if (tag != "real" && tag != "integer") return std::nullopt;
    std::string_view text = value.child_value();
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    // With " 12 " first is 1 and the last kept character is at 2, so two characters remain. The
    // trim is needed because from_chars does not skip leading blanks.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it can't use, so "1.5x" parses as 1.5 and fails on
    // end; "inf" and "nan" parse whole and fail on isfinite.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// Moves at least one step, passing over stray text, and gives a null node, which tests false,
// after the last element.
pugi::xml_node nextElement(pugi::xml_node node) {
    do {
        node = node.next_sibling();
    } while (node && node.type() != pugi::node_element);
    return node;
}

// Reads one key's value into the config, keeping the default (and saying so) when it is unfit.
class KeyReader {
public:
    // Both arguments are kept by reference, so the label and the config must outlive the reader.
    KeyReader(const std::string& where, ParticleConfig& config) : where_(where), config_(config) {}

    void read(const std::string& key, const pugi::xml_node& value) {
        if (key == "maxParticles") {
            double limit = ParticleConfig::kParticleLimit;
            if (auto n = number(key, value, config_.maxParticles, 0, limit)) {
                // The limit check comes before the cast, so the value fits an int; the cast drops
                // the fraction, 12.9 becoming 12.
                config_.maxParticles = static_cast<int>(*n);
            }
        } else if (key == "texture") {
            if (std::string_view(value.name()) == "string") {
                config_.texture = value.child_value();
            } else {
                wrongType(key, "a string", value, "no texture");
            }
        } else if (key == "additive") {
            std::string_view tag = value.name();
            if (tag == "true" || tag == "false") {
                config_.additive = tag == "true";
            } else {
                wrongType(key, "<true/> or <false/>", value, config_.additive ? "true" : "false");
            }
        } else {
            auto found = std::find_if(std::begin(kNumberKeys), std::end(kNumberKeys),
                                      [&](const NumberKey& k) { return key == k.name; });
            // Keys of other tools' particle files are none of our business.
            if (found == std::end(kNumberKeys)) return;
            float& field = found->field(config_);
            // The field's present value is the fallback named in the log. When a key occurs twice
            // the later fit value wins, and an unfit one leaves the earlier in place.
            if (auto n = number(key, value, field, found->min, found->max)) {
                field = static_cast<float>(*n);
            }
        }
    }

private:
    // Gives nullopt just for a value that is no number, which leaves the caller's field alone; an
    // out-of-range one comes back clamped and is stored. A startColorRed of 1.5 is logged and
    // returned as 1, an emissionRate of -5 as 0.
    std::optional<double> number(const std::string& key, const pugi::xml_node& value,
                                 double fallback, double min, double max) {
        std::optional<double> n = numberIn(value);
        if (!n) {
            wrongType(key, "a number", value, show(fallback));
            return std::nullopt;
        }
        if (*n < min || *n > max) {
            double clamped = std::clamp(*n, min, max);
            logWarning(where_ + ": \"" + key + "\" is " + show(*n) + ", out of " + show(min) +
                       " to " + show(max) + "; using " + show(clamped));
            return clamped;
        }
        return n;
    }

    void wrongType(const std::string& key, const std::string& wanted, const pugi::xml_node& value,
                   const std::string& fallback) {
        logWarning(where_ + ": \"" + key + "\" should be " + wanted + ", not " + describe(value) +
                   "; using " + fallback);
    }

    const std::string& where_;
    ParticleConfig& config_;
};

}  // namespace

std::optional<ParticleConfig> ParticleFile::parse(std::string_view text, const std::string& name) {
    const std::string where = "particle file \"" + name + "\"";
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        logError(where + " is empty");
        return std::nullopt;
    }
    pugi::xml_document document;
    // load_buffer takes a length and works on its own copy, so the view needs no terminating zero.
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        logError(where + " is not XML (" + parsed.description() + " at byte " +
                 std::to_string(parsed.offset) + ")");
        return std::nullopt;
    }
    // pugixml answers child on a null node with another null node, so one test covers a missing
    // plist and a missing dict.
    pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        logError(where + " is not a property list: no <plist><dict>");
        return std::nullopt;
    }
    ParticleConfig config;
    KeyReader reader(where, config);
    pugi::xml_node key = dict.first_child();
    // nextElement always steps forward, so it is called here just when the first child is not an
    // element; otherwise the first key would be lost.
    if (key && key.type() != pugi::node_element) key = nextElement(key);
    for (; key; key = nextElement(key)) {
        if (std::string_view(key.name()) != "key") {
            logWarning(where + ": skipping " + describe(key) + ", which has no <key>");
            continue;
        }
        pugi::xml_node value = nextElement(key);
        // A key followed by another key has no value. The loop then goes on from this key, so the
        // second one is still read: a, b, 1 warns about a and stores 1 for b.
        if (!value || std::string_view(value.name()) == "key") {
            logWarning(where + ": key \"" + key.child_value() + "\" has no value");
            continue;
        }
        reader.read(key.child_value(), value);
        key = value;
    }
    return config;
}

std::optional<ParticleConfig> ParticleFile::load(const std::string& file) {
    FileUtils& files = FileUtils::getInstance();
    std::optional<std::string> text = files.getStringFromFile(file);
    if (!text) {
        logError("particle file \"" + file + "\" cannot be read");
        return std::nullopt;
    }
    std::optional<ParticleConfig> config = parse(*text, file);
    // Particle editors save the picture beside the file and name it without a folder.
    const std::size_t slash = file.rfind('/');
    if (config && !config->texture.empty() && slash != std::string::npos &&
        !files.isFileExist(config->texture)) {
        // For "fx/fire.plist" and "fire.png" slash is 2, the folder part is "fx/" and the result
        // "fx/fire.png". If that is missing too, the name stays as written.
        std::string beside = file.substr(0, slash + 1) + config->texture;
        if (files.isFileExist(beside)) config->texture = beside;
    }
    return config;
}

}  // namespace qe

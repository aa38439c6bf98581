/*
 * Checks a link in two steps: every byte of it first, then, by its lower-cased scheme, what must
 * follow the colon. The first rule that fails supplies the reason.
 */
#include "game/promo/KVAppLink.h"

#include <cctype>

namespace {

// Bounds what a refusal can repeat in the log: a colon at index 32 still ends a scheme, one at 33
// does not.
constexpr std::size_t kLongestScheme = 32;

// The link's scheme in lower case: the short word before its first colon; "" when there is none.
std::string schemeOf(const std::string& link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos || colon == 0 || colon > kLongestScheme) return "";
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto byte = static_cast<unsigned char>(link[i]);
        if (!std::isalnum(byte) && byte != '+' && byte != '-' && byte != '.') return "";
        scheme += static_cast<char>(std::tolower(byte));
    }
    return scheme;
}

}  // namespace

bool KVAppLink::isOpenable(const std::string& link, std::string& why) {
    if (link.empty()) {
        why = "it has no link";
        return false;
    }
    for (const char c : link) {
        // Where char is signed, bytes from 0x80 up would be negative and the range test would
        // misjudge them.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F) {
            why = "its link holds a blank, a control character or a byte outside ASCII";
            return false;
        }
    }
    const std::string scheme = schemeOf(link);
    // The index just past the colon: 5 for "http:", which puts the host at 7.
    const std::size_t rest = scheme.size() + 1;
    if (scheme == "market") {
        if (link.size() > rest) return true;
        why = "its market link names nothing";
        return false;
    }
    if (scheme == "http" || scheme == "https") {
        const std::size_t host = rest + 2;
        if (link.compare(rest, 2, "//") == 0 && link.size() > host && link[host] != '/') {
            return true;
        }
        why = "its " + scheme + " link names no host";
        return false;
    }
    why = scheme.empty()
              ? "its link has no scheme"
              : "its link's scheme \"" + scheme + "\" is not opened (only http, https and market)";
    return false;
}

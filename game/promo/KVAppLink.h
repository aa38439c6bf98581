#pragma once
// Which links from the promotion service the host may be asked to open.

#include <string>

class KVAppLink {
public:
    // True for an http or https address with a host, and for a link of the store's own scheme
    // ("market:"), in printable ASCII without blanks; otherwise false with why filled in (the
    // scheme alone is named, never the link: it is outside text).
    static bool isOpenable(const std::string& link, std::string& why);
};

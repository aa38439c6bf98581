#pragma once
// Outside text made fit for a log line: every byte outside printable ASCII is written as \xNN,
// so a terminal escape in a URL, a tag or a reply never reaches a terminal raw.

#include <string>
#include <string_view>

namespace qe {

std::string escapeForLog(std::string_view text);

}  // namespace qe

/*
 * Drops root in the order groups, group ID, user ID, because after setuid the process may no
 * longer change the other two.
 */
#include "tests/support/Player.h"

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace qe::test {

namespace {
constexpr uid_t kNobody = 65534;
}

uid_t playerId() {
    return geteuid() == 0 ? kNobody : geteuid();
}

bool becomePlayer() {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(playerId()) != 0 || setuid(playerId()) != 0)) {
        return false;
    }
    // Changing the user ID clears this flag, so it is set last.
    prctl(PR_SET_DUMPABLE, 1);
    return true;
}

}  // namespace qe::test

#pragma once
// The rights of a player, for tests run as root, who may write anything whatever its mode.

#include <sys/types.h>

namespace qe::test {

// Who a test acts as when it plays: "nobody" for root, else the user running the tests.
uid_t playerId();

// Makes the calling process, a child the test has forked, the player; false when it cannot
// leave the root user. Keeps the process's /proc/self readable for the sanitizers.
bool becomePlayer();

}  // namespace qe::test

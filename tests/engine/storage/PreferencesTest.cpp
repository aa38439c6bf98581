/*
 * Runs the Preferences store against real SQLite files in a temporary folder and checks what is
 * still there after reopening, damage, killed writers, unfinished groups and lost write access.
 * Stores usually live in an inner block, so that they are closed before the file is inspected or
 * opened again. The fixture sends the log to problems_, which shows whether trouble was reported
 * or a store opened quietly. Damage is done by rewriting bytes or through SQLite directly. Tests
 * that need a dying or less privileged process fork a child and hear from it through a pipe.
 */
#include "engine/storage/Preferences.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "tests/support/Player.h"

namespace fs = std::filesystem;

namespace qe {
namespace {

using ::testing::HasSubstr;

// Gives an empty string for a file that cannot be opened, so callers comparing contents see a
// difference and no exception.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file; nothing of a longer earlier version remains behind the new bytes.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Stands in for a file's contents in comparisons, so that a mismatch prints one short line and not
// the whole file. std::hash promises equal results only within one run of a program, which is
// enough here because both sides are computed in the same run.
std::string fingerprint(const fs::path& path) {
    const std::string bytes = readBytes(path);
    return std::to_string(bytes.size()) + " bytes, hash " +
           std::to_string(std::hash<std::string>()(bytes));
}

// Everything stored at a store's path: the file or folder itself and SQLite's companions,
// by name relative to the path, so a copy moved aside can be compared with the original.
std::map<std::string, std::string> snapshot(const std::string& path) {
    std::map<std::string, std::string> entries;
    // A file's own entry has the key "", its log "-wal", and a file inside a folder a key such as
    // "/inside.txt". Entries that do not exist are left out, so one that appears or vanishes shows
    // up as a difference. The "-shm" index beside a store is not listed, since SQLite can rebuild
    // it from the log.
    for (const std::string suffix : {"", "-wal", "-journal"}) {
        const fs::path entry(path + suffix);
        if (fs::is_regular_file(entry)) entries[suffix] = fingerprint(entry);
        if (!fs::is_directory(entry)) continue;
        for (const auto& inner : fs::recursive_directory_iterator(entry)) {
            if (inner.is_regular_file()) {
                entries[suffix + "/" + fs::relative(inner.path(), entry).string()] =
                    fingerprint(inner.path());
            }
        }
    }
    return entries;
}

// A store of ours holding "score" whose key index spells the key otherwise: every page is sound,
// so only comparing the index with the table finds the damage, and lookups by key miss the row.
void writeStoreWithStaleIndex(const std::string& path) {
    {
        // Closed at the end of this block, so that SQLite brings the log's contents into the main
        // file before its bytes are edited below.
        Preferences store(path);
        ASSERT_TRUE(store.setInt("score", 5));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // Gives the page where the index starts, together with the page size. The store has a single
    // row, so that one page holds the whole index.
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) "
                       "FROM sqlite_master WHERE type = 'index'",
                       -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const auto page = static_cast<std::size_t>(sqlite3_column_int64(query, 0));
    const auto pageSize = static_cast<std::size_t>(sqlite3_column_int64(query, 1));
    sqlite3_finalize(query);
    sqlite3_close(db);
    std::string bytes = readBytes(path);
    // SQLite counts pages from 1, so page p covers the bytes from (p - 1) * pageSize up to p *
    // pageSize: page 3 of 4096 bytes starts at 8192. Starting the search there skips copies of the
    // key on earlier pages, such as the table's own. The check below keeps the match inside the
    // page and also catches a failed search, whose npos is larger than any offset.
    const std::size_t key = bytes.find("score", (page - 1) * pageSize);
    ASSERT_LT(key, page * pageSize);
    // Turns "score" into "scorf". The length stays the same, so the page's layout is still valid
    // and only the content disagrees with the table.
    bytes[key + 4] = 'f';
    writeBytes(path, bytes);
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X's.
        char pattern[] = "/tmp/quillora-preferences-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/preferences.sqlite";
        // Keeps everything above plain information. The callback holds this fixture, so the sink
        // has to be put back before the fixture goes, which TearDown does first.
        previousSink_ = setLogSink([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) problems_.push_back(line);
        });
    }
    void TearDown() override {
        setLogSink(previousSink_);
        std::error_code ec;
        // With an error code the removal does not throw if something cannot be deleted.
        fs::remove_all(dir_, ec);
    }

    // The bytes of a real store spanning many pages, to cut up; leaves no file behind.
    std::string realStoreBytes() {
        {
            Preferences store(path_);
            // 300 values of 100 characters make at least 30000 bytes, well past the 16384 the
            // damage test requires.
            for (int i = 0; i < 300; ++i) {
                store.setString("key" + std::to_string(i), std::string(100, 'v'));
            }
        }
        std::string bytes = readBytes(path_);
        // A log left beside the path could be taken for that of the next file written there.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix);
        return bytes;
    }

    // Runs save(store, i) in a child for i = first, first + 1, ... on the store at path_,
    // reporting each i through a pipe once save has returned true; kills the child at a random
    // moment and gives the last i it reported (first - 1 for none).
    int killSavingChild(int first, std::mt19937& random,
                        const std::function<bool(Preferences&, int)>& save) {
        // Between 1 and 40 ms, so that over many rounds the kill can fall before the store is
        // open, between two saves or in the middle of one.
        std::uniform_int_distribution<int> delayUs(1000, 40000);
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "no pipe";
            return first - 1;
        }
        // The child gets its own copy of the memory, so the pipe and the store's file are the only
        // ways its work reaches the parent.
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            Preferences store(path_);
            // The upper limit ends the child even if the kill never comes.
            for (int i = first; i < first + 100000; ++i) {
                // _exit leaves without running exit handlers or destructors, which in the child
                // are copies of the test program's own.
                if (!save(store, i)) _exit(1);
                // Sent only after save has returned true, so a reported number is one the store
                // claimed to have saved. A write this small to a pipe is never split, so the
                // parent cannot read half a number. Should the pipe fill up, the child waits here
                // until it is killed.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
            _exit(0);
        }
        // While the parent held this end open, the read loop below would never see the end of the
        // data.
        close(fds[1]);
        int lastReported = first - 1;
        if (child < 0) {
            ADD_FAILURE() << "no child";
            close(fds[0]);
            return lastReported;
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        // SIGKILL cannot be caught, so the child has no chance to close the store or finish a
        // save.
        kill(child, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        // A child that exited by itself had a failing save or pipe, and the round would prove
        // nothing about being killed.
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";
        // What the child wrote stays in the pipe after its death. The loop drains it, and the last
        // number read is the newest save reported.
        int reported = 0;
        while (read(fds[0], &reported, sizeof reported) == sizeof reported) lastReported = reported;
        close(fds[0]);
        return lastReported;
    }

    // Runs check in a child that has no more rights than a player: as root, who may write
    // anything whatever its mode, the child becomes the user "nobody" first. The child's
    // report comes back as text: empty when everything held, "skip: ..." when the child could
    // still write what it was meant not to.
    std::string runAsPlayer(const std::function<std::string()>& check) {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            // The check runs on the child's copy of the fixture: what it changes in problems_ or
            // elsewhere is gone afterwards, and only the returned text gets back.
            const std::string report =
                test::becomePlayer() ? check() : "skip: cannot leave the root user here";
            // An empty report writes nothing and compares 0 with 0, so it counts as sent.
            const bool sent =
                write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
            _exit(sent ? 0 : 1);
        }
        // Has to be closed before reading, or the loop below would wait forever for an end of
        // file.
        close(fds[1]);
        if (child < 0) {
            close(fds[0]);
            return "no child";
        }
        std::string report;
        char buffer[512];
        // Reads to the end before waiting for the child, so a long report cannot leave both sides
        // waiting for each other.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // A crash or a failed write adds text, so an empty result means that the check held and
        // that the child also finished properly.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child failed)";
        return report;
    }

    std::string dir_;
    std::string path_;
    // Log lines other than Info since the start of the test or the last clear. Tests clear it
    // before the step whose silence or complaint they want to see.
    std::vector<std::string> problems_;
    LogSink previousSink_;
};

TEST_F(PreferencesTest, TypedValuesSurviveReopening) {
    // Only a key bound as a parameter, and not pasted into the SQL, comes through this unchanged.
    const std::string nastyKey = "'; DROP TABLE preferences; --";
    // The length is given because the constructor would otherwise stop at the NUL and keep only
    // "a".
    const std::string withNul("a\0b", 3);
    {
        Preferences store(path_);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(store.setBool("sound", false));
        EXPECT_TRUE(store.setBool("music", true));
        EXPECT_TRUE(store.setInt("max", INT_MAX));
        EXPECT_TRUE(store.setInt("min", INT_MIN));
        EXPECT_TRUE(store.setString("name", "Quillora \xe2\x9c\x93"));
        EXPECT_TRUE(store.setString("blank", ""));
        EXPECT_TRUE(store.setString(withNul, withNul));
        EXPECT_TRUE(store.setString(nastyKey, "x"));
        EXPECT_TRUE(store.setInt("", 5));
    }
    // A second object on the same path, after the first has closed, so the values must come from
    // the file.
    Preferences store(path_);
    EXPECT_EQ(store.getBool("sound", true), false);
    EXPECT_EQ(store.getBool("music", false), true);
    EXPECT_EQ(store.getInt("max", 0), INT_MAX);
    EXPECT_EQ(store.getInt("min", 0), INT_MIN);
    EXPECT_EQ(store.getString("name", ""), "Quillora \xe2\x9c\x93");
    EXPECT_EQ(store.getString("blank", "default"), "");
    EXPECT_EQ(store.getString(withNul, ""), withNul);
    EXPECT_FALSE(store.has("a"));  // the key with a NUL is not cut short
    EXPECT_EQ(store.getString(nastyKey, ""), "x");
    EXPECT_EQ(store.getInt("", 0), 5);
    EXPECT_THAT(problems_, ::testing::IsEmpty());
}

TEST_F(PreferencesTest, MissingKeysGiveDefaults) {
    Preferences store(path_);
    EXPECT_EQ(store.getBool("missing", true), true);
    EXPECT_EQ(store.getBool("missing", false), false);
    EXPECT_EQ(store.getInt("missing", -3), -3);
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store.has("missing"));
}

// A key has one value and one type at a time. Setting a string replaces the earlier int entirely,
// so asking for an int afterwards gives the caller's default of -1, not the old 2.
TEST_F(PreferencesTest, LastSetWinsAlsoAcrossTypes) {
    Preferences store(path_);
    store.setInt("level", 1);
    store.setInt("level", 2);
    EXPECT_EQ(store.getInt("level", 0), 2);
    store.setString("level", "two");
    EXPECT_EQ(store.getInt("level", -1), -1);
    EXPECT_EQ(store.getString("level", ""), "two");
}

TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheDefault) {
    Preferences store(path_);
    store.setBool("b", true);
    store.setInt("i", 1);  // 1 would read as true if ints converted to bools
    store.setString("s", "1");
    struct Read {
        const char* key;
        bool asBool;
        int asInt;
        std::string asString;
    };
    // Each row has one real value and two defaults. The defaults passed below, false, 7 and "d",
    // differ from the stored true, 1 and "1", so a conversion between types would be noticed.
    const std::vector<Read> reads = {
        {"b", true, 7, "d"},
        {"i", false, 1, "d"},
        {"s", false, 7, "1"},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.key);
        EXPECT_EQ(store.getBool(read.key, false), read.asBool);
        EXPECT_EQ(store.getInt(read.key, 7), read.asInt);
        EXPECT_EQ(store.getString(read.key, "d"), read.asString);
        // has looks only for the key, whatever its type.
        EXPECT_TRUE(store.has(read.key));
    }
}

TEST_F(PreferencesTest, ValuesThatDoNotFitTheirTypeGiveTheDefault) {
    { Preferences store(path_); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // Rows the setters would not write, as key, type and value: 1099511627776 is 2 to the power 40
    // and too wide for an int, 'seven' is no number, and 'float' is not a type the getters ask
    // for. The store opened just above has already created the table.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO preferences VALUES('wide', 'int', 1099511627776);"
                           "INSERT INTO preferences VALUES('text', 'int', 'seven');"
                           "INSERT INTO preferences VALUES('odd', 'float', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Preferences store(path_);
    EXPECT_EQ(store.getInt("wide", 3), 3);
    EXPECT_EQ(store.getInt("text", 3), 3);
    EXPECT_EQ(store.getString("text", "d"), "d");
    EXPECT_EQ(store.getBool("odd", false), false);
    // The key exists even though no getter can make sense of its value.
    EXPECT_TRUE(store.has("odd"));
}

TEST_F(PreferencesTest, RemovedKeysStayGone) {
    {
        Preferences store(path_);
        store.setInt("a", 1);
        store.setInt("b", 2);
        EXPECT_TRUE(store.remove("a"));
        // Removing a key that was never set succeeds, since the key is absent afterwards as asked.
        EXPECT_TRUE(store.remove("never-set"));
        EXPECT_FALSE(store.has("a"));
    }
    // Opened again to show that the removal itself was saved and did not only hold for the first
    // object.
    Preferences store(path_);
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.getInt("b", 0), 2);
}

// How a store copes with what it finds at its path. Reused opens it in place without complaint.
// MovedAside renames it to end in ".broken-1" and starts an empty store that saves. InMemory has
// nowhere to save and keeps values only as long as the object lives.
enum class Outcome { Reused, MovedAside, InMemory };

struct DamageCase {
    const char* name;
    // Damages the store at path; gets the bytes of a real store file to cut up.
    std::function<void(const std::string& path, const std::string& real)> damage;
    Outcome outcome;
    std::string storePath = "";  // relative to the temp dir; the default store path if empty
};

TEST_F(PreferencesTest, DamagedFilesAreMovedAsideAndTheStoreStartsFromDefaults) {
    // Taken before the loop, which empties the folder for every case.
    const std::string real = realStoreBytes();
    ASSERT_GT(real.size(), 16384u);  // the zeroed page below must lie inside it
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string garbage(3000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    // Goes through SQLite and not through Preferences, to make databases that the store would not
    // produce itself.
    auto writeForeign = [](const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const std::vector<DamageCase> cases = {
        {"empty file", [](auto& path, auto&) { writeBytes(path, ""); }, Outcome::Reused},
        {"garbage bytes", [&](auto& path, auto&) { writeBytes(path, garbage); },
         Outcome::MovedAside},
        {"short text", [](auto& path, auto&) { writeBytes(path, "not a database\n"); },
         Outcome::MovedAside},
        {"truncated store",
         [](auto& path, auto& bytes) { writeBytes(path, bytes.substr(0, bytes.size() / 2)); },
         Outcome::MovedAside},
        {"store with a zeroed page",
         [](auto& path, auto& bytes) {
             std::string damaged = bytes;
             // Wipes bytes 4096 to 8191 only. The file header at the very start stays intact, so
             // the file still looks like a database and the damage is found only by checking
             // further in.
             std::fill(damaged.begin() + 4096, damaged.begin() + 8192, '\0');
             writeBytes(path, damaged);
         },
         Outcome::MovedAside},
        {"store whose key index does not match its table",
         [](auto& path, auto&) { writeStoreWithStaleIndex(path); }, Outcome::MovedAside},
        {"store of a newer version",
         [&](auto& path, auto& bytes) {
             // Starts from a sound store and raises only its version number, so nothing but the
             // version can be the reason for moving it aside.
             writeBytes(path, bytes);
             writeForeign(path, "PRAGMA user_version=99");
         },
         Outcome::MovedAside},
        {"another program's database",
         [&](auto& path, auto&) {
             writeForeign(path,
                          "CREATE TABLE scores(name TEXT, points INTEGER);"
                          "INSERT INTO scores VALUES('a', 1)");
         },
         Outcome::MovedAside},
        {"garbage with a stale log beside it",
         [&](auto& path, auto&) {
             writeBytes(path, garbage);
             // The log has to move along with its file. Left behind, it would lie beside the new
             // store as though it belonged to it.
             writeBytes(path + "-wal", garbage.substr(0, 1000));
         },
         Outcome::MovedAside},
        {"a folder in its place",
         [](auto& path, auto&) {
             fs::create_directory(path);
             writeBytes(path + "/inside.txt", "keep me");
         },
         Outcome::MovedAside},
        {"parent is a regular file", [](auto&, auto&) {}, Outcome::InMemory,
         "blocker/preferences.sqlite"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        const std::string path = c.storePath.empty() ? path_ : dir_ + "/" + c.storePath;
        // Written for every case, but only the last one puts its store path beneath it. That case
        // cannot create a folder there, and the blocking file must come through unharmed.
        const std::string blocker = dir_ + "/blocker";
        writeBytes(blocker, "a file where a folder should be");
        c.damage(path, real);
        // Taken after the damage and before the store opens, to be compared with the copy that was
        // moved aside.
        const auto original = snapshot(path);
        // Causing the damage can involve opening a store, so the log is cleared to hold only what
        // the next opening reports.
        problems_.clear();
        {
            Preferences store(path);
            // The default must come back even where the damaged file held a score of 5, since the
            // new store starts empty.
            EXPECT_EQ(store.getInt("score", 7), 7);
            EXPECT_EQ(store.getString("name", "d"), "d");
            EXPECT_EQ(store.isPersistent(), c.outcome != Outcome::InMemory);
            // A set returns true only if the value is saved, so the in-memory store answers false
            // and still keeps the value for the read below.
            EXPECT_EQ(store.setInt("score", 3), c.outcome != Outcome::InMemory);
            EXPECT_EQ(store.getInt("score", 7), 3);  // also when kept in memory
        }
        if (c.outcome == Outcome::Reused) {
            EXPECT_THAT(problems_, ::testing::IsEmpty());
        } else {
            ASSERT_FALSE(problems_.empty());
            EXPECT_THAT(problems_.front(), HasSubstr(path));
        }
        if (c.outcome == Outcome::MovedAside) {
            // The names in a snapshot are relative to its path, so the renamed copy can equal the
            // original, log and folder contents included.
            EXPECT_EQ(snapshot(path + ".broken-1"), original);
        } else {
            EXPECT_FALSE(fs::exists(path + ".broken-1"));
        }
        EXPECT_EQ(readBytes(blocker), "a file where a folder should be");
        if (c.outcome != Outcome::InMemory) {
            problems_.clear();
            // The replacement has to be a sound store itself: it opens without complaint and still
            // has the value set above.
            Preferences reopened(path);
            EXPECT_EQ(reopened.getInt("score", 7), 3);
            EXPECT_THAT(problems_, ::testing::IsEmpty());
        }
    }
}

TEST_F(PreferencesTest, EarlierBrokenCopiesAreNeverOverwritten) {
    writeBytes(path_, "first damage");
    { Preferences store(path_); }
    // Clears away the fresh store and its companions, so that the second damaged file is opened
    // without a log from the first round.
    fs::remove(path_);
    fs::remove(path_ + "-wal");
    fs::remove(path_ + "-shm");
    writeBytes(path_, "second damage");
    { Preferences store(path_); }
    EXPECT_EQ(readBytes(path_ + ".broken-1"), "first damage");
    EXPECT_EQ(readBytes(path_ + ".broken-2"), "second damage");
}

TEST_F(PreferencesTest, SharedStoreOpensInTheWritableFolderOnFirstUse) {
    // The shared store opens once per process, so its first use is watched in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs SetUp again and so has a folder of its own. It deletes that folder itself,
    // because std::exit skips TearDown. The "data" folder is not created beforehand, so the store
    // has to make it on first use.
    EXPECT_EXIT(
        {
            FileUtils::getInstance().setWritablePath(dir_ + "/data");
            const bool saved = Preferences::getInstance().setInt("launches", 1);
            const bool created = fs::exists(dir_ + "/data/preferences.sqlite");
            fs::remove_all(dir_);
            std::exit(saved && created ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PreferencesTest, OpenSharedSwitchesTheSharedStore) {
    const std::string first = dir_ + "/first.sqlite";
    const std::string second = dir_ + "/second.sqlite";
    Preferences::openShared(first);
    Preferences::getInstance().setInt("launches", 1);
    Preferences::openShared(second);
    EXPECT_EQ(Preferences::getInstance().getInt("launches", 0), 0);
    Preferences::getInstance().setInt("launches", 2);
    // Going back shows that the first file kept its value of 1 while the second was in use, and
    // that the two do not mix.
    Preferences::openShared(first);
    EXPECT_EQ(Preferences::getInstance().getInt("launches", 0), 1);
    Preferences::openShared(second);  // reopening the open one closes it first
    EXPECT_EQ(Preferences::getInstance().getInt("launches", 0), 2);
}

// A child writes k<i> = i and then counter = i, and reports i through a pipe once both are
// committed; the parent kills it at a random moment and checks that nothing reported was lost.
TEST_F(PreferencesTest, CommittedValuesSurviveTheWriterBeingKilled) {
    // The seed fixes the delays, though the exact point where a kill lands still depends on the
    // machine's timing.
    std::mt19937 random(20240611);
    int next = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The key is saved before the counter, each in a commit of its own. A counter of i
        // therefore implies that k<i> is there, while the reverse need not hold.
        const int lastReported = killSavingChild(next, random, [](Preferences& store, int i) {
            return store.setInt("k" + std::to_string(i), i) && store.setInt("counter", i);
        });

        problems_.clear();
        Preferences store(path_);
        EXPECT_TRUE(store.isPersistent());
        // Recovering from a kill is ordinary work for the store and must not be reported as
        // damage.
        EXPECT_THAT(problems_, ::testing::IsEmpty());
        const int counter = store.getInt("counter", -1);
        // The child may die after saving the counter and before reporting it, so the file may be
        // one ahead of the pipe. Being behind would mean a lost save. If nothing was ever saved,
        // both are -1.
        EXPECT_TRUE(counter == lastReported || counter == lastReported + 1)
            << "counter " << counter << ", last reported " << lastReported;
        // Starts from 0 and not from this round's first number, so values from earlier rounds are
        // checked again after each later kill.
        for (int i = 0; i <= lastReported; ++i) {
            ASSERT_EQ(store.getInt("k" + std::to_string(i), -1), i) << "k" << i;
        }
        // The save under way may have stored its key or not, but never a wrong value.
        const int inFlight = store.getInt("k" + std::to_string(lastReported + 1), -1);
        EXPECT_TRUE(inFlight == -1 || inFlight == lastReported + 1);
        // With 41 reported and a counter of 42, the next round starts at 43. If only k42 was
        // stored, it starts at 42 and writes the same value again.
        next = std::max(counter, lastReported) + 1;
    }
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
}

// As the trophy room saves a drop: x, y and open of four trophies, a group for each inside one
// group for the drop, every value new at every drop. After each kill every trophy reads wholly
// as one drop left it, all four as the same drop, and no drop reported saved is lost.
TEST_F(PreferencesTest, AGroupIsWhollyOldOrWhollyNewWhenTheWriterIsKilled) {
    constexpr int kTrophies = 4;
    auto key = [](int id, const char* suffix) { return "trophy" + std::to_string(id) + suffix; };
    // Every value can be computed from the drop: for drop 7, trophy 2 has x = 72, y = -7 and open
    // = true. A mixture of two drops therefore shows up in the numbers. Returning early leaves the
    // outer group without its commit, which takes back the trophies already finished.
    auto saveDrop = [&](Preferences& store, int drop) {
        Preferences::Transaction whole(store);
        for (int id = 1; id <= kTrophies; ++id) {
            Preferences::Transaction trophy(store);
            store.setInt(key(id, "_x"), drop * 10 + id);
            store.setInt(key(id, "_y"), -drop);
            store.setBool(key(id, "_open"), drop % 2 == 1);
            if (!trophy.commit()) return false;
        }
        return whole.commit();
    };
    {
        Preferences store(path_);
        // Saves a complete drop first, so that a kill before the child's first commit still leaves
        // something whole to read.
        ASSERT_TRUE(saveDrop(store, 0));
    }
    std::mt19937 random(20240612);
    int next = 1;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int lastReported = killSavingChild(next, random, saveDrop);

        problems_.clear();
        Preferences store(path_);
        EXPECT_THAT(problems_, ::testing::IsEmpty());
        // y holds the negated drop. A missing y reads as the default 1 and gives drop -1, which no
        // round can have reported.
        const int drop = -store.getInt(key(1, "_y"), 1);
        for (int id = 1; id <= kTrophies; ++id) {
            SCOPED_TRACE("trophy " + std::to_string(id));
            EXPECT_EQ(-store.getInt(key(id, "_y"), 1), drop);
            EXPECT_EQ(store.getInt(key(id, "_x"), -1), drop * 10 + id);
            // The default is the opposite of the expected value, so a missing entry fails and
            // cannot pass by chance.
            EXPECT_EQ(store.getBool(key(id, "_open"), drop % 2 == 0), drop % 2 == 1);
        }
        // One ahead is allowed for a drop saved but not yet reported. This is an ASSERT because
        // the next round's starting number is taken from the drop.
        ASSERT_TRUE(drop == lastReported || drop == lastReported + 1)
            << "drop " << drop << ", last reported " << lastReported;
        next = drop + 1;
    }
}

TEST_F(PreferencesTest, AGroupIsSavedByItsCommitAndRolledBackWithoutOne) {
    {
        Preferences store(path_);
        store.setInt("x", 1);
        store.setInt("y", 1);
        {
            Preferences::Transaction group(store);
            EXPECT_TRUE(store.setInt("x", 2));
            EXPECT_TRUE(store.setInt("y", 2));
            EXPECT_EQ(store.getInt("x", 0), 2);  // reads see the group at once
            EXPECT_TRUE(group.commit());
            EXPECT_FALSE(group.commit());  // it has ended
        }
        try {
            // Unwinding from the throw destroys the group without a commit, which must undo the
            // changed x and the removed y alike.
            Preferences::Transaction group(store);
            store.setInt("x", 3);
            store.remove("y");
            throw std::runtime_error("interrupted");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(store.getInt("x", 0), 2);
        EXPECT_EQ(store.getInt("y", 0), 2);
    }
    Preferences store(path_);
    EXPECT_EQ(store.getInt("x", 0), 2);
    EXPECT_EQ(store.getInt("y", 0), 2);
    EXPECT_THAT(problems_, ::testing::IsEmpty());
}

TEST_F(PreferencesTest, InnerGroupsAreSavedWithTheOutermostAndTakeBackOnlyTheirOwnChanges) {
    {
        Preferences store(path_);
        {
            Preferences::Transaction outer(store);
            store.setInt("a", 1);
            {
                // A nested commit only hands its changes to the group around it; they are saved
                // when the outermost one commits.
                Preferences::Transaction kept(store);
                store.setInt("b", 1);
                EXPECT_TRUE(kept.commit());
            }
            {
                // Ends without a commit, so a returns to the 1 set by the outer group and c
                // disappears. b stays, because it belongs to the inner group that was committed.
                Preferences::Transaction dropped(store);
                store.setInt("a", 9);
                store.setInt("c", 1);
            }
            EXPECT_EQ(store.getInt("a", 0), 1);
            EXPECT_FALSE(store.has("c"));
            EXPECT_TRUE(outer.commit());
        }
        {
            Preferences::Transaction outer(store);
            Preferences::Transaction inner(store);
            store.setInt("b", 2);
            EXPECT_TRUE(inner.commit());
        }  // the outermost group ends without a commit, and takes the inner one's change back
        EXPECT_EQ(store.getInt("b", 0), 1);
        {
            Preferences::Transaction outer(store);
            Preferences::Transaction inner(store);
            store.setInt("d", 1);
            // d is saved although its own group never committed, because the outermost commit
            // takes in everything still open beneath it. The inner group then has nothing left to
            // commit and answers false.
            EXPECT_TRUE(outer.commit());  // ends the inner group with it
            EXPECT_FALSE(inner.commit());
        }
    }
    {
        // A group outliving its store does nothing once the store is gone.
        auto doomed = std::make_unique<Preferences>(path_);
        Preferences::Transaction group(*doomed);
        doomed->setInt("e", 1);
        // The store goes first while the group is still open, so e is never saved. Both the commit
        // and the group's destructor then run with no store behind them.
        doomed.reset();
        EXPECT_FALSE(group.commit());
    }
    Preferences store(path_);
    EXPECT_EQ(store.getInt("a", 0), 1);
    EXPECT_EQ(store.getInt("b", 0), 1);
    EXPECT_FALSE(store.has("c"));
    EXPECT_EQ(store.getInt("d", 0), 1);
    EXPECT_FALSE(store.has("e"));
    EXPECT_THAT(problems_, ::testing::IsEmpty());
}

// The group cannot start while another writer holds the store longer than the store waits;
// once that writer is done, the group's changes must still not be saved one by one.
TEST_F(PreferencesTest, AGroupThatCannotBeSavedKeepsNoneOfItsChanges) {
    Preferences store(path_);
    store.setInt("x", 1);
    store.setInt("y", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once, without needing a change to write, and keeps every other
    // connection from writing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Preferences::Transaction group(store);
        // From here on the lock is free and single writes could succeed. The group must still
        // refuse them, or half of it would be saved.
        EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_FALSE(store.setInt("x", 2));
        {
            // A group opened inside a failed one fails with it, even though it starts when the
            // lock is already free.
            Preferences::Transaction inner(store);
            EXPECT_FALSE(store.setInt("y", 2));
            EXPECT_FALSE(inner.commit());
        }
        EXPECT_FALSE(group.commit());
    }
    sqlite3_close(other);
    EXPECT_EQ(store.getInt("x", 0), 1);
    EXPECT_EQ(store.getInt("y", 0), 1);
    ASSERT_FALSE(problems_.empty());
    EXPECT_THAT(problems_.front(), HasSubstr(path_));

    // The failure ends with its group: the next one on the same store saves as usual.
    Preferences::Transaction next(store);
    store.setInt("x", 3);
    EXPECT_TRUE(next.commit());
    // Read through a second store on the same file, so the value cannot come from the first one's
    // memory.
    EXPECT_EQ(Preferences(path_).getInt("x", 0), 3);
}

TEST_F(PreferencesTest, ASetThatChangesNothingCommitsNothing) {
    Preferences store(path_);
    store.setInt("x", 1);
    store.setString("s", "a");
    sqlite3* observer = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &observer), SQLITE_OK);
    // data_version changes for a connection when another connection commits to the file. It has to
    // be asked on the observer for that reason: the store's own connection would not see its own
    // commits there.
    auto version = [&] {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(observer, "PRAGMA data_version", -1, &raw, nullptr);
        sqlite3_step(raw);
        const long long value = sqlite3_column_int64(raw, 0);
        sqlite3_finalize(raw);
        return value;
    };
    const long long before = version();
    EXPECT_TRUE(store.setInt("x", 1));
    EXPECT_TRUE(store.setString("s", "a"));
    {
        // A group whose sets all repeat what is stored must not commit either, although its commit
        // still answers true.
        Preferences::Transaction group(store);
        store.setInt("x", 1);
        EXPECT_TRUE(group.commit());
    }
    EXPECT_EQ(version(), before);
    // The type is part of what is stored, so going from 1 to true counts as a change and has to be
    // written.
    EXPECT_TRUE(store.setBool("x", true));  // the same number, another type
    EXPECT_NE(version(), before);
    sqlite3_close(observer);
    EXPECT_EQ(Preferences(path_).getBool("x", false), true);
}

struct ReadOnlyCase {
    const char* name;
    bool fileWritable;    // by the player
    bool folderWritable;  // by the player
    bool newestInLog;     // the last writer was killed: its newest values are only in the log
    bool indexGone;       // and the log's shared-memory index beside it is gone
};

// Saved values are read from a store the player may not write, and changes are kept for the
// run, in every way the file or its folder can be read-only. As root, who may write anything,
// the check runs as another user; nothing beside the store changes either way.
TEST_F(PreferencesTest, AReadOnlyStoreIsReadAndChangesAreKeptInMemory) {
    const std::vector<ReadOnlyCase> cases = {
        {"read-only file", false, true, false, false},
        {"read-only folder", true, false, false, false},
        {"read-only file and folder", false, false, false, false},
        {"read-only folder, newest values in the log", false, false, true, false},
        {"read-only file, newest values in the log", false, true, true, false},
        {"read-only folder, newest values in a log without its index", false, false, true, true},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        {
            Preferences store(path_);
            store.setInt("score", 5);
            store.setString("name", "Ann");
            store.setBool("sound", false);
        }
        if (c.newestInLog) {
            // A child is needed because closing a store normally would move the log into the main
            // file. _exit skips the destructor, which leaves the score of 6 in the log while the
            // main file still has 5.
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Leaves without closing the store, so the value stays in the log.
                auto* store = new Preferences(path_);
                _exit(store->setInt("score", 6) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ASSERT_TRUE(fs::exists(path_ + "-wal"));
            // Reading the log needs this index, and in a folder that cannot be written it cannot
            // be created again. The expected score for that case is therefore the older 5.
            if (c.indexGone) fs::remove(path_ + "-shm");
        }
        // The newest score is read unless its log cannot be.
        const int score = c.newestInLog && !c.indexGone ? 6 : 5;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            // Covers whatever lies beside the store as well, so the log and its index get the same
            // owner and rights as the main file. A writable file belongs to the player, because
            // mode 0644 lets only the owner write.
            ASSERT_EQ(chown(entry.path().c_str(), c.fileWritable ? test::playerId() : geteuid(),
                            getegid()),
                      0);
            ASSERT_EQ(chmod(entry.path().c_str(), c.fileWritable ? 0644 : 0444), 0);
        }
        ASSERT_EQ(chown(dir_.c_str(), c.folderWritable ? test::playerId() : geteuid(), getegid()),
                  0);
        // Mode 0555 takes away the right to add or remove files but keeps the search right,
        // without which the store could not be opened at all.
        ASSERT_EQ(chmod(dir_.c_str(), c.folderWritable ? 0755 : 0555), 0);
        // Given the folder and not the store's path, the snapshot walks through everything in it,
        // the "-shm" file included.
        const auto original = snapshot(dir_);

        const std::string report = runAsPlayer([&]() -> std::string {
            // Tries the thing this case makes read-only: the folder if the file is writable,
            // otherwise the file. If it can still be written, the case would prove nothing.
            if (access(c.fileWritable ? dir_.c_str() : path_.c_str(), W_OK) == 0) {
                return "skip: the store can still be written";
            }
            std::string failures;
            // Collects failures as text, because a gtest failure recorded in the child would not
            // reach the parent.
            auto expect = [&](bool held, const std::string& what) {
                if (!held) failures += what + "; ";
            };
            problems_.clear();
            Preferences store(path_);
            expect(!store.isPersistent(), "it claims to save");
            expect(store.getInt("score", 0) == score,
                   "score " + std::to_string(store.getInt("score", 0)));
            expect(store.getString("name", "") == "Ann", "name " + store.getString("name", ""));
            expect(!store.getBool("sound", true), "sound on");
            // The set answers false because nothing reaches the disk, yet the next read must give
            // the new 9.
            expect(!store.setInt("score", 9), "a set claims to be saved");
            expect(store.getInt("score", 0) == 9, "a change is not kept for the run");
            {
                Preferences::Transaction group(store);
                store.setString("name", "Bo");
                expect(!group.commit(), "a group claims to be saved");
            }
            expect(store.getString("name", "") == "Bo", "a group is not kept for the run");
            // One line for the whole life of the store, however many changes it could not save.
            expect(problems_.size() == 1, std::to_string(problems_.size()) + " log lines");
            const std::string line = problems_.empty() ? "" : problems_.front();
            expect(line.find(path_) != std::string::npos, "the log line names no file: " + line);
            expect(line.find("cannot be written") != std::string::npos,
                   "the log line does not say why: " + line);
            // Where the log could not be read, the values may be old, so the message has to name
            // the log too.
            expect(!c.indexGone || line.find(path_ + "-wal") != std::string::npos,
                   "the log line does not name the unread log: " + line);
            return failures;
        });
        chmod(dir_.c_str(), 0755);  // so that a user other than root can remove it
        // Leaves the whole test and not only this case, as the remaining cases depend on the same
        // rights.
        if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report;
        EXPECT_EQ(report, "");
        // Compared after the child has read and tried to write, so any file changed, added or
        // removed in the folder is noticed.
        EXPECT_EQ(snapshot(dir_), original);
    }
}

}  // namespace
}  // namespace qe

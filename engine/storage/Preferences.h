#pragma once
// The player's settings and progress as typed key-value pairs, kept durably in one SQLite file.

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace qe {

// Values are typed: a key holds a bool, an int or a string, whichever was set last. A getter
// for another type than the one stored returns its default (no conversion between types), so a
// key reused with a new meaning cannot be misread as the old one. A value written by something
// else that does not fit the type (an integer beyond int, say) also reads as the default.
//
// While the store is open SQLite keeps "<path>-wal" and "<path>-shm" beside the file; they
// belong to it. Keys are any bytes; they only ever reach SQLite as bound parameters. Not
// thread-safe: the game uses it from the frame thread.
class Preferences {
public:
    // Opens or creates the store at path. Never fails: a file that is not a store of ours
    // (garbage, truncated, damaged, another program's database, a folder in its place) is moved
    // aside as "<path>.broken-<n>" with a log line, and the store starts from defaults. If even
    // that is impossible (the folder cannot be created or written), it logs and keeps the values
    // in memory for this run. An empty file is taken as a new store.
    explicit Preferences(const std::string& path);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;

    // Each set is committed durably before it returns. False when it could not be saved: the
    // write failed (logged, the old value stays), or the store works in memory (the value then
    // holds for this run only).
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;  // of any type
    // True when the key is durably gone, also when it was never there; false as for a set.
    bool remove(const std::string& key);

    bool isPersistent() const { return persistent_; }  // false when working in memory

    // The process-wide store the game uses; opened at FileUtils::getInstance().getWritablePath()
    // + "preferences.sqlite" on first use, unless openShared was called first.
    static Preferences& getInstance();
    // (Re)opens the shared store at path; references from getInstance() before it are stale.
    static void openShared(const std::string& path);

private:
    enum class OpenResult { Ready, Damaged, Unusable };

    bool openFile();
    OpenResult tryOpen(std::string& problem);
    OpenResult checkContents(std::string& problem);
    bool moveAside(const std::string& problem);
    void openInMemory();
    bool prepareStatements();
    void close();

    bool findValue(const std::string& key, const char* kind, int storage) const;
    sqlite3_stmt* prepareWrite(const std::string& key, const char* kind);
    bool finishWrite(sqlite3_stmt* statement, const std::string& key);

    std::string path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace qe

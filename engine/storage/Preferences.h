#pragma once
// The player's settings and progress as typed key-value pairs, kept durably in one SQLite file.

#include <string>
#include <vector>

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
    // A group of changes that reaches the file as one commit: after a crash the store holds
    // either all of them or none. Sets and removes made while it is open belong to it, and reads
    // see them at once. Groups nest: an inner group's changes join the enclosing one and are
    // saved by the outermost commit; an inner group that ends without a commit takes back only
    // its own changes. A group that ends without a commit (an exception, an early return) is
    // rolled back. When a change in a group cannot be made, the whole outermost group fails:
    // its later changes are refused, so none is committed on its own, and it is rolled back.
    // A group is best short: it holds the store's write lock until it ends. Groups that outlive
    // their store (reopened or destroyed) are dropped with it and do nothing afterwards.
    class Transaction {
    public:
        explicit Transaction(Preferences& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Ends the group keeping its changes. True when they are saved durably (the outermost
        // group) or will be with the enclosing group (an inner one); false when the group
        // failed and was rolled back, had already ended, or the store works in memory (the
        // changes then hold for this run only).
        bool commit();

    private:
        friend class Preferences;
        Preferences* store_;
    };

    // Opens or creates the store at path. Never fails: a file that is not a store of ours
    // (garbage, truncated, damaged, another program's database, a folder in its place) is moved
    // aside as "<path>.broken-<n>" with a log line, and the store starts from defaults. A store
    // that cannot be written (the file or its folder is read-only) is read as it is, without
    // changing anything on disk, and changes to it are kept in memory for this run, with one log
    // line saying so. If the folder cannot be created or written and holds no store, it logs and
    // keeps the values in memory for this run. An empty file is taken as a new store.
    explicit Preferences(const std::string& path);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;

    // Each set outside a group is committed durably before it returns; inside one it is saved
    // with the group. A set that would leave the key as it is writes nothing. False when it
    // could not be saved: the write failed (logged, the old value stays), its group has failed,
    // or the store works in memory (the value then holds for this run only).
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
    enum class OpenResult { Ready, ReadOnly, Damaged, Unusable };

    bool openFile();
    OpenResult tryOpen(std::string& problem);
    OpenResult checkContents(std::string& problem, bool& fresh);
    OpenResult prepareFile(std::string& problem, bool fresh);
    OpenResult failure(int rc, std::string& problem) const;
    OpenResult loadReadOnly(std::string& problem, std::string& unread);
    OpenResult tryOpenForReading(const char* query, std::string& problem, bool& fresh);
    bool copyValuesFrom(sqlite3* file, std::string& problem);
    bool moveAside(const std::string& problem);
    bool openInMemory();
    bool prepareStatements();
    void close();

    void beginGroup(Transaction* group);
    bool endGroup(Transaction* group, bool keep);
    bool execute(const std::string& sql);

    bool findValue(const std::string& key, const char* kind, int storage) const;
    sqlite3_stmt* prepareWrite(const std::string& key, const char* kind);
    bool finishWrite(sqlite3_stmt* statement, const std::string& key);

    std::string path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::vector<Transaction*> groups_;  // the open groups, outermost first
    bool groupFailed_ = false;          // a change of the open outermost group was not made
};

}  // namespace qe

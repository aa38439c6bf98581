#include "engine/storage/Preferences.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

namespace qe {

namespace {

// Marks the file as ours ("Qull"), so another program's database is never taken for a store.
constexpr int kApplicationId = 0x51756C6C;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
constexpr int kMaxBrokenCopies = 1000;
// How a log line about a store that cannot be used ends: what the game does instead.
constexpr const char* kInMemory = "; keeping preferences in memory for this run";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences("
    "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)";

constexpr const char* kBool = "bool";
constexpr const char* kInt = "int";
constexpr const char* kString = "string";

// SQLite keeps these next to the database; a stale one left beside a fresh file would be
// replayed into it, so they move aside together with the file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Puts a cached statement back to its unused state when a call is done with it, so it never
// holds a read transaction open or points at a key that is gone.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementScope() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* statement_;
};

using StatementPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Runs a statement and hands its first row, if it has one, to read.
template <class Read>
int queryFirstRow(sqlite3* db, const char* sql, Read read) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StatementPtr statement(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) read(raw);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryText(sqlite3* db, const char* sql, std::string& text) {
    text.clear();
    return queryFirstRow(db, sql, [&](sqlite3_stmt* row) {
        const unsigned char* value = sqlite3_column_text(row, 0);
        if (value) text.assign(reinterpret_cast<const char*>(value), sqlite3_column_bytes(row, 0));
    });
}

int queryInt(sqlite3* db, const char* sql, long long& number) {
    number = 0;
    return queryFirstRow(db, sql,
                         [&](sqlite3_stmt* row) { number = sqlite3_column_int64(row, 0); });
}

bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// What SQLite answers when the file is there but it may not write it, or may not make the
// companions it needs beside it in the folder.
bool isReadOnly(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN;
}

// SQLite's URI form of a path, every byte that could be read as URI syntax escaped.
std::string fileUri(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || (c != 0 && std::strchr("/-._~", c));
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

// SQLite discards the companions of a file it finds is no database before we could move them
// aside with it, so such a file is recognised here, before SQLite ever sees it.
bool lacksDatabaseHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL, 16 bytes
    char header[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in || in.peek() == std::ifstream::traits_type::eof()) return false;  // empty is new
    in.read(header, sizeof header);
    return std::memcmp(header, kMagic, sizeof kMagic) != 0;
}

bool entryExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

using DatabasePtr = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

std::unique_ptr<Preferences>& sharedStore() {
    static std::unique_ptr<Preferences> store;
    return store;
}

}  // namespace

Preferences::Transaction::Transaction(Preferences& store) : store_(&store) {
    store.beginGroup(this);
}

Preferences::Transaction::~Transaction() {
    if (store_) store_->endGroup(this, false);
}

bool Preferences::Transaction::commit() {
    return store_ && store_->endGroup(this, true);
}

Preferences::Preferences(const std::string& path) : path_(path) {
    persistent_ = openFile();
    // Unless the values of a read-only file were loaded, memory starts from defaults.
    if (!db_) openInMemory();
}

Preferences::~Preferences() {
    for (Transaction* group : groups_) group->store_ = nullptr;
    close();  // rolls back a group still open
}

bool Preferences::openFile() {
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty() && !FileUtils::createDirectories(parent.string())) {
        logError("preferences: cannot create the folder of \"" + path_ + "\"" + kInMemory);
        return false;
    }
    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    if (fs::exists(status) && !fs::is_regular_file(status) && !moveAside("not a regular file")) {
        return false;
    }
    if (fs::is_regular_file(status) && lacksDatabaseHeader(path_) && !moveAside("not a database")) {
        return false;
    }
    std::string problem;
    OpenResult result = tryOpen(problem);
    if (result == OpenResult::ReadOnly) {
        close();
        std::string unread;
        result = loadReadOnly(problem, unread);
        if (result == OpenResult::Ready) {
            logError("preferences: \"" + path_ + "\" cannot be written; using the values it holds" +
                     unread + ", and changes are kept in memory for this run only");
            return false;
        }
    }
    if (result == OpenResult::Damaged) {
        close();
        if (!moveAside(problem)) return false;
        result = tryOpen(problem);
    }
    if (result != OpenResult::Ready) {
        close();
        logError("preferences: cannot use \"" + path_ + "\" (" + problem + ")" + kInMemory);
        return false;
    }
    return true;
}

Preferences::OpenResult Preferences::tryOpen(std::string& problem) {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another instance of the game writing at the same moment is waited for, not an error.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite opens a file it may not write for reading only, without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "read-only";
        return OpenResult::ReadOnly;
    }
    bool fresh = false;
    OpenResult result = checkContents(problem, fresh);
    if (result == OpenResult::Ready) result = prepareFile(problem, fresh);
    if (result == OpenResult::Ready && !prepareStatements()) {
        problem = std::string("unexpected table: ") + sqlite3_errmsg(db_);
        return OpenResult::Damaged;
    }
    return result;
}

Preferences::OpenResult Preferences::failure(int rc, std::string& problem) const {
    problem = sqlite3_errmsg(db_);
    if (isDamage(rc)) return OpenResult::Damaged;
    return isReadOnly(rc) ? OpenResult::ReadOnly : OpenResult::Unusable;
}

// Only reads, so that it serves a file that cannot be written as well.
Preferences::OpenResult Preferences::checkContents(std::string& problem, bool& fresh) {
    long long objects = 0;
    long long applicationId = 0;
    long long version = 0;
    int rc = queryInt(db_, "SELECT count(*) FROM sqlite_master", objects);
    if (rc == SQLITE_OK) rc = queryInt(db_, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = queryInt(db_, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return failure(rc, problem);
    fresh = objects == 0 && applicationId == 0;
    if (!fresh && applicationId != kApplicationId) {
        problem = "not a preferences store";
        return OpenResult::Damaged;
    }
    if (!fresh && version != kSchemaVersion) {
        problem = "unknown version " + std::to_string(version);
        return OpenResult::Damaged;
    }
    // The full check, not quick_check: that one leaves out whether the key index matches the
    // table, and a store whose index is damaged passes it yet cannot find its keys (reads give
    // defaults, or "malformed"), while a set adds a second row under the same key.
    std::string check;
    rc = queryText(db_, "PRAGMA integrity_check", check);
    if (rc != SQLITE_OK) return failure(rc, problem);
    if (check != "ok") {
        // The check lists every fault on lines of their own; the log wants one line.
        std::replace(check.begin(), check.end(), '\n', ' ');
        problem = "check failed: " + check.substr(0, 200);
        return OpenResult::Damaged;
    }
    return OpenResult::Ready;
}

Preferences::OpenResult Preferences::prepareFile(std::string& problem, bool fresh) {
    // Write-ahead log rather than a rollback journal: a commit is one append to the log and one
    // sync, instead of syncing a journal and then the database itself, and a crash in the
    // middle leaves at most an unfinished last frame that the next open ignores, so the file
    // always holds the last completed commit, be it one set or a whole group. synchronous=FULL
    // syncs the log at every commit, which is what makes each commit durable when it returns
    // (NORMAL could lose the last ones).
    std::string mode;
    int rc = queryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failure(rc, problem);
    if (mode != "wal") {
        // Still crash-safe with synchronous=FULL, only slower to commit.
        logWarning("preferences: \"" + path_ + "\" uses journal mode " + mode +
                   ", the folder does not support a write-ahead log");
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc, problem);
    if (!fresh) return OpenResult::Ready;

    // One transaction, so a crash while creating leaves either nothing or a whole store.
    const std::string create = "BEGIN IMMEDIATE;" + std::string(kCreateTable) +
                               ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                               ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                               ";COMMIT;";
    rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        OpenResult result = failure(rc, problem);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }
    return OpenResult::Ready;
}

// Copies the values of a file that cannot be written into memory. With no log beside it the
// file holds every value, and opened as immutable it is read without a lock or a shared-memory
// file, so nothing is made beside it. Values committed to a log that was never copied back
// into the file need SQLite's shared-memory index of the log; a read-only folder without one
// cannot get it, and then only the file's own values can be read.
Preferences::OpenResult Preferences::loadReadOnly(std::string& problem, std::string& unread) {
    const std::string log = path_ + "-wal";
    std::error_code ec;
    const std::uintmax_t logSize = fs::file_size(log, ec);
    const bool logged = !ec && logSize > 0;
    bool fresh = false;
    OpenResult result =
        logged ? tryOpenForReading("mode=ro", problem, fresh) : OpenResult::Unusable;
    if (result == OpenResult::ReadOnly || result == OpenResult::Unusable) {
        if (logged) unread = " except the newest ones in \"" + log + "\" (" + problem + ")";
        close();
        result = tryOpenForReading("immutable=1", problem, fresh);
    }
    if (result != OpenResult::Ready) return result;

    DatabasePtr file(std::exchange(db_, nullptr), &sqlite3_close);
    if (!openInMemory()) {
        problem = "out of memory";
        return OpenResult::Unusable;
    }
    if (!fresh && !copyValuesFrom(file.get(), problem)) {
        close();
        return OpenResult::Damaged;
    }
    return OpenResult::Ready;
}

Preferences::OpenResult Preferences::tryOpenForReading(const char* query, std::string& problem,
                                                       bool& fresh) {
    int rc = sqlite3_open_v2(fileUri(path_, query).c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return checkContents(problem, fresh);
}

bool Preferences::copyValuesFrom(sqlite3* file, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    int rc =
        sqlite3_prepare_v2(file, "SELECT key, kind, value FROM preferences", -1, &raw, nullptr);
    StatementPtr rows(raw, &sqlite3_finalize);
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        StatementScope scope(upsert_);
        for (int column = 0; column < 3; ++column) {
            sqlite3_bind_value(upsert_, column + 1, sqlite3_column_value(raw, column));
        }
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            problem = std::string("cannot copy its values: ") + sqlite3_errmsg(db_);
            return false;
        }
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        problem = std::string("unexpected table: ") + sqlite3_errmsg(file);
        return false;
    }
    return true;
}

bool Preferences::prepareStatements() {
    return sqlite3_prepare_v2(db_, "SELECT kind, value FROM preferences WHERE key = ?1", -1,
                              &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              // A value set again as it is changes no page, so no commit.
                              "INSERT OR REPLACE INTO preferences(key, kind, value) "
                              "SELECT ?1, ?2, ?3 WHERE NOT EXISTS (SELECT 1 FROM preferences "
                              "WHERE key = ?1 AND kind = ?2 AND value IS ?3)",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?1", -1, &delete_,
                              nullptr) == SQLITE_OK;
}

bool Preferences::moveAside(const std::string& problem) {
    for (int n = 1; n <= kMaxBrokenCopies; ++n) {
        const std::string target = path_ + ".broken-" + std::to_string(n);
        bool taken = entryExists(target);
        for (const char* suffix : kCompanionSuffixes) taken = taken || entryExists(target + suffix);
        if (taken) continue;

        std::error_code ec;
        fs::rename(path_, target, ec);
        for (const char* suffix : kCompanionSuffixes) {
            if (!ec && entryExists(path_ + suffix)) fs::rename(path_ + suffix, target + suffix, ec);
        }
        if (ec) {
            logError("preferences: \"" + path_ + "\": " + problem +
                     ", and it cannot be moved to \"" + target + "\": " + ec.message() + kInMemory);
            return false;
        }
        logError("preferences: \"" + path_ + "\": " + problem + "; moved it to \"" + target +
                 "\" and starting from defaults");
        return true;
    }
    logError("preferences: \"" + path_ + "\": " + problem +
             ", and there are too many broken copies beside it to keep another" + kInMemory);
    return false;
}

bool Preferences::openInMemory() {
    close();
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !prepareStatements()) {
        // Only when memory itself runs out; every call then answers with its default.
        logError("preferences: cannot keep preferences even in memory");
        close();
        return false;
    }
    return true;
}

void Preferences::close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void Preferences::beginGroup(Transaction* group) {
    const bool outermost = groups_.empty();
    if (outermost) groupFailed_ = false;
    groups_.push_back(group);
    if (groupFailed_) return;
    // Immediate: the write lock is taken (or waited for) at the start, so a change in the group
    // never finds another writer in its way halfway through.
    if (!execute(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT g" + std::to_string(groups_.size()))) {
        logError("preferences: cannot start a group of changes in \"" + path_ +
                 "\": " + (db_ ? sqlite3_errmsg(db_) : "no store"));
        groupFailed_ = true;
    }
}

bool Preferences::endGroup(Transaction* group, bool keep) {
    auto found = std::find(groups_.begin(), groups_.end(), group);
    if (found == groups_.end()) return false;
    // Groups still open inside this one end with it: their savepoints go with its own.
    const std::size_t level = static_cast<std::size_t>(found - groups_.begin()) + 1;
    for (auto inner = found; inner != groups_.end(); ++inner) (*inner)->store_ = nullptr;
    groups_.erase(found, groups_.end());

    if (level > 1) {
        // A failed group is rolled back whole by its outermost group.
        if (groupFailed_) return false;
        const std::string name = "g" + std::to_string(level);
        if (execute(keep ? "RELEASE " + name : "ROLLBACK TO " + name + "; RELEASE " + name)) {
            return keep && persistent_;
        }
        logError("preferences: cannot end a group of changes in \"" + path_ +
                 "\": " + sqlite3_errmsg(db_));
        groupFailed_ = true;
        return false;
    }

    if (keep && !groupFailed_) {
        if (execute("COMMIT")) return persistent_;
        logError("preferences: cannot save a group of changes in \"" + path_ +
                 "\": " + sqlite3_errmsg(db_) + "; none of it was kept");
    } else if (keep) {
        logError("preferences: a group of changes in \"" + path_ +
                 "\" failed; none of it was kept");
    }
    // SQLite may have rolled back already, on the error that failed the group.
    if (db_ && !sqlite3_get_autocommit(db_)) execute("ROLLBACK");
    return false;
}

bool Preferences::execute(const std::string& sql) {
    return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Preferences::findValue(const std::string& key, const char* kind, int storage) const {
    if (!select_ || !bindText(select_, 1, key)) return false;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const unsigned char* storedKind = sqlite3_column_text(select_, 0);
        return storedKind && std::strcmp(reinterpret_cast<const char*>(storedKind), kind) == 0 &&
               sqlite3_column_type(select_, 1) == storage;
    }
    if (rc != SQLITE_DONE) {
        logWarning("preferences: cannot read \"" + key + "\" from \"" + path_ +
                   "\": " + sqlite3_errmsg(db_));
    }
    return false;
}

bool Preferences::getBool(const std::string& key, bool defaultValue) const {
    StatementScope scope(select_);
    if (!findValue(key, kBool, SQLITE_INTEGER)) return defaultValue;
    return sqlite3_column_int64(select_, 1) != 0;
}

int Preferences::getInt(const std::string& key, int defaultValue) const {
    StatementScope scope(select_);
    if (!findValue(key, kInt, SQLITE_INTEGER)) return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(select_, 1);
    if (value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
}

std::string Preferences::getString(const std::string& key, const std::string& defaultValue) const {
    StatementScope scope(select_);
    if (!findValue(key, kString, SQLITE_TEXT)) return defaultValue;
    const unsigned char* text = sqlite3_column_text(select_, 1);
    if (!text) return defaultValue;
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
}

bool Preferences::has(const std::string& key) const {
    StatementScope scope(select_);
    return select_ && bindText(select_, 1, key) && sqlite3_step(select_) == SQLITE_ROW;
}

sqlite3_stmt* Preferences::prepareWrite(const std::string& key, const char* kind) {
    if (!upsert_ || !bindText(upsert_, 1, key) ||
        sqlite3_bind_text(upsert_, 2, kind, -1, SQLITE_STATIC) != SQLITE_OK) {
        return nullptr;
    }
    return upsert_;
}

bool Preferences::finishWrite(sqlite3_stmt* statement, const std::string& key) {
    const bool grouped = !groups_.empty();
    // Once its group has failed, a change would be committed on its own, outside any group.
    if (grouped && groupFailed_) return false;
    if (!statement || sqlite3_step(statement) != SQLITE_DONE) {
        logError("preferences: cannot save \"" + key + "\" in \"" + path_ +
                 "\": " + (db_ ? sqlite3_errmsg(db_) : "no store"));
        groupFailed_ = grouped;
        return false;
    }
    return persistent_;
}

bool Preferences::setBool(const std::string& key, bool value) {
    StatementScope scope(upsert_);
    sqlite3_stmt* statement = prepareWrite(key, kBool);
    if (statement) sqlite3_bind_int64(statement, 3, value ? 1 : 0);
    return finishWrite(statement, key);
}

bool Preferences::setInt(const std::string& key, int value) {
    StatementScope scope(upsert_);
    sqlite3_stmt* statement = prepareWrite(key, kInt);
    if (statement) sqlite3_bind_int64(statement, 3, value);
    return finishWrite(statement, key);
}

bool Preferences::setString(const std::string& key, const std::string& value) {
    StatementScope scope(upsert_);
    sqlite3_stmt* statement = prepareWrite(key, kString);
    if (statement && !bindText(statement, 3, value)) statement = nullptr;
    return finishWrite(statement, key);
}

bool Preferences::remove(const std::string& key) {
    StatementScope scope(delete_);
    return finishWrite(delete_ && bindText(delete_, 1, key) ? delete_ : nullptr, key);
}

Preferences& Preferences::getInstance() {
    std::unique_ptr<Preferences>& store = sharedStore();
    if (!store) {
        store = std::make_unique<Preferences>(FileUtils::getInstance().getWritablePath() +
                                              "preferences.sqlite");
    }
    return *store;
}

void Preferences::openShared(const std::string& path) {
    std::unique_ptr<Preferences>& store = sharedStore();
    store.reset();  // closes the old file first, in case it is the same one
    store = std::make_unique<Preferences>(path);
}

}  // namespace qe

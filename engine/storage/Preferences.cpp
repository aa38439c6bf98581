#include "engine/storage/Preferences.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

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

std::unique_ptr<Preferences>& sharedStore() {
    static std::unique_ptr<Preferences> store;
    return store;
}

}  // namespace

Preferences::Preferences(const std::string& path) : path_(path) {
    persistent_ = openFile();
    if (!persistent_) openInMemory();
}

Preferences::~Preferences() {
    close();
}

bool Preferences::openFile() {
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty() && !FileUtils::createDirectories(parent.string())) {
        logError("preferences: cannot create the folder of \"" + path_ +
                 "\"; keeping preferences in memory for this run");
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
    if (result == OpenResult::Damaged) {
        close();
        if (!moveAside(problem)) return false;
        result = tryOpen(problem);
    }
    if (result != OpenResult::Ready) {
        close();
        logError("preferences: cannot use \"" + path_ + "\" (" + problem +
                 "); keeping preferences in memory for this run");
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
    OpenResult result = checkContents(problem);
    if (result == OpenResult::Ready && !prepareStatements()) {
        problem = std::string("unexpected table: ") + sqlite3_errmsg(db_);
        return OpenResult::Damaged;
    }
    return result;
}

Preferences::OpenResult Preferences::checkContents(std::string& problem) {
    auto failure = [&](int rc) {
        problem = sqlite3_errmsg(db_);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    };
    long long objects = 0;
    long long applicationId = 0;
    long long version = 0;
    int rc = queryInt(db_, "SELECT count(*) FROM sqlite_master", objects);
    if (rc == SQLITE_OK) rc = queryInt(db_, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = queryInt(db_, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return failure(rc);
    const bool fresh = objects == 0 && applicationId == 0;
    if (!fresh && applicationId != kApplicationId) {
        problem = "not a preferences store";
        return OpenResult::Damaged;
    }
    if (!fresh && version != kSchemaVersion) {
        problem = "unknown version " + std::to_string(version);
        return OpenResult::Damaged;
    }

    // Write-ahead log rather than a rollback journal: a commit is one append to the log and one
    // sync, instead of syncing a journal and then the database itself, and a crash in the
    // middle leaves at most an unfinished last frame that the next open ignores, so the file
    // always holds the last completed set. synchronous=FULL syncs the log at every commit,
    // which is what makes each set durable when it returns (NORMAL could lose the last ones).
    std::string mode;
    rc = queryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failure(rc);
    if (mode != "wal") {
        // Still crash-safe with synchronous=FULL, only slower to commit.
        logWarning("preferences: \"" + path_ + "\" uses journal mode " + mode +
                   ", the folder does not support a write-ahead log");
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc);

    if (fresh) {
        // One transaction, so a crash while creating leaves either nothing or a whole store.
        const std::string create = "BEGIN IMMEDIATE;" + std::string(kCreateTable) +
                                   ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                   ";COMMIT;";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            OpenResult result = failure(rc);
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    }

    std::string check;
    rc = queryText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failure(rc);
    if (check != "ok") {
        // The check lists every fault on lines of their own; the log wants one line.
        std::replace(check.begin(), check.end(), '\n', ' ');
        problem = "check failed: " + check.substr(0, 200);
        return OpenResult::Damaged;
    }
    return OpenResult::Ready;
}

bool Preferences::prepareStatements() {
    return sqlite3_prepare_v2(db_, "SELECT kind, value FROM preferences WHERE key = ?1", -1,
                              &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT OR REPLACE INTO preferences(key, kind, value) "
                              "VALUES(?1, ?2, ?3)",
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
                     ", and it cannot be moved to \"" + target + "\": " + ec.message());
            return false;
        }
        logError("preferences: \"" + path_ + "\": " + problem + "; moved it to \"" + target +
                 "\" and starting from defaults");
        return true;
    }
    logError("preferences: \"" + path_ + "\": " + problem +
             ", and there are too many broken copies beside it to keep another");
    return false;
}

void Preferences::openInMemory() {
    close();
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !prepareStatements()) {
        // Only when memory itself runs out; every call then answers with its default.
        logError("preferences: cannot keep preferences even in memory");
        close();
    }
}

void Preferences::close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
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
    if (!statement || sqlite3_step(statement) != SQLITE_DONE) {
        logError("preferences: cannot save \"" + key + "\" in \"" + path_ +
                 "\": " + (db_ ? sqlite3_errmsg(db_) : "no store"));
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

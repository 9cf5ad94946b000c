/*
 * Stores integers, flags and strings in one SQLite table through two prepared statements, a select
 * and an upsert, that are prepared once per connection. Opening tries an existing file, sets it
 * aside if that fails, creates a new one, and as a last resort uses a database in memory. A getter
 * locks the mutex, steps the select through find and converts the current row before the statement
 * is reset; the setters all go through store. Without prepared statements, getters return their
 * default and setters do nothing.
 */
#include "engine/platform/UserDefault.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

const char* const kTag = "UserDefault";

bool fileExists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// SQLite integers have 64 bits: a stored 3000000000 comes back as 2147483647 instead of being
// wrapped by the cast.
int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Leaves the statement ready for its next use however the caller returns; a
// statement left mid-step would also hold the database's read lock.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        // A reset alone keeps the bound values, so they are cleared separately.
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

UserDefault& UserDefault::getInstance() {
    // The writable path is read once, on the first call; a later change of directory takes effect
    // only through reopen.
    static UserDefault instance(FileUtils::getInstance().getWritablePath());
    return instance;
}

UserDefault::UserDefault(const std::string& directory) { open(directory); }

UserDefault::~UserDefault() { close(); }

void UserDefault::reopen(const std::string& directory) {
    // Held across both steps so that no other thread meets the store between two databases. close
    // and open take no lock themselves, because this mutex is not recursive.
    std::lock_guard<std::mutex> lock(mutex_);
    close();
    open(directory);
}

void UserDefault::close() {
    // Statements go before the connection, since sqlite3_close refuses while any are left.
    // Finalizing null does nothing, so this also serves a half-finished openFile and may run
    // twice.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// On failure everything opened so far is released and db_ is null again; open tests db_ to decide
// whether to try the next path.
bool UserDefault::openFile(const std::string& path, bool create) {
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // A failed open usually still yields a handle, which carries the error text and has to be
    // closed; it is null only when memory ran out.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        ENG_LOGE(kTag, "cannot open '%s': %s", path.c_str(), db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // quick_check reads every page of the file: a file that is not SQLite, or
    // that was cut short or overwritten, fails here rather than on a later set.
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        verdict = sqlite3_errmsg(db_);
    }
    // Must precede the close below, which cannot release the connection while this statement
    // exists.
    sqlite3_finalize(check);
    if (verdict != "ok") {
        ENG_LOGE(kTag, "database '%s' is damaged: %s", path.c_str(), verdict.c_str());
        close();
        return false;
    }
    // The table has to exist before the statements naming it can be prepared. Its value column has
    // no declared type, so integers and text keep the type they were bound with, which find
    // reports. When preparing fails rather than the exec, error stays null and the connection's
    // message is logged.
    char* error = nullptr;
    if (sqlite3_exec(db_,
                     "PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value);",
                     nullptr, nullptr, &error) != SQLITE_OK ||
        !prepareStatements()) {
        ENG_LOGE(kTag, "database '%s' is unusable: %s", path.c_str(), error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        close();
        return false;
    }
    return true;
}

// If the second prepare fails the first statement remains allocated; openFile then calls close,
// which finalizes it.
bool UserDefault::prepareStatements() {
    return sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &upsert_, nullptr) == SQLITE_OK;
}

void UserDefault::moveAside(const std::string& reason) {
    // The journal belongs to the damaged file; left under its old name it
    // would be played back into the fresh database.
    const char* suffixes[] = {"", "-journal", "-wal", "-shm"};
    // A file that cannot be renamed is deleted, so that it does not stand in the way of the fresh
    // store. POSIX rename replaces an earlier file of the same ".corrupt" name.
    for (const char* suffix : suffixes) {
        std::string from = path_ + suffix;
        std::string to = path_ + ".corrupt" + suffix;
        if (fileExists(from) && std::rename(from.c_str(), to.c_str()) != 0)
            std::remove(from.c_str());
    }
    ENG_LOGW(kTag, "moved the damaged store aside to '%s.corrupt' (%s); starting a fresh one", path_.c_str(),
             reason.c_str());
}

void UserDefault::open(const std::string& directory) {
    path_ = directory;
    // "/save" becomes "/save/UserDefault.sqlite". An empty directory gets no slash, which keeps
    // the path relative instead of pointing at the root.
    if (!path_.empty() && path_.back() != '/') path_.push_back('/');
    path_ += kFileName;

    // openFile has already closed the file when moveAside renames it, and db_ is null, so the next
    // step creates a new database.
    if (fileExists(path_) && !openFile(path_, false)) moveAside("it failed to open or to check");
    if (!db_ && !openFile(path_, true)) {
        // Keep the game playable: values last until the process ends.
        ENG_LOGE(kTag, "cannot create '%s'; keeping values in memory only", path_.c_str());
        // SQLite's name for a database without a file. If even this fails, the statements stay
        // null and getters give their defaults.
        path_ = ":memory:";
        openFile(path_, true);
    }
}

// The caller must hold the mutex, have a ResetOnExit in place and read the column before that
// runs. A failed read and a stored SQL NULL both count as Missing, so the caller's default
// applies.
UserDefault::Stored UserDefault::find(const std::string& key) {
    if (!select_) return Stored::Missing;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return Stored::Missing;
    if (rc != SQLITE_ROW) {
        ENG_LOGE(kTag, "cannot read '%s': %s", key.c_str(), sqlite3_errmsg(db_));
        return Stored::Missing;
    }
    switch (sqlite3_column_type(select_, 0)) {
        case SQLITE_INTEGER: return Stored::Integer;
        case SQLITE_FLOAT: return Stored::Real;
        case SQLITE_TEXT: return Stored::Text;
        case SQLITE_BLOB: return Stored::Blob;
        default: return Stored::Missing;
    }
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!select_) return defaultValue;
    // Declared after the lock, so it is destroyed first and the reset happens with the mutex still
    // held.
    ResetOnExit reset{select_};
    switch (find(key)) {
        case Stored::Missing: return defaultValue;
        case Stored::Integer: return clampToInt(sqlite3_column_int64(select_, 0));
        case Stored::Real: return Value(sqlite3_column_double(select_, 0)).asInt();
        default:
            return Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)),
                                     static_cast<size_t>(sqlite3_column_bytes(select_, 0))))
                .asInt();
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!select_) return defaultValue;
    ResetOnExit reset{select_};
    switch (find(key)) {
        case Stored::Missing: return defaultValue;
        case Stored::Integer: return sqlite3_column_int64(select_, 0) != 0;
        case Stored::Real: return sqlite3_column_double(select_, 0) != 0.0;
        default:
            return Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)),
                                     static_cast<size_t>(sqlite3_column_bytes(select_, 0))))
                .asBool();
    }
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!select_) return defaultValue;
    ResetOnExit reset{select_};
    switch (find(key)) {
        case Stored::Missing: return defaultValue;
        // Gives all 64 bits as text, without the clamp of getIntegerForKey: 3000000000 becomes
        // "3000000000".
        case Stored::Integer: return std::to_string(sqlite3_column_int64(select_, 0));
        case Stored::Real: return Value(sqlite3_column_double(select_, 0)).asString();
        default:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)),
                               static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
    }
}

// type selects the value parameter: text is dereferenced only for SQLITE_TEXT and must then not be
// null; otherwise integer is bound.
void UserDefault::store(const std::string& key, int type, long long integer, const std::string* text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!upsert_) return;
    ResetOnExit reset{upsert_};
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the bind, so the caller's strings need
    // not outlive it.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (type == SQLITE_TEXT)
        sqlite3_bind_text(upsert_, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_int64(upsert_, 2, integer);
    // Outside an explicit transaction each statement commits on its own, and
    // with synchronous=FULL the commit is on disk when step returns.
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        ENG_LOGE(kTag, "cannot store '%s': %s", key.c_str(), sqlite3_errmsg(db_));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) { store(key, SQLITE_INTEGER, value, nullptr); }

// Flags are kept as integer 1 or 0, so getIntegerForKey can read them too.
void UserDefault::setBoolForKey(const std::string& key, bool value) { store(key, SQLITE_INTEGER, value ? 1 : 0, nullptr); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, SQLITE_TEXT, 0, &value);
}

}  // namespace eng

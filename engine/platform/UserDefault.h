#pragma once
// UserDefault: the key-value store for the player's small state (coins,
// purchase flags, the chosen hero, the rating prompt's counters).
//
// One SQLite database, "UserDefault.sqlite" in the writable directory, with
// synchronous=FULL and every set committed as its own transaction: once a set
// returns, the value survives the process being killed. Keys are always bound
// as parameters, never pasted into SQL, because they come from catalogue files.
// A database that is not SQLite or fails its quick check is renamed with a
// ".corrupt" suffix and a fresh one is created in its place.
//
// Depends on: engine/platform (FileUtils, for the writable directory), SQLite.
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class UserDefault {
public:
    /// The store of the game, opened in FileUtils' writable directory on first use.
    static UserDefault& getInstance();

    /// A store of its own in `directory` (tests; tools that inspect a save).
    explicit UserDefault(const std::string& directory);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    /// The stored value, or `defaultValue` when the key is absent. A value
    /// stored as another type is converted as the generic value converts.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    /// Stores the value durably before returning; a failure is logged and
    /// leaves the previous value in place.
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// Nothing left to do: every set is already on disk. Kept so callers can
    /// say where their change is meant to be final.
    void flush() {}

    /// Closes the database and opens the one in `directory` (tests; a host
    /// that moves the writable directory after the store was first used).
    void reopen(const std::string& directory);

    /// The database file in use; ":memory:" when no file could be opened.
    const std::string& getDatabasePath() const { return path_; }

    static constexpr const char* kFileName = "UserDefault.sqlite";

private:
    enum class Stored { Missing, Integer, Real, Text, Blob };

    void open(const std::string& directory);
    void close();
    bool openFile(const std::string& path, bool create);
    bool prepareStatements();
    void moveAside(const std::string& reason);
    /// Runs the select for `key`; on Stored != Missing, the statement's row is current.
    Stored find(const std::string& key);
    void store(const std::string& key, int type, long long integer, const std::string* text);

    std::mutex mutex_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace eng

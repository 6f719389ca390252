#pragma once
#include <mutex>
#include <string>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The desktop preference store: one SQLite file in WAL mode. Every set is its own transaction
// and has reached the file (the WAL) when it returns, so a killed process keeps every set that
// returned. Keys and values are always bound parameters. A file that is corrupt or cannot be
// read is moved aside with an error line and a fresh store starts; when even that fails the
// store keeps working in memory.
class SqliteKeyValueStore : public KeyValueStore {
public:
    explicit SqliteKeyValueStore(std::string path);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Sets are durable already; this folds the WAL back into the main file.
    void Save() override;

    const std::string& Path() const { return path_; }
    // False when the file could not be opened at all and the store lives in memory.
    bool OnDisk() const { return onDisk_; }
    // The name the last unusable file was moved to (empty when none was).
    const std::string& MovedAsidePath() const { return movedAside_; }

private:
    enum Stmt { kSet, kGet, kHas, kDelete, kDeleteAll, kStmtCount };

    bool Open();
    bool OpenAt(const std::string& path, bool checkIntegrity, int& failCode);
    void Close();
    void MoveAside(const std::string& why);
    sqlite3_stmt* Prepared(Stmt s);
    // Runs a write statement; on a corrupt file it restarts the store and tries once more.
    template <typename Bind>
    void Write(Stmt s, const std::string& key, Bind bind);
    template <typename T, typename Read>
    T Read(const std::string& key, T def, Read read);
    bool Failed(int rc, const char* what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[kStmtCount] = {};
    bool onDisk_ = false;
    std::string movedAside_;
    std::recursive_mutex mutex_;
};

}  // namespace platform

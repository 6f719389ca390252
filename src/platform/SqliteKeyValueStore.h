#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The desktop preference store: one SQLite file in WAL mode. The writes of a frame are one
// transaction, opened by the first of them and committed by CommitFrame: a commit has reached
// the file (the WAL) when it returns, so a killed process keeps every committed frame whole and
// nothing of the frame it was killed in. A set costs a write inside the open transaction. Keys
// and values are always bound parameters. A file that is corrupt or cannot be read is moved
// aside with an error line and a fresh store starts (the open frame's writes are written again
// into it); when even that fails the store keeps working in memory. A commit that fails (a full
// disk) keeps the frame's writes, logs once and tries again at the next commit.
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
    void CommitFrame() override;
    // Commits, then folds the WAL back into the main file.
    void Save() override;

    const std::string& Path() const { return path_; }
    // False when the file could not be opened at all and the store lives in memory.
    bool OnDisk() const { return onDisk_; }
    // The name the last unusable file was moved to (empty when none was).
    const std::string& MovedAsidePath() const { return movedAside_; }

private:
    enum Stmt { kSet, kGet, kHas, kDelete, kDeleteAll, kBegin, kCommit, kStmtCount };
    // One write of the open frame, kept until its commit so that it can be written again.
    struct Op {
        Stmt stmt;
        std::string key;
        std::variant<std::monostate, std::int64_t, double, std::string> value;
    };

    bool Open();
    bool OpenAt(const std::string& path, bool checkIntegrity, int& failCode);
    void Close();
    void MoveAside(const std::string& why);
    // Opens the frame's transaction if none is open.
    void Begin();
    int Run(const Op& op);
    // Opens a fresh transaction holding the frame's writes so far.
    void Replay();
    // Runs a write inside the frame's transaction; on a corrupt file it restarts the store
    // (with the frame so far) and tries once more.
    void Write(Op op);
    template <typename T, typename Read>
    T Read(const std::string& key, T def, Read read);
    bool Failed(int rc, const char* what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[kStmtCount] = {};
    bool onDisk_ = false;
    bool inFrame_ = false;
    bool commitFailing_ = false;
    std::vector<Op> frame_;
    std::string movedAside_;
    std::recursive_mutex mutex_;
};

}  // namespace platform

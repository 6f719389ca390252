#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The desktop preference store: one SQLite file in WAL mode. The writes of a frame are one
// transaction, opened by the first of them and committed by CommitFrame: a commit has reached
// the file (the WAL) when it returns, so a killed process keeps every committed frame whole and
// nothing of the frame it was killed in. A set costs a write inside the open transaction; a
// key read again before it is written is answered from memory (one copy of the game owns the
// file). Keys and values are always bound parameters. The frame's writes are kept until its
// commit, so that they can be written again wherever the store goes on.
//
// The player's file is never given up for a fault that is not the file's own:
// - Opening runs the full integrity check. Only a file SQLite finds is not a database or is
//   corrupt (the check agreeing), or another program's SQLite file (no "kv" table of the
//   store's shape; a warning), is moved aside ("<path>.corrupt-<time>") for a fresh store. A
//   file with our table and more (an index, a view, ANALYZE's statistics) is the store: a
//   warning names the rest, which is left alone.
// - Any other failure at open (read-only file, no permission, an I/O error) keeps the file as it
//   is: one error line, and the store runs on a copy of its committed values in memory until the
//   game quits; the next start tries the file again.
// - The same failure on a write or a commit (an I/O error, a file-size limit, a full disk) may
//   pass: one error line, the store goes on from a copy of its committed values in memory, and
//   every change since the file's last commit is held. The file is tried again at the next
//   frame's commit, then less and less often (up to every 4 s); the first try that gets through
//   writes every held change in one transaction and says so. Save() gives it a last try, and
//   an error line counts the changes lost if that fails too.
// - One copy of the game uses a file at a time (a lock on "<path>.lock"): a second one runs in
//   memory and InUseElsewhere() says so, so that the app can refuse to start. A lock file that
//   cannot be used (a folder in its place, no permission) leaves the file untouched too, and
//   LockProblem() says why.
// - A frame that finds the file locked by another program fails fast (the first try waits 20 ms,
//   later ones not at all until a write gets through): its writes are kept in memory, read back
//   from there, and written with the next write or commit that gets through. Save(), which the
//   app calls as the game ends, waits up to 2 s for them and logs an error if they still cannot
//   be written.
// - Committed frames live in the write-ahead log ("<path>-wal") until they are folded into the
//   main file. Checkpoint() asks for that fold after the frame's commit: a passive checkpoint on
//   a thread of its own with its own connection, so that a slow disk never holds up a frame
//   (a fold still running when the next is asked for leaves that one to the next commit).
//   Save() folds too, and SQLite on its own every 1,000 pages. A log found damaged or cut at
//   open (SQLite then drops every frame from the fault on) is a warning that counts the frames
//   dropped.
// - An empty file, or a missing one where `othersSaved` says the folder holds other saved
//   files, gets a warning naming what was found; the store then starts empty.
class SqliteKeyValueStore : public KeyValueStore {
public:
    struct Options {
        bool othersSaved = false;
        // The SQLite file layer to open the file with (null: the default); tests pass one
        // whose writes fail for a while.
        const char* vfs = nullptr;
        // Seconds of a steady clock, for the retries' back-off (null: the system's).
        std::function<double()> clock;
    };
    explicit SqliteKeyValueStore(std::string path, bool othersSaved = false);
    SqliteKeyValueStore(std::string path, Options options);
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
    void Checkpoint() override;

    const std::string& Path() const { return path_; }
    // False while the store lives in memory (the file could not be used, or another copy of the
    // game holds it).
    bool OnDisk() const { return onDisk_; }
    // True when another copy of the game held the file at open.
    bool InUseElsewhere() const { return inUseElsewhere_; }
    // True when another copy of the game holds the file at `path` now: asked before a start, so
    // that a second copy can stop without opening it. Makes no file.
    static bool HeldElsewhere(const std::string& path);
    // Why the lock file could not be used, naming it (empty when it could): the store then
    // runs in memory, and the app refuses to start.
    const std::string& LockProblem() const { return lockProblem_; }
    // The name the last unusable file was moved to (empty when none was).
    const std::string& MovedAsidePath() const { return movedAside_; }
    // Writes held back by a lock, not yet in the file even uncommitted.
    std::size_t PendingWrites() const { return inFrame_ ? 0 : pending_.size(); }
    // Keys changed since a passing write error that the file does not hold yet.
    std::size_t HeldChanges() const { return held_.size() + (heldWipe_ ? 1 : 0); }

private:
    enum Stmt { kSet, kGet, kHas, kDelete, kDeleteAll, kBegin, kCommit, kRollback, kStmtCount };
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
    struct Op {
        Stmt stmt;
        std::string key;
        Value value;
    };
    // What opening a file found.
    enum class Fault { None, Damaged, Foreign, Other };
    enum class Lock { Taken, Held, Unusable };
    struct OpenResult {
        Fault fault = Fault::None;
        std::string why;
    };

    void Open();
    OpenResult OpenAt(const std::string& path, bool checkIntegrity);
    bool Prepare();
    void Close();
    Lock TakeLock();
    void MoveAside(const std::string& why, bool warningOnly = false);
    // Runs on memory from here on, starting from what `source` holds (when it can be read);
    // false when nothing could be copied.
    bool UseMemory(sqlite3* source);
    // After a passing write error: keeps `op` for the file.
    void Hold(const Op& op);
    // Tries to write the held changes into the file (when the back-off allows, or `now`);
    // true once they are in it.
    bool RetryFile(bool now);
    // Whether the open file really is damaged (a full integrity check).
    bool ConfirmedDamaged();
    int Run(const Op& op);
    // Opens the frame's transaction with the frame's writes so far; false while the file is
    // locked (they stay held back).
    bool Begin();
    // After a failed write or commit: held back on a lock; a fresh file when this one is
    // damaged; memory for any other fault. Then the frame is written again where it goes on.
    void Recover(int rc);
    void Write(Op op);
    // The value a held-back write gives `key`: nullopt when none touches it, a monostate
    // when it is deleted.
    std::optional<Value> PendingValue(const std::string& key) const;
    template <typename T>
    static T As(const Value& value, T def);
    template <typename T>
    T Read(const std::string& key, T def);
    bool Failed(int rc, const char* what);
    // After a commit that reached the file: starts the fold asked for, if any.
    void StartCheckpoint();
    void JoinCheckpoint();

    std::string path_;
    bool othersSaved_ = false;
    const char* vfs_ = nullptr;
    std::function<double()> clock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[kStmtCount] = {};
    bool onDisk_ = false;
    bool inUseElsewhere_ = false;
    int lockFd_ = -1;
    std::string lockProblem_;
    std::string movedAside_;
    std::vector<Op> pending_;  // the frame's writes since the last commit
    // What SQLite last answered for a key (a monostate: no such key), until a write to it or
    // anything that changes what SQLite holds: settings are read each time a sound plays.
    std::map<std::string, Value, std::less<>> read_;
    bool inFrame_ = false;  // a transaction is open holding all of them
    bool busyLogged_ = false;
    std::size_t givenUpAtSave_ = 0;  // held-back writes that Save waited for in vain
    // After a passing write error: the changes the file misses (a monostate: deleted), after a
    // wipe when `heldWipe_`, and when the file is tried next.
    bool retrying_ = false;
    std::map<std::string, Value> held_;
    bool heldWipe_ = false;
    double retryDelay_ = 0.0;
    double nextRetryAt_ = 0.0;
    bool heldLossLogged_ = false;
    bool checkpointWanted_ = false;
    std::thread checkpointer_;
    std::atomic<bool> checkpointing_{false};
    std::atomic<int> checkpointResult_{0};
    std::recursive_mutex mutex_;
};

}  // namespace platform

#include "platform/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <type_traits>

#include "engine/util/Log.h"
#include "platform/DateTime.h"

namespace platform {
namespace {

// The value column has no declared type, so SQLite keeps each value's own storage class
// (INTEGER, REAL or TEXT): that class is the value's type, and a get of another type answers
// the default.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

constexpr const char* kSql[] = {
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT value FROM kv WHERE key = ?1",
    "SELECT 1 FROM kv WHERE key = ?1",
    "DELETE FROM kv WHERE key = ?1",
    "DELETE FROM kv",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// A lock held by another program is waited for this long at most: a frame must not stall.
constexpr int kBusyMillis = 20;
// On closing there is no frame to keep: a held-back write may wait longer to get through.
constexpr int kClosingBusyMillis = 2000;
// After a passing write error the file is tried at the next commit, then after these waits,
// each twice the last.
constexpr double kFirstRetrySeconds = 0.25;
constexpr double kLastRetrySeconds = 4.0;

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// What SQLite says only of a file that is not (or no longer) a database of ours.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

// The answer of a statement as text lines (one a row, first column), or nullopt on failure
// (the code goes to `rc`).
std::optional<std::vector<std::string>> Rows(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return std::nullopt;
    std::vector<std::string> out;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return std::nullopt;
    rc = SQLITE_OK;
    return out;
}

// What SQLite will drop of the write-ahead log when it opens the file: it replays the log's
// frames up to the last commit before the first frame that is cut short or fails its checksum.
struct WalCheck {
    const char* fault = nullptr;  // "damaged", "cut", or none
    std::size_t dropped = 0;      // frames of the log's current run from the last good commit on
};

WalCheck CheckWal(const std::string& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u8 = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])); };
    auto be32 = [&](std::size_t at) {
        return u8(at) << 24 | u8(at + 1) << 16 | u8(at + 2) << 8 | u8(at + 3);
    };
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    if (b.empty()) return {};
    if (b.size() < kHeader) return {"cut", 0};
    const std::uint32_t magic = be32(0);
    std::uint32_t pageSize = be32(8);
    if (pageSize == 1) pageSize = 65536;
    const bool sane = (magic == 0x377f0682 || magic == 0x377f0683) && pageSize >= 512 && pageSize <= 65536 &&
                      (pageSize & (pageSize - 1)) == 0;
    const std::size_t frameSize = (sane ? pageSize : 4096) + kFrameHeader;
    const std::size_t frames = (b.size() - kHeader + frameSize - 1) / frameSize;
    if (!sane) return {"damaged", frames};
    // The checksum runs over 32-bit words in the order the magic number says.
    const bool bigEndian = magic & 1;
    auto word = [&](std::size_t at) {
        return bigEndian ? be32(at) : u8(at) | u8(at + 1) << 8 | u8(at + 2) << 16 | u8(at + 3) << 24;
    };
    std::uint32_t s0 = 0, s1 = 0;
    auto sum = [&](std::size_t from, std::size_t n) {
        for (std::size_t i = from; i < from + n; i += 8) {
            s0 += word(i) + s1;
            s1 += word(i + 4) + s0;
        }
    };
    sum(0, 24);
    if (s0 != be32(24) || s1 != be32(28)) return {"damaged", frames};
    const std::uint32_t salt1 = be32(16), salt2 = be32(20);
    std::size_t lastCommit = 0, i = 0;
    const char* fault = nullptr;
    for (; i < frames; ++i) {
        const std::size_t at = kHeader + i * frameSize;
        if (at + kFrameHeader <= b.size() && (be32(at + 8) != salt1 || be32(at + 12) != salt2))
            break;  // a frame of an earlier run, left behind when the log started over
        if (at + frameSize > b.size()) {
            fault = "cut";
            break;
        }
        sum(at, 8);
        sum(at + kFrameHeader, pageSize);
        if (s0 != be32(at + 16) || s1 != be32(at + 20)) {
            fault = "damaged";
            break;
        }
        if (be32(at + 4) != 0) lastCommit = i + 1;
    }
    // A whole, unbroken tail without a commit is a frame in flight when the game stopped.
    if (!fault) return {};
    std::size_t end = i + 1;
    for (; end < frames; ++end) {
        const std::size_t at = kHeader + end * frameSize;
        if (at + kFrameHeader > b.size() || be32(at + 8) != salt1 || be32(at + 12) != salt2) break;
    }
    return {fault, end - lastCommit};
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < 3; ++i) out += (i ? "; " : "") + lines[i];
    if (lines.size() > 3) out += "; ...";
    return out;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, bool othersSaved)
    : SqliteKeyValueStore(std::move(path), Options{othersSaved, nullptr, {}}) {}

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, Options options)
    : path_(std::move(path)),
      othersSaved_(options.othersSaved),
      vfs_(options.vfs),
      clock_(std::move(options.clock)) {
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    Open();
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (retrying_ && !heldLossLogged_) Save();
    if (!pending_.empty() && db_) {
        // Save already waited its while for these: the lock is not waited for twice.
        if (pending_.size() != givenUpAtSave_) sqlite3_busy_timeout(db_, kClosingBusyMillis);
        CommitFrame();
        if (!pending_.empty() && pending_.size() != givenUpAtSave_)
            engine::Log::Error("KeyValueStore: " + std::to_string(pending_.size()) + " write(s) to " + path_ +
                               " are lost: another program kept it locked");
    }
    Close();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteKeyValueStore::Close() {
    read_.clear();
    JoinCheckpoint();  // its connection must not outlive ours (the file may be moved next)
    for (auto*& s : stmts_) {
        if (s) sqlite3_finalize(s);
        s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    inFrame_ = false;  // an open transaction ends with its connection (rolled back)
}

SqliteKeyValueStore::Lock SqliteKeyValueStore::TakeLock() {
    if (lockFd_ >= 0) return Lock::Taken;
    const std::string lockPath = path_ + ".lock";
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file we may not write still locks.
    if (lockFd_ < 0 && errno == EACCES && FileExists(lockPath))
        lockFd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lockFd_ < 0) {
        const int error = errno;
        // No lock file, and a folder where none can be made: no other copy holds one, and the
        // open of the store says what is wrong with the folder.
        if (!FileExists(lockPath) && (error == EACCES || error == EROFS || error == EPERM))
            return Lock::Taken;
        lockProblem_ = "the lock file " + lockPath + " cannot be used (" + std::strerror(error) + ")";
        return Lock::Unusable;
    }
    struct stat st {};
    if (::fstat(lockFd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(lockFd_);
        lockFd_ = -1;
        lockProblem_ = "the lock file " + lockPath + " cannot be used (it is not a regular file)";
        return Lock::Unusable;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
    const int error = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (error == EWOULDBLOCK) return Lock::Held;
    lockProblem_ = "the lock file " + lockPath + " cannot be locked (" + std::strerror(error) + ")";
    return Lock::Unusable;
}

bool SqliteKeyValueStore::HeldElsewhere(const std::string& path) {
    // Without O_CREAT: a missing lock file is held by nobody, and an empty folder stays empty.
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // and with it a lock it took
    return held;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::OpenAt(const std::string& path, bool checkIntegrity) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs_);
    auto fail = [&](int code, const std::string& what) {
        OpenResult r{IsDamage(code) ? Fault::Damaged : Fault::Other, what + ": " + Describe(db_, code)};
        Close();
        return r;
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open it");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyMillis);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite opened it read-only without an error of its own to tell.
        OpenResult r{Fault::Other, "cannot write it: it opens read-only (no write permission on the file)"};
        Close();
        return r;
    }

    // Checked before anything is written, so that a file set aside is as it was found.
    if (checkIntegrity) {
        // The whole check: the quick one passes a b-tree whose rows are out of order.
        auto check = Rows(db_, "PRAGMA integrity_check", rc);
        if (!check) return fail(rc, "cannot check it");
        if (check->size() != 1 || (*check)[0] != "ok") {
            OpenResult r{Fault::Damaged, "the integrity check failed: " + Joined(*check)};
            Close();
            return r;
        }
        // Ours holds a table of our shape, or nothing yet. Anything beside it (statistics after
        // an ANALYZE, an index, a view someone added) is named and left alone.
        auto objects = Rows(db_, "SELECT type || ' ' || name FROM sqlite_master", rc);
        if (!objects) return fail(rc, "cannot list its tables");
        auto columns = Rows(db_, "SELECT name FROM pragma_table_info('kv')", rc);
        if (!columns) return fail(rc, "cannot read its table");
        const bool ours = objects->empty() || *columns == std::vector<std::string>{"key", "value"};
        if (!ours) {
            OpenResult r{Fault::Foreign, "it is another program's SQLite file (" + Joined(*objects) + ")"};
            Close();
            return r;
        }
        std::vector<std::string> extra;
        for (const std::string& o : *objects)
            if (o != "table kv") extra.push_back(o);
        if (!extra.empty())
            engine::Log::Warning("KeyValueStore: " + path + " holds more than the store's table (" +
                                 Joined(extra) + "); it is opened as the store and the rest is left alone");
    }
    // WAL with synchronous=NORMAL: a commit is in the file when it returns (it survives a
    // killed process) without an fsync per set.
    auto mode = Rows(db_, "PRAGMA journal_mode=WAL", rc);
    if (!mode) return fail(rc, "cannot read it");
    if (mode->empty() || ((*mode)[0] != "wal" && (*mode)[0] != "memory"))
        return fail(SQLITE_CANTOPEN, "cannot use WAL for it");
    if (!Rows(db_, "PRAGMA synchronous=NORMAL", rc)) return fail(rc, "cannot set it up");
    char* err = nullptr;
    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table in it");
    if (!Prepare()) return fail(sqlite3_errcode(db_), "cannot prepare statements for it");
    return {};
}

bool SqliteKeyValueStore::Prepare() {
    for (int i = 0; i < kStmtCount; ++i) {
        if (sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

void SqliteKeyValueStore::MoveAside(const std::string& why, bool warningOnly) {
    std::string stamp = Clock::RealNow().ToString();
    for (char& c : stamp)
        if (c == ' ' || c == ':') c = '-';
    std::string target = path_ + ".corrupt-" + stamp;
    for (int n = 1; FileExists(target); ++n) target = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        engine::Log::Error("KeyValueStore: " + why + "; cannot move " + path_ + " aside");
        return;
    }
    // The old journal belongs to the old file: never let it replay into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path_ + suffix;
        if (FileExists(side) && std::rename(side.c_str(), (target + suffix).c_str()) != 0)
            ::unlink(side.c_str());
    }
    movedAside_ = target;
    const std::string line =
        "KeyValueStore: " + why + "; moved " + path_ + " to " + target + " and started a fresh store";
    if (warningOnly)
        engine::Log::Warning(line);
    else
        engine::Log::Error(line);
}

bool SqliteKeyValueStore::UseMemory(sqlite3* source) {
    read_.clear();
    sqlite3* memory = nullptr;
    sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    // Without a connection that reads it, a copy that only reads the main file, touching
    // nothing beside it (no journal, no shared memory, no locks).
    sqlite3* reader = source;
    if (!reader && FileExists(path_)) {
        const std::string uri = "file:" + path_ + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(reader);
            reader = nullptr;
        }
    }
    bool copied = false;
    if (reader) {
        if (sqlite3_backup* copy = sqlite3_backup_init(memory, "main", reader, "main")) {
            copied = sqlite3_backup_step(copy, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(copy) == SQLITE_OK && copied;
        }
        if (reader != source) sqlite3_close(reader);
    }
    Close();
    db_ = memory;
    onDisk_ = false;
    char* err = nullptr;
    sqlite3_exec(db_, kSchema, nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    Prepare();
    return copied;
}

void SqliteKeyValueStore::Open() {
    onDisk_ = false;
    const Lock lock = TakeLock();
    if (lock == Lock::Held) {
        inUseElsewhere_ = true;
        engine::Log::Error("KeyValueStore: another copy of the game is using " + path_ +
                           "; this one keeps its preferences in memory");
        UseMemory(nullptr);
        return;
    }
    if (lock == Lock::Unusable) {
        // Without the lock, two copies could run on one file and mix their progress.
        engine::Log::Error("KeyValueStore: " + lockProblem_ +
                           ", so a second copy of the game could not be kept off " + path_ +
                           "; this one keeps its preferences in memory");
        UseMemory(nullptr);
        return;
    }
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        if (othersSaved_)
            engine::Log::Warning("KeyValueStore: " + path_ +
                                 " is missing although the data folder holds other saved files; starting an "
                                 "empty store");
    } else if (S_ISREG(st.st_mode) && st.st_size == 0) {
        engine::Log::Warning("KeyValueStore: " + path_ + " is empty; starting an empty store");
    }

    if (FileExists(path_ + "-wal")) {
        const WalCheck wal = CheckWal(path_ + "-wal");
        if (wal.fault)
            engine::Log::Warning("KeyValueStore: the write-ahead log " + path_ + "-wal is " + wal.fault +
                                 "; " + std::to_string(wal.dropped) +
                                 " frame(s) from the fault on are dropped, and what they held since the last "
                                 "checkpoint is lost");
    }
    OpenResult r = OpenAt(path_, true);
    if (r.fault == Fault::None) {
        onDisk_ = true;
        return;
    }
    if ((r.fault == Fault::Damaged || r.fault == Fault::Foreign) && FileExists(path_)) {
        MoveAside("the store file is unusable: " + r.why, r.fault == Fault::Foreign);
        if (!FileExists(path_)) {
            OpenResult fresh = OpenAt(path_, false);
            if (fresh.fault == Fault::None) {
                onDisk_ = true;
                return;
            }
            r = fresh;
        }
    }
    engine::Log::Error("KeyValueStore: " + path_ + ": " + r.why +
                       "; the file is kept as it is and tried again at the next start; until the game quits, "
                       "preferences are kept in memory only");
    UseMemory(nullptr);
}

bool SqliteKeyValueStore::Failed(int rc, const char* what) {
    if (rc == SQLITE_DONE || rc == SQLITE_ROW || rc == SQLITE_OK) return false;
    engine::Log::Error(std::string("KeyValueStore: ") + what + " failed: " + Describe(db_, rc));
    return true;
}

bool SqliteKeyValueStore::ConfirmedDamaged() {
    int rc = SQLITE_OK;
    auto check = Rows(db_, "PRAGMA integrity_check", rc);
    if (!check) return IsDamage(rc);
    return check->size() != 1 || (*check)[0] != "ok";
}

int SqliteKeyValueStore::Run(const Op& op) {
    sqlite3_stmt* st = stmts_[op.stmt];
    if (!st) return SQLITE_MISUSE;
    if (op.stmt == kSet || op.stmt == kDelete)
        sqlite3_bind_text(st, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<std::int64_t>(&op.value)) sqlite3_bind_int64(st, 2, *i);
    if (auto* d = std::get_if<double>(&op.value)) sqlite3_bind_double(st, 2, *d);
    if (auto* t = std::get_if<std::string>(&op.value))
        sqlite3_bind_text(st, 2, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}

bool SqliteKeyValueStore::Begin() {
    if (inFrame_) return true;
    if (!db_) return false;
    int rc = Run({kBegin, {}, {}});
    if (rc == SQLITE_DONE) {
        inFrame_ = true;
        for (const Op& op : pending_) {
            rc = Run(op);
            if (rc != SQLITE_DONE) break;
        }
        if (rc == SQLITE_DONE) {
            if (busyLogged_) {
                engine::Log::Info("KeyValueStore: the held-back writes are in " + path_ + " now");
                sqlite3_busy_timeout(db_, kBusyMillis);
            }
            busyLogged_ = false;
            givenUpAtSave_ = 0;
            return true;
        }
    }
    Recover(rc);
    return inFrame_;
}

void SqliteKeyValueStore::Recover(int rc) {
    read_.clear();  // a rolled-back frame, or another file: SQLite answers again
    if (inFrame_ && !sqlite3_get_autocommit(db_)) Run({kRollback, {}, {}});
    inFrame_ = false;
    if (IsBusy(rc)) {
        if (!busyLogged_)
            engine::Log::Warning("KeyValueStore: " + path_ +
                                 " is locked by another program; writes are kept in memory and written with "
                                 "the next one that gets through");
        // Until a write gets through, each try fails at once: a frame never waits on the lock.
        if (!busyLogged_ && db_) sqlite3_busy_timeout(db_, 0);
        busyLogged_ = true;
        return;
    }
    if (onDisk_ && IsDamage(rc) && ConfirmedDamaged()) {
        // The file went bad under us: start again on a fresh one with this frame's writes.
        Close();
        MoveAside("the store file failed while writing: " + std::string(sqlite3_errstr(rc)));
        Open();
    } else if (onDisk_) {
        // Not the file's fault (a size limit, a full disk, an I/O error): keep it untouched, and
        // every change for it until it takes writes again.
        const std::string why = Describe(db_, rc);
        if (UseMemory(db_)) {
            engine::Log::Error("KeyValueStore: a write to " + path_ + " failed (" + why +
                               "); the file is kept as it is, and the changes are kept in memory and written "
                               "to it once it takes writes again");
            retrying_ = true;
            held_.clear();
            heldWipe_ = false;
            for (const Op& op : pending_) Hold(op);
            retryDelay_ = 0.0;
            nextRetryAt_ = clock_();
        } else {
            // Without the committed values in memory, held changes would not be the whole store.
            engine::Log::Error(
                "KeyValueStore: a write to " + path_ + " failed (" + why +
                ") and its values could not be read; the file is kept as it is and tried again "
                "at the next start; until the game quits, preferences are kept in memory only");
        }
    } else {
        Failed(rc, "a write");
        pending_.clear();
        return;
    }
    Begin();
}

void SqliteKeyValueStore::Hold(const Op& op) {
    if (op.stmt == kDeleteAll) {
        held_.clear();
        heldWipe_ = true;
        return;
    }
    held_[op.key] = op.stmt == kSet ? op.value : Value{};
}

bool SqliteKeyValueStore::RetryFile(bool now) {
    if (!retrying_) return true;
    const double t = clock_();
    if (!now && t < nextRetryAt_) return false;
    read_.clear();
    // The memory copy stays the store until the file has taken every held change.
    sqlite3* memory = db_;
    for (auto*& st : stmts_) {
        if (st) sqlite3_finalize(st);
        st = nullptr;
    }
    db_ = nullptr;
    bool written = OpenAt(path_, false).fault == Fault::None;
    if (written) {
        written = Run({kBegin, {}, {}}) == SQLITE_DONE;
        if (written && heldWipe_) written = Run({kDeleteAll, {}, {}}) == SQLITE_DONE;
        for (auto it = held_.begin(); written && it != held_.end(); ++it) {
            const bool deleted = std::holds_alternative<std::monostate>(it->second);
            written = Run({deleted ? kDelete : kSet, it->first, it->second}) == SQLITE_DONE;
        }
        if (written) written = Run({kCommit, {}, {}}) == SQLITE_DONE;
        if (!written && !sqlite3_get_autocommit(db_)) Run({kRollback, {}, {}});
    }
    if (!written) {
        Close();
        db_ = memory;
        Prepare();
        retryDelay_ = std::clamp(retryDelay_ * 2, kFirstRetrySeconds, kLastRetrySeconds);
        nextRetryAt_ = t + retryDelay_;
        return false;
    }
    sqlite3_close(memory);
    onDisk_ = true;
    retrying_ = false;
    engine::Log::Info("KeyValueStore: " + path_ + " takes writes again; the " +
                      std::to_string(HeldChanges()) + " change(s) held since the failed write are in it");
    held_.clear();
    heldWipe_ = false;
    return true;
}

void SqliteKeyValueStore::Write(Op op) {
    std::lock_guard lock(mutex_);
    if (op.stmt == kDeleteAll)
        read_.clear();
    else
        read_.erase(op.key);
    if (retrying_) Hold(op);
    if (op.stmt == kDeleteAll) pending_.clear();  // what it wipes need not be written again
    pending_.push_back(std::move(op));
    if (!inFrame_) {
        Begin();  // writes the frame so far, this one included
        return;
    }
    const int rc = Run(pending_.back());
    if (rc != SQLITE_DONE) Recover(rc);
}

void SqliteKeyValueStore::CommitFrame() {
    std::lock_guard lock(mutex_);
    if (pending_.empty() && !inFrame_) {
        if (RetryFile(false)) StartCheckpoint();
        return;
    }
    if (!Begin()) return;  // still locked: kept for the next commit
    const int rc = Run({kCommit, {}, {}});
    if (rc == SQLITE_DONE) {
        inFrame_ = false;
        pending_.clear();
        if (RetryFile(false)) StartCheckpoint();
        return;
    }
    Recover(rc);
    // Where the store goes on (a fresh file, memory), the frame is open again: commit it there.
    if (inFrame_ && Run({kCommit, {}, {}}) == SQLITE_DONE) {
        inFrame_ = false;
        pending_.clear();
    }
}

void SqliteKeyValueStore::Checkpoint() {
    std::lock_guard lock(mutex_);
    checkpointWanted_ = true;
}

void SqliteKeyValueStore::StartCheckpoint() {
    if (!checkpointWanted_ || !onDisk_ || !db_ || checkpointing_) return;
    JoinCheckpoint();
    checkpointWanted_ = false;
    checkpointing_ = true;
    checkpointer_ = std::thread([this, path = path_, vfs = vfs_] {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, vfs);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, kBusyMillis);
            // A connection learns the file is in WAL mode when it first reads it.
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        sqlite3_close(db);
        checkpointResult_ = rc;
        checkpointing_ = false;
    });
}

void SqliteKeyValueStore::JoinCheckpoint() {
    if (!checkpointer_.joinable()) return;
    checkpointer_.join();
    const int rc = checkpointResult_.exchange(SQLITE_OK);
    // Busy: a reader or writer was in the way; the next fold (or SQLite's own) does the rest.
    if (rc != SQLITE_OK && !IsBusy(rc))
        engine::Log::Error("KeyValueStore: a checkpoint of " + path_ + " failed: " + sqlite3_errstr(rc));
}

std::optional<SqliteKeyValueStore::Value> SqliteKeyValueStore::PendingValue(const std::string& key) const {
    if (inFrame_) return std::nullopt;  // the open transaction holds them: SQLite answers
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        if (it->stmt == kDeleteAll) return Value{};
        if (it->key == key) return it->stmt == kSet ? it->value : Value{};
    }
    return std::nullopt;
}

template <typename T>
T SqliteKeyValueStore::As(const Value& value, T def) {
    if constexpr (std::is_same_v<T, int>) {
        if (auto* i = std::get_if<std::int64_t>(&value)) return static_cast<int>(*i);
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* d = std::get_if<double>(&value)) return static_cast<float>(*d);
    } else {
        if (auto* t = std::get_if<std::string>(&value)) return *t;
    }
    return def;
}

template <typename T>
T SqliteKeyValueStore::Read(const std::string& key, T def) {
    std::lock_guard lock(mutex_);
    if (auto held = PendingValue(key)) return As(*held, def);
    if (auto known = read_.find(key); known != read_.end()) return As(known->second, def);
    sqlite3_stmt* st = stmts_[kGet];
    if (!st) return def;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    T out = def;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        std::optional<Value> v;
        if (rc == SQLITE_DONE) {
            v = Value{};
        } else if (const int type = sqlite3_column_type(st, 0); type == SQLITE_INTEGER) {
            v = Value{sqlite3_column_int64(st, 0)};
        } else if (type == SQLITE_FLOAT) {
            v = Value{sqlite3_column_double(st, 0)};
        } else if (type == SQLITE_TEXT) {
            v = Value{std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(st, 0)))};
        }
        if (v) {  // a NULL or a blob (not the store's own) is asked of SQLite each time
            out = As(*v, def);
            read_.emplace(key, std::move(*v));
        }
    } else {
        Failed(rc, "a read");
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return out;
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    Write({kSet, key, std::int64_t{value}});
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    Write({kSet, key, static_cast<double>(value)});
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    Write({kSet, key, value});
}
int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) {
    return Read<int>(key, defaultValue);
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    return Read<float>(key, defaultValue);
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}

bool SqliteKeyValueStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (auto held = PendingValue(key)) return !std::holds_alternative<std::monostate>(*held);
    if (auto known = read_.find(key); known != read_.end())
        return !std::holds_alternative<std::monostate>(known->second);
    sqlite3_stmt* st = stmts_[kHas];
    if (!st) return false;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(st);
    bool found = rc == SQLITE_ROW;
    if (!found) Failed(rc, "a key lookup");
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return found;
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    Write({kDelete, key, {}});
}

void SqliteKeyValueStore::DeleteAll() {
    Write({kDeleteAll, std::string(), {}});
}

void SqliteKeyValueStore::Save() {
    std::lock_guard lock(mutex_);
    CommitFrame();
    if (!pending_.empty() && busyLogged_ && db_) {
        // The game is ending: held-back writes may wait longer than a frame would.
        sqlite3_busy_timeout(db_, kClosingBusyMillis);
        CommitFrame();
        if (!pending_.empty()) {
            sqlite3_busy_timeout(db_, 0);
            givenUpAtSave_ = pending_.size();
            engine::Log::Error("KeyValueStore: " + std::to_string(pending_.size()) + " write(s) to " + path_ +
                               " could not be written: another program keeps it locked");
        }
    }
    if (retrying_ && !RetryFile(true)) {
        if (!heldLossLogged_)
            engine::Log::Error("KeyValueStore: " + std::to_string(HeldChanges()) +
                               " change(s) since a failed write could not be written to " + path_ +
                               " as the game ends; they are lost");
        heldLossLogged_ = true;
        return;
    }
    if (!db_ || !onDisk_) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) Failed(rc, "a checkpoint");
}

}  // namespace platform

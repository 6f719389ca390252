#include "platform/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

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
};

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Failures that mean this file will never work as our store: move it aside and start fresh.
// Others (busy, out of memory, disk full) are not the file's fault, so it is left alone.
bool IsUnusableFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:  // a foreign database without our table's shape
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

// One-row pragma answer as text, or nullopt on failure (the code goes to `rc`).
std::optional<std::string> PragmaText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return std::nullopt;
    std::optional<std::string> out;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        // quick_check reports one line per problem; more than one row is never "ok".
        if (sqlite3_step(st) == SQLITE_ROW) out = "several rows";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out = "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : path_(std::move(path)) {
    Open();
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    CommitFrame();
    Close();
}

// An open transaction ends with the connection (rolled back); frame_ keeps its writes.
void SqliteKeyValueStore::Close() {
    for (auto*& s : stmts_) {
        if (s) sqlite3_finalize(s);
        s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    inFrame_ = false;
}

bool SqliteKeyValueStore::OpenAt(const std::string& path, bool checkIntegrity, int& failCode) {
    Close();
    failCode = SQLITE_OK;
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code, const std::string& what) {
        failCode = code == SQLITE_OK ? SQLITE_CORRUPT : code;
        engine::Log::Error("KeyValueStore: " + what + " " + path + ": " + Describe(db_, code));
        Close();
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "cannot write");

    // WAL with synchronous=NORMAL: a commit is in the file when it returns (it survives a
    // killed process) without an fsync per set.
    auto mode = PragmaText(db_, "PRAGMA journal_mode=WAL", rc);
    if (!mode) return fail(rc, "cannot read");
    if (*mode != "wal" && *mode != "memory") return fail(SQLITE_CANTOPEN, "cannot use WAL for");
    if (!PragmaText(db_, "PRAGMA synchronous=NORMAL", rc)) return fail(rc, "cannot set up");
    if (checkIntegrity) {
        auto check = PragmaText(db_, "PRAGMA quick_check", rc);
        if (!check) return fail(rc, "cannot check");
        if (*check != "ok") {
            engine::Log::Error("KeyValueStore: integrity check of " + path + " failed: " + *check);
            return fail(SQLITE_CORRUPT, "corrupt");
        }
    }
    char* err = nullptr;
    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table in");
    for (int i = 0; i < kStmtCount; ++i) {
        rc = sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr);
        if (rc != SQLITE_OK) return fail(rc, "cannot prepare statements for");
    }
    return true;
}

void SqliteKeyValueStore::MoveAside(const std::string& why) {
    std::string stamp = Clock::RealNow().ToString();
    for (char& c : stamp)
        if (c == ' ' || c == ':') c = '-';
    std::string target = path_ + ".corrupt-" + stamp;
    for (int n = 1; FileExists(target); ++n) target = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        engine::Log::Error("KeyValueStore: cannot move the unusable file " + path_ + " aside");
        return;
    }
    // The old journal belongs to the old file: never let it replay into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path_ + suffix;
        if (FileExists(side) && std::rename(side.c_str(), (target + suffix).c_str()) != 0)
            ::unlink(side.c_str());
    }
    movedAside_ = target;
    engine::Log::Error("KeyValueStore: " + why + "; moved " + path_ + " to " + target +
                       " and started a fresh store");
}

bool SqliteKeyValueStore::Open() {
    int code = SQLITE_OK;
    onDisk_ = false;
    if (OpenAt(path_, true, code)) {
        onDisk_ = true;
        return true;
    }
    if (IsUnusableFile(code) && FileExists(path_)) {
        MoveAside(std::string("the store file is unusable (") + sqlite3_errstr(code) + ")");
        if (!FileExists(path_) && OpenAt(path_, false, code)) {
            onDisk_ = true;
            return true;
        }
    }
    engine::Log::Error("KeyValueStore: keeping preferences in memory only; they will not survive a restart");
    OpenAt(":memory:", false, code);
    return false;
}

bool SqliteKeyValueStore::Failed(int rc, const char* what) {
    if (rc == SQLITE_DONE || rc == SQLITE_ROW || rc == SQLITE_OK) return false;
    engine::Log::Error(std::string("KeyValueStore: ") + what + " failed: " + Describe(db_, rc));
    return true;
}

void SqliteKeyValueStore::Begin() {
    if (inFrame_ || !stmts_[kBegin]) return;
    const int rc = sqlite3_step(stmts_[kBegin]);
    sqlite3_reset(stmts_[kBegin]);
    // Without a transaction each write still lands on its own; only the grouping is lost.
    if (!Failed(rc, "starting the frame's writes")) inFrame_ = true;
}

int SqliteKeyValueStore::Run(const Op& op) {
    sqlite3_stmt* st = stmts_[op.stmt];
    if (!st) return SQLITE_MISUSE;
    if (op.stmt != kDeleteAll)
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

void SqliteKeyValueStore::Replay() {
    Begin();
    for (const Op& op : frame_) Failed(Run(op), "writing the frame again");
}

void SqliteKeyValueStore::Write(Op op) {
    std::lock_guard lock(mutex_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!db_) return;
        Begin();
        const int rc = Run(op);
        if (!Failed(rc, "a write")) {
            if (op.stmt == kDeleteAll) frame_.clear();  // what it wipes need not be written again
            frame_.push_back(std::move(op));
            return;
        }
        if (!(onDisk_ && IsUnusableFile(rc) && (rc & 0xff) != SQLITE_ERROR)) return;
        // The file went bad under us: start again on a fresh one with this frame's writes.
        Close();
        MoveAside("the store file failed while writing");
        Open();
        Replay();
    }
}

void SqliteKeyValueStore::CommitFrame() {
    std::lock_guard lock(mutex_);
    if (!inFrame_) return;
    const int rc = sqlite3_step(stmts_[kCommit]);
    sqlite3_reset(stmts_[kCommit]);
    if (rc == SQLITE_DONE) {
        inFrame_ = false;
        frame_.clear();
        if (commitFailing_) engine::Log::Info("KeyValueStore: commits work again");
        commitFailing_ = false;
        return;
    }
    if (!commitFailing_)
        engine::Log::Error("KeyValueStore: committing the frame's writes failed (" + Describe(db_, rc) +
                           "); they are kept and committed with the next frame");
    commitFailing_ = true;
    // SQLite may have rolled the transaction back; then open it again with the frame's writes.
    if (sqlite3_get_autocommit(db_)) {
        inFrame_ = false;
        Replay();
    }
}

template <typename T, typename ReadValue>
T SqliteKeyValueStore::Read(const std::string& key, T def, ReadValue read) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* st = stmts_[kGet];
    if (!st) return def;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    T out = def;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        if (auto v = read(st)) out = std::move(*v);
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
    return Read<int>(key, defaultValue, [](sqlite3_stmt* st) -> std::optional<int> {
        if (sqlite3_column_type(st, 0) != SQLITE_INTEGER) return std::nullopt;
        return static_cast<int>(sqlite3_column_int64(st, 0));
    });
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    return Read<float>(key, defaultValue, [](sqlite3_stmt* st) -> std::optional<float> {
        if (sqlite3_column_type(st, 0) != SQLITE_FLOAT) return std::nullopt;
        return static_cast<float>(sqlite3_column_double(st, 0));
    });
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue, [](sqlite3_stmt* st) -> std::optional<std::string> {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return std::nullopt;
        const unsigned char* t = sqlite3_column_text(st, 0);
        int n = sqlite3_column_bytes(st, 0);
        return std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n));
    });
}

bool SqliteKeyValueStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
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
    if (!db_ || !onDisk_) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) Failed(rc, "a checkpoint");
}

}  // namespace platform

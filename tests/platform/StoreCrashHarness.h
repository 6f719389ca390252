#pragma once
// Kills a writing child process at a random moment and checks what the store kept.
// Shared by the platform tests (50 rounds) and bench/platform_store_crash (1,000 rounds).
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/util/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace crashharness {

constexpr int kKeysPerRound = 40;

inline std::string Key(int round, int slot) {
    return "round" + std::to_string(round) + " slot" + std::to_string(slot);
}

// A value that names its write index, with a length that varies so pages split and merge.
inline std::string Payload(std::int64_t index) {
    return "i=" + std::to_string(index) + ";" +
           std::string(static_cast<std::size_t>((index * 37) % 700), 'p');
}

inline std::int64_t IndexOf(const std::string& value) {
    if (value.rfind("i=", 0) != 0) return -1;
    auto semi = value.find(';');
    if (semi == std::string::npos) return -1;
    std::int64_t v = 0;
    for (std::size_t k = 2; k < semi; ++k) {
        if (value[k] < '0' || value[k] > '9') return -1;
        v = v * 10 + (value[k] - '0');
    }
    return Payload(v) == value ? v : -1;
}

// The child: writes forever, reporting each index whose set has returned.
[[noreturn]] inline void WriterChild(const std::string& path, int round, int reportFd) {
    engine::Log::SetEchoToStderr(false);
    platform::SqliteKeyValueStore store(path);
    for (std::int64_t i = 0;; ++i) {
        store.SetString(Key(round, static_cast<int>(i % kKeysPerRound)), Payload(i));
        if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
    }
}

struct RoundResult {
    bool ok = false;
    std::string failure;
    std::int64_t lastReported = -1;
};

inline bool IntegrityOk(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = "cannot open after the kill";
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    if (!ok) why = "integrity_check failed";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

// One round: start a writer, kill it with SIGKILL after `killAfterMicros`, then check that the
// file is intact and holds every set that had returned (and nothing from the future).
// With `afterFirstWrite` the delay starts once the first set has returned, so the kill lands
// mid-writing however slowly the child starts (sanitizer builds on a loaded machine).
inline RoundResult RunRound(const std::string& path, int round, unsigned killAfterMicros,
                            bool afterFirstWrite = false) {
    RoundResult r;
    int fds[2];
    if (::pipe(fds) != 0) {
        r.failure = "pipe";
        return r;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        r.failure = "fork";
        return r;
    }
    if (pid == 0) {
        ::close(fds[0]);
        WriterChild(path, round, fds[1]);
    }
    ::close(fds[1]);
    std::int64_t v;
    if (afterFirstWrite && ::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) r.lastReported = v;
    ::usleep(killAfterMicros);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) r.lastReported = v;
    ::close(fds[0]);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        r.failure = "the writer ended on its own";
        return r;
    }
    if (!IntegrityOk(path, r.failure)) return r;

    platform::SqliteKeyValueStore store(path);
    if (!store.MovedAsidePath().empty()) {
        r.failure = "the store was moved aside after the kill";
        return r;
    }
    for (int slot = 0; slot < kKeysPerRound; ++slot) {
        // The newest returned write of this slot, and the one write that may have been in flight.
        std::int64_t must = -1;
        if (r.lastReported >= slot) must = r.lastReported - ((r.lastReported - slot) % kKeysPerRound);
        std::string value = store.GetString(Key(round, slot), "");
        std::int64_t got = value.empty() ? -1 : IndexOf(value);
        if (!value.empty() && got < 0) {
            r.failure = "slot " + std::to_string(slot) + " holds a damaged value";
            return r;
        }
        bool inFlight = got == r.lastReported + 1 && got % kKeysPerRound == slot;
        if (got != must && !inFlight) {
            r.failure = "slot " + std::to_string(slot) + " holds write " + std::to_string(got) +
                        ", expected " + std::to_string(must) + " (last returned " +
                        std::to_string(r.lastReported) + ")";
            return r;
        }
    }
    r.ok = true;
    return r;
}

}  // namespace crashharness

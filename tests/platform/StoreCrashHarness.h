#pragma once
// Kills a writing child process at a random moment and checks what the store kept.
// Shared by the platform tests (50 rounds) and bench/platform_store_crash (1,000 rounds).
//
// The child writes frames: each frame sets several of a round's slots (and deletes one now and
// then), then commits. After the kill the store must hold exactly the state after some frame's
// commit: the last one the child reported, or the one it was committing when it died. Any other
// state means a frame was kept in part.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace crashharness {

constexpr int kSlotsPerRound = 40;

inline std::string Key(int round, int slot) {
    return "round" + std::to_string(round) + " slot" + std::to_string(slot);
}

// A value that names its frame and place, with a length that varies so pages split and merge.
inline std::string Payload(std::int64_t frame, int j) {
    return "f=" + std::to_string(frame) + ";j=" + std::to_string(j) + ";" +
           std::string(static_cast<std::size_t>((frame * 37 + j * 11) % 700), 'p');
}

// Frame f sets 1 to 12 slots and, every fifth frame, deletes one more.
struct FrameWrites {
    std::vector<int> sets;
    int deleted = -1;
};
inline FrameWrites WritesOf(std::int64_t f) {
    FrameWrites w;
    const int n = 1 + static_cast<int>(f % 12);
    for (int j = 0; j < n; ++j) w.sets.push_back(static_cast<int>((f * 7 + j * 13) % kSlotsPerRound));
    if (f % 5 == 4) w.deleted = static_cast<int>((f * 3 + 1) % kSlotsPerRound);
    return w;
}

// The slots' values after frame `last` (empty: absent).
inline std::vector<std::string> StateAfter(std::int64_t last) {
    std::vector<std::string> slots(kSlotsPerRound);
    for (std::int64_t f = 0; f <= last; ++f) {
        FrameWrites w = WritesOf(f);
        for (std::size_t j = 0; j < w.sets.size(); ++j)
            slots[static_cast<std::size_t>(w.sets[j])] = Payload(f, static_cast<int>(j));
        if (w.deleted >= 0) slots[static_cast<std::size_t>(w.deleted)].clear();
    }
    return slots;
}

// The child: writes frames forever, reporting each frame whose commit has returned.
[[noreturn]] inline void WriterChild(const std::string& path, int round, int reportFd) {
    engine::Log::SetEchoToStderr(false);
    platform::SqliteKeyValueStore store(path);
    for (std::int64_t f = 0;; ++f) {
        FrameWrites w = WritesOf(f);
        for (std::size_t j = 0; j < w.sets.size(); ++j)
            store.SetString(Key(round, w.sets[j]), Payload(f, static_cast<int>(j)));
        if (w.deleted >= 0) store.DeleteKey(Key(round, w.deleted));
        store.CommitFrame();
        if (::write(reportFd, &f, sizeof f) != static_cast<ssize_t>(sizeof f)) ::_exit(3);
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
// file is intact and holds the state after the last reported frame or the one after it.
// With `afterFirstFrame` the delay starts once the first frame has been committed, so the kill
// lands mid-writing however slowly the child starts (sanitizer builds on a loaded machine).
inline RoundResult RunRound(const std::string& path, int round, unsigned killAfterMicros,
                            bool afterFirstFrame = false) {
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
    if (afterFirstFrame && ::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) r.lastReported = v;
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
    std::vector<std::string> got(kSlotsPerRound);
    for (int slot = 0; slot < kSlotsPerRound; ++slot)
        got[static_cast<std::size_t>(slot)] = store.GetString(Key(round, slot), "");
    if (got == StateAfter(r.lastReported) || got == StateAfter(r.lastReported + 1)) {
        r.ok = true;
        return r;
    }
    r.failure = "the slots match neither the state after frame " + std::to_string(r.lastReported) +
                " (the last committed) nor after the frame being committed";
    return r;
}

}  // namespace crashharness

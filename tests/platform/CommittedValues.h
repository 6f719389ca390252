/*
 * Opens a preference database on a separate read-only SQLite connection and returns one value as
 * text, so a test can see what was really written. The two wrappers differ only in the path and
 * flags they hand to ValueIn.
 */
#pragma once
// What another reader of a preference file sees: only committed writes.
#include <sqlite3.h>

#include <optional>
#include <string>

inline std::optional<std::string> ValueIn(const std::string& file, int flags, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM kv WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    // Runs after a failed open too, since SQLite usually hands back a handle even then.
    sqlite3_close(db);
    return out;
}

inline std::optional<std::string> CommittedValue(const std::string& path, const std::string& key) {
    return ValueIn(path, SQLITE_OPEN_READONLY, key);
}

// What the main file alone holds (the write-ahead log left out).
inline std::optional<std::string> MainFileValue(const std::string& path, const std::string& key) {
    return ValueIn("file:" + path + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, key);
}

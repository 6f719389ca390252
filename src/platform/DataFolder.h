#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace platform {

// Files under the app's persistent data folder. Relative paths are made of parts that are
// fixed names or identifiers ([A-Za-z0-9_-], with dots inside file names); anything else
// (absolute paths, "..", separators inside a part) is refused with an error line.
// Whole-file writes go through a temporary file and a rename, so a crash never leaves half a file.
class DataFolder {
public:
    // Creates `root` when missing; an empty root means DefaultPath().
    explicit DataFolder(std::string root);
    // $XDG_DATA_HOME/klonders, else ~/.local/share/klonders.
    static std::string DefaultPath();

    const std::string& PersistentDataPath() const { return root_; }
    // Full path for a checked relative path; empty when the path is refused.
    std::string FullPath(std::string_view relative) const;
    static bool IsSafeRelativePath(std::string_view relative);

    bool CreateFolder(std::string_view relative);
    bool Exists(std::string_view relative) const;
    // Removes a file or an empty folder; true when it is gone afterwards (missing counts).
    bool Delete(std::string_view relative);
    bool WriteAllBytes(std::string_view relative, const std::vector<std::uint8_t>& bytes);
    bool WriteAllText(std::string_view relative, std::string_view text);
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view relative) const;
    std::optional<std::string> ReadAllText(std::string_view relative) const;
    // Appends the line and a line break (the file and its folders are created when missing).
    bool AppendLine(std::string_view relative, std::string_view line);
    std::optional<std::uint64_t> FileSize(std::string_view relative) const;
    bool Rename(std::string_view fromRelative, std::string_view toRelative);
    // Sorted names of the entries of a folder (hidden entries left out); empty when missing.
    std::vector<std::string> List(std::string_view relativeFolder = "") const;

    // One typed value per file, in a small fixed layout with a magic number and a length check:
    // a missing, short, foreign or garbage file reads as nullopt and the caller's default applies.
    struct IndexDate {
        int index = -1;
        DateTime date;
    };
    bool WriteInt(std::string_view relative, int value);
    std::optional<int> ReadInt(std::string_view relative) const;
    bool WriteBool(std::string_view relative, bool value);
    std::optional<bool> ReadBool(std::string_view relative) const;
    bool WriteIntArray(std::string_view relative, const std::vector<int>& values);
    std::optional<std::vector<int>> ReadIntArray(std::string_view relative) const;
    bool WriteDate(std::string_view relative, DateTime value);
    std::optional<DateTime> ReadDate(std::string_view relative) const;
    bool WriteIndexDate(std::string_view relative, IndexDate value);
    std::optional<IndexDate> ReadIndexDate(std::string_view relative) const;

private:
    // The full path of a file about to be written, with its folder (dir) created; empty, and
    // logged, when the path is refused, names the data folder itself, or the folder cannot be made.
    std::string PrepareFileWrite(std::string_view relative, std::string& dir);

    std::string root_;
};

}  // namespace platform

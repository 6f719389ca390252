/*
 * Stores the program's files under one root folder and keeps the names it is given inside it.
 * FullPath checks a relative name and turns it into a real path, and the file operations go
 * through it before touching the disk. Whole-file writes go to a temporary that is then renamed
 * over the target, while AppendLine adds to the file in place. The typed Write and Read pairs put
 * one value in a small tagged binary layout on top of the byte functions, and a file that does not
 * fit its type reads as no value.
 */
#include "platform/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/util/Log.h"

namespace platform {
namespace {

constexpr std::size_t kMaxPartLength = 128;

// Compared by hand against ASCII ranges, so the locale has no influence and non-ASCII bytes are
// refused.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// One path part: identifier characters, with dots allowed only inside (so never "." or ".."
// and never a hidden name, which also keeps our temporary files out of reach).
bool IsSafePart(std::string_view part) {
    if (part.empty() || part.size() > kMaxPartLength) return false;
    // Refuses ".", "..", ".name" and "name."; dots in the middle pass, so "a..b" is a valid part.
    if (part.front() == '.' || part.back() == '.') return false;
    for (char c : part)
        if (!IsNameChar(c) && c != '.') return false;
    return true;
}

// Strips the leading "/" the game writes on its relative names ("/logs.txt").
std::string_view Trimmed(std::string_view relative) {
    // At most one slash goes from each end. "//a" becomes "/a", whose empty first part is then
    // refused, and "/" becomes empty, which stands for the folder itself.
    if (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    if (!relative.empty() && relative.back() == '/') relative.remove_suffix(1);
    return relative;
}

// Reads the global errno, so it has to be called before another system call can overwrite it.
std::string Errno() {
    return std::strerror(errno);
}

// Creates the path one part at a time, like mkdir -p: "/a//b" makes "/a", skips the empty part and
// makes "/a/b". On failure the parts already made stay.
bool MakeDirs(const std::string& path) {
    if (path.empty()) return false;
    std::string cur;
    std::size_t i = 0;
    if (path[0] == '/') {
        cur = "/";
        i = 1;
    }
    // The bound includes size() so that the last part, which has no slash after it, ends the loop
    // cleanly when i moves past the end.
    while (i <= path.size()) {
        std::size_t slash = path.find('/', i);
        if (slash == std::string::npos) slash = path.size();
        if (slash > i) {
            // No second slash after the root "/" or at the start of a relative path.
            if (!cur.empty() && cur.back() != '/') cur += '/';
            cur.append(path, i, slash - i);
            if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
            // EEXIST also comes back when a plain file has that name, so the type is checked. stat
            // follows links, which lets a link to a directory pass.
            struct stat st {};
            if (::stat(cur.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        }
        i = slash + 1;
    }
    return true;
}

// "/a/b" gives "/a", "/a" gives "/", and "a" gives ".".
std::string ParentOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Syncing a file does not cover its directory entry; a new or renamed name needs the directory
// synced too.
bool FsyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// write may take fewer bytes than asked, so the loop moves on by what was taken; an interrupted
// call is repeated. With size 0 it succeeds without a call.
bool WriteFully(int fd, const void* data, std::size_t size) {
    auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Fixed layout of a one-value file: magic "KLDV", a type tag, the payload length (little-endian
// uint32), then the payload. The file must be exactly that long.
constexpr std::uint8_t kMagic[4] = {'K', 'L', 'D', 'V'};
// 4 bytes of magic, 1 of tag and 4 of length.
constexpr std::size_t kHeader = 9;
// These numbers are stored in the files; renumbering them would make existing files unreadable.
enum Tag : std::uint8_t { kInt = 1, kBool = 2, kIntArray = 3, kDate = 4, kIndexDate = 5 };

// Built by shifts, so the bytes do not depend on the machine's byte order: 258 is written as 02 01
// 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t GetU32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    // Widened before the shift; a plain byte would be promoted to a signed int, and a high byte
    // moved up by 24 could land in its sign bit.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}
std::uint64_t GetU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    // The cast to 64 bits is needed here for shifts of 32 and more.
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

// An int has a 4-byte payload and so makes a 13-byte file.
std::vector<std::uint8_t> Encode(Tag tag, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    out.push_back(tag);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// The payload when the bytes are a well-formed file of `tag`, else nullopt.
std::optional<std::vector<std::uint8_t>> Decode(const std::vector<std::uint8_t>& bytes, Tag tag) {
    // Comes first, because the later checks read inside the header and the subtraction below would
    // wrap on a shorter file.
    if (bytes.size() < kHeader) return std::nullopt;
    if (!std::equal(kMagic, kMagic + 4, bytes.begin())) return std::nullopt;
    if (bytes[4] != tag) return std::nullopt;
    std::uint32_t len = GetU32(bytes.data() + 5);
    // Catches a cut-off file as well as one with extra bytes at the end.
    if (bytes.size() - kHeader != len) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin() + kHeader, bytes.end());
}

// Ticks are stored unsigned, so a damaged file can come back negative or past the largest date.
bool ValidTicks(std::int64_t t) {
    return t >= 0 && t <= DateTime::MaxTicks;
}

const char* TagName(Tag tag) {
    switch (tag) {
        case kInt:
            return "int";
        case kBool:
            return "bool";
        case kIntArray:
            return "int array";
        case kDate:
            return "date";
        case kIndexDate:
            return "index and date";
    }
    return "value";
}

}  // namespace

// Settles the root once: trailing slashes go, except that "/" stays, and an empty name means the
// default place. A folder that cannot be made is logged and the object still exists; later writes
// try to create it again.
DataFolder::DataFolder(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    if (root_.empty()) root_ = DefaultPath();
    if (!MakeDirs(root_)) engine::Log::Error("DataFolder: cannot create " + root_ + ": " + Errno());
}

// Relative values of the variables are passed over, since they would make the place depend on the
// working directory. That happens just in the last resort, when neither variable holds an absolute
// path.
std::string DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/klonders";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/klonders";
    return "./klonders-data";
}

bool DataFolder::IsSafeRelativePath(std::string_view relative) {
    relative = Trimmed(relative);
    if (relative.empty()) return true;  // the folder itself
    std::size_t start = 0;
    // Checks the parts between slashes one by one. "a/b.txt" passes, "a/../b" fails on its second
    // part, and "a//b" fails on the empty one.
    while (true) {
        std::size_t slash = relative.find('/', start);
        std::string_view part =
            relative.substr(start, slash == std::string_view::npos ? relative.npos : slash - start);
        if (!IsSafePart(part)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// An empty result means refused, and callers test for that. An accepted name cannot give one,
// because the constructor fills in root_.
std::string DataFolder::FullPath(std::string_view relative) const {
    if (!IsSafeRelativePath(relative)) {
        engine::Log::Error("DataFolder: refused path \"" + std::string(relative) + "\"");
        return {};
    }
    auto rel = Trimmed(relative);
    if (rel.empty()) return root_;
    return root_ + "/" + std::string(rel);
}

// Missing parents are created as well, and a folder that is already there counts as success.
bool DataFolder::CreateFolder(std::string_view relative) {
    auto path = FullPath(relative);
    if (path.empty()) return false;
    if (!MakeDirs(path)) {
        engine::Log::Error("DataFolder: cannot create folder " + path + ": " + Errno());
        return false;
    }
    return true;
}

bool DataFolder::Exists(std::string_view relative) const {
    auto path = FullPath(relative);
    if (path.empty()) return false;
    struct stat st {};
    // True for folders as well as files. stat follows links, so a link whose target is missing
    // counts as absent.
    return ::stat(path.c_str(), &st) == 0;
}

bool DataFolder::Delete(std::string_view relative) {
    auto path = FullPath(relative);
    if (path.empty()) return false;
    // Names such as "" and "/" are valid for FullPath and mean the root, so they have to be
    // stopped here.
    if (Trimmed(relative).empty()) {
        engine::Log::Error("DataFolder: refusing to delete the data folder itself");
        return false;
    }
    struct stat st {};
    // lstat looks at a link itself, not at its target, so a link to a folder is unlinked and the
    // folder is left alone. A missing name is reported as success.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;  // already gone
    // rmdir takes empty folders only; one with contents fails and is logged.
    int rc = S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
    if (rc != 0) {
        engine::Log::Error("DataFolder: cannot delete " + path + ": " + Errno());
        return false;
    }
    return true;
}

// The shared first half of a file write: it checks the name, creates the parent folders and hands
// the parent back in dir. An empty result means the failure has already been logged.
std::string DataFolder::PrepareFileWrite(std::string_view relative, std::string& dir) {
    auto path = FullPath(relative);
    if (path.empty()) return {};
    if (Trimmed(relative).empty()) {
        engine::Log::Error("DataFolder: the data folder is not a file");
        return {};
    }
    dir = ParentOf(path);
    if (!MakeDirs(dir)) {
        engine::Log::Error("DataFolder: cannot create folder " + dir + ": " + Errno());
        return {};
    }
    return path;
}

// Views the bytes as text without copying them; the length goes along, so zero bytes are kept.
bool DataFolder::WriteAllBytes(std::string_view relative, const std::vector<std::uint8_t>& bytes) {
    return WriteAllText(relative,
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Until the rename the old file stays whole, so a reader finds either the old contents or the new
// ones, not a mixture.
bool DataFolder::WriteAllText(std::string_view relative, std::string_view text) {
    std::string dir;
    auto path = PrepareFileWrite(relative, dir);
    if (path.empty()) return false;
    // Hidden temporary beside the target, so the rename stays on one file system.
    auto name = path.substr(dir.size() + 1);
    // The process id keeps two processes from sharing a temporary. The leading dot hides it from
    // List and makes its name one that IsSafePart refuses.
    std::string tmp = dir + "/." + name + ".tmp" + std::to_string(::getpid());
    // O_TRUNC lets a temporary left by an earlier run be reused.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        engine::Log::Error("DataFolder: cannot write " + path + ": " + Errno());
        return false;
    }
    // The contents have to reach the disk before the rename; otherwise a crash could leave the
    // final name on an incomplete file.
    bool ok = WriteFully(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    // Kept now, because close and unlink can change errno.
    std::string err = ok ? "" : Errno();
    // close stands first in the condition so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = Errno();
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        engine::Log::Error("DataFolder: cannot write " + path + ": " + err);
        return false;
    }
    // Makes the rename itself last through a crash; the new file is already in place by now.
    FsyncDir(dir);
    return true;
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadAllBytes(std::string_view relative) const {
    auto text = ReadAllText(relative);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// A missing file gives nullopt without a log line, while other failures are logged. An empty file
// is not a failure: it gives an empty string.
std::optional<std::string> DataFolder::ReadAllText(std::string_view relative) const {
    auto path = FullPath(relative);
    if (path.empty()) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) engine::Log::Error("DataFolder: cannot read " + path + ": " + Errno());
        return std::nullopt;
    }
    std::string out;
    char buf[8192];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the call before data arrived; the read is simply repeated.
            if (errno == EINTR) continue;
            engine::Log::Error("DataFolder: cannot read " + path + ": " + Errno());
            ::close(fd);
            return std::nullopt;
        }
        // Zero bytes means the end of the file.
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

// Adds to the existing file without a temporary or a sync, which keeps frequent small records
// cheap. O_APPEND places the bytes at the end at the moment of the write.
bool DataFolder::AppendLine(std::string_view relative, std::string_view line) {
    std::string dir;
    auto path = PrepareFileWrite(relative, dir);
    if (path.empty()) return false;
    // A link in the file's place could lead the appends out of the folder: refused.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // With O_NOFOLLOW, open reports a link in the last part of the path as ELOOP.
        engine::Log::Error("DataFolder: cannot append to " + path + ": " +
                           (errno == ELOOP ? std::string("it is a symbolic link") : Errno()));
        return false;
    }
    std::string text(line);
    // Joined to the line first, so that text and newline go out in the same write call.
    text += '\n';
    bool ok = WriteFully(fd, text.data(), text.size());
    if (!ok) engine::Log::Error("DataFolder: cannot append to " + path + ": " + Errno());
    ::close(fd);
    return ok;
}

std::optional<std::uint64_t> DataFolder::FileSize(std::string_view relative) const {
    auto path = FullPath(relative);
    if (path.empty()) return std::nullopt;
    struct stat st {};
    // Folders and other things that are not regular files have no size here.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

// Both names are checked before anything changes. As rename does, it replaces a file already at
// the target.
bool DataFolder::Rename(std::string_view fromRelative, std::string_view toRelative) {
    auto from = FullPath(fromRelative);
    auto to = FullPath(toRelative);
    if (from.empty() || to.empty()) return false;
    // An empty name passes FullPath as the root, which must not be moved or replaced.
    if (Trimmed(fromRelative).empty() || Trimmed(toRelative).empty()) {
        engine::Log::Error("DataFolder: cannot rename the data folder itself");
        return false;
    }
    // Lets the target lie in a folder that does not exist yet.
    if (!MakeDirs(ParentOf(to))) {
        engine::Log::Error("DataFolder: cannot create folder " + ParentOf(to) + ": " + Errno());
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        engine::Log::Error("DataFolder: cannot rename " + from + " to " + to + ": " + Errno());
        return false;
    }
    FsyncDir(ParentOf(to));
    return true;
}

// Gives bare names, of subfolders too, without going into them. A folder that cannot be opened
// gives an empty list and no log line.
std::vector<std::string> DataFolder::List(std::string_view relativeFolder) const {
    std::vector<std::string> names;
    auto path = FullPath(relativeFolder);
    if (path.empty()) return names;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;  // ".", ".." and our temporaries
        names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    // readdir has no fixed order. This one goes by bytes, so "10.txt" comes before "9.txt".
    std::sort(names.begin(), names.end());
    return names;
}

bool DataFolder::WriteInt(std::string_view relative, int value) {
    std::vector<std::uint8_t> p;
    // The cast keeps the bit pattern, so -1 is stored as four FF bytes and ReadInt turns it back
    // into -1.
    PutU32(p, static_cast<std::uint32_t>(value));
    return WriteAllBytes(relative, Encode(kInt, p));
}

bool DataFolder::WriteBool(std::string_view relative, bool value) {
    return WriteAllBytes(relative, Encode(kBool, {static_cast<std::uint8_t>(value ? 1 : 0)}));
}

bool DataFolder::WriteIntArray(std::string_view relative, const std::vector<int>& values) {
    std::vector<std::uint8_t> p;
    // The count goes first, then four bytes a value: {7, -1} makes a payload of 4 + 8 = 12 bytes.
    PutU32(p, static_cast<std::uint32_t>(values.size()));
    for (int v : values) PutU32(p, static_cast<std::uint32_t>(v));
    return WriteAllBytes(relative, Encode(kIntArray, p));
}

bool DataFolder::WriteDate(std::string_view relative, DateTime value) {
    std::vector<std::uint8_t> p;
    PutU64(p, static_cast<std::uint64_t>(value.ticks));
    return WriteAllBytes(relative, Encode(kDate, p));
}

bool DataFolder::WriteIndexDate(std::string_view relative, IndexDate value) {
    std::vector<std::uint8_t> p;
    // Index in bytes 0 to 3, ticks in bytes 4 to 11; ReadIndexDate relies on these offsets.
    PutU32(p, static_cast<std::uint32_t>(value.index));
    PutU64(p, static_cast<std::uint64_t>(value.date.ticks));
    return WriteAllBytes(relative, Encode(kIndexDate, p));
}

namespace {

// Reads one value file: nullopt, without a log line, when it is missing; nullopt with a warning
// when it exists but is not a well-formed file of that type.
template <typename T, typename Parse>
std::optional<T> ReadValue(const DataFolder& folder, std::string_view relative, Tag tag, Parse parse) {
    auto bytes = folder.ReadAllBytes(relative);
    if (!bytes) return std::nullopt;
    std::optional<T> value;
    // A bad header and a payload the parser refuses both leave value empty, so one warning covers
    // the two cases.
    if (auto payload = Decode(*bytes, tag)) value = parse(*payload);
    if (!value)
        engine::Log::Warning("DataFolder: " + std::string(relative) + " does not hold a valid " +
                             TagName(tag) + "; using the default");
    return value;
}

}  // namespace

std::optional<int> DataFolder::ReadInt(std::string_view relative) const {
    return ReadValue<int>(*this, relative, kInt,
                          [](const std::vector<std::uint8_t>& p) -> std::optional<int> {
                              // Decode compares the stated length with the file's size, not with
                              // the type, so the parsers check the payload size themselves.
                              if (p.size() != 4) return std::nullopt;
                              return static_cast<int>(GetU32(p.data()));
                          });
}

std::optional<bool> DataFolder::ReadBool(std::string_view relative) const {
    return ReadValue<bool>(*this, relative, kBool,
                           [](const std::vector<std::uint8_t>& p) -> std::optional<bool> {
                               // WriteBool stores 0 or 1; another byte means damage and is not
                               // read as true.
                               if (p.size() != 1 || p[0] > 1) return std::nullopt;
                               return p[0] == 1;
                           });
}

std::optional<std::vector<int>> DataFolder::ReadIntArray(std::string_view relative) const {
    return ReadValue<std::vector<int>>(
        *this, relative, kIntArray,
        [](const std::vector<std::uint8_t>& p) -> std::optional<std::vector<int>> {
            if (p.size() < 4) return std::nullopt;
            std::uint32_t n = GetU32(p.data());
            // Dividing the size avoids an overflow that n * 4 could have, and the check comes
            // before the vector is allocated, so a damaged count cannot ask for huge memory. 12
            // bytes with a count of 2 pass, as 8 / 4 is 2; 13 bytes fail on the remainder.
            if ((p.size() - 4) / 4 != n || (p.size() - 4) % 4 != 0) return std::nullopt;
            std::vector<int> values(n);
            for (std::uint32_t i = 0; i < n; ++i) values[i] = static_cast<int>(GetU32(p.data() + 4 + 4 * i));
            return values;
        });
}

std::optional<DateTime> DataFolder::ReadDate(std::string_view relative) const {
    return ReadValue<DateTime>(*this, relative, kDate,
                               [](const std::vector<std::uint8_t>& p) -> std::optional<DateTime> {
                                   if (p.size() != 8) return std::nullopt;
                                   auto t = static_cast<std::int64_t>(GetU64(p.data()));
                                   // Checked before a DateTime is built, so an out-of-range value
                                   // does not reach the caller.
                                   if (!ValidTicks(t)) return std::nullopt;
                                   return DateTime(t);
                               });
}

std::optional<DataFolder::IndexDate> DataFolder::ReadIndexDate(std::string_view relative) const {
    return ReadValue<IndexDate>(*this, relative, kIndexDate,
                                [](const std::vector<std::uint8_t>& p) -> std::optional<IndexDate> {
                                    if (p.size() != 12) return std::nullopt;
                                    // The ticks start after the 4-byte index.
                                    auto t = static_cast<std::int64_t>(GetU64(p.data() + 4));
                                    if (!ValidTicks(t)) return std::nullopt;
                                    return IndexDate{static_cast<int>(GetU32(p.data())), DateTime(t)};
                                });
}

}  // namespace platform

/*
 * Tests DataFolder against real temporary folders, from the path rules through plain text files to
 * the typed binary records. Writes report success as a bool and reads return an empty optional
 * when a file is missing or invalid, so the tests look at these results and at the log. Damaged
 * files are planted with WriteRaw, past DataFolder's own writers, and must then be refused by its
 * readers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "engine/util/Log.h"
#include "platform/DataFolder.h"

using namespace platform;

namespace {

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read at once. Binary mode keeps the bytes from being translated on any platform.
void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

// Tries the path rule by itself first, then shows that the file operations apply it.
TEST(DataFolder, PathsAreFixedNamesAndIdentifiersOnly) {
    struct Case {
        const char* path;
        bool safe;
    };
    // One leading slash is allowed and means the data folder, so "/logs.txt" and "logs.txt" are
    // both accepted while "//abs" is not. A part may not begin or end with a dot or be empty, and
    // spaces, backslashes, control characters and non-ASCII bytes are refused.
    const Case cases[] = {
        {"/logs.txt", true},
        {"logs.txt", true},
        {"/shop/indexes.dat", true},
        {"/shop/3_restock.dat", true},
        {"/premium_shop/gem-pack_1.dat", true},
        {"", true},
        {"/", true},
        {"..", false},
        {"/../etc/passwd", false},
        {"shop/../../x", false},
        {"./x", false},
        {".hidden", false},
        {"a//b", false},
        {"//abs", false},
        {"shop/a b.dat", false},
        {"shop\\x.dat", false},
        {"x.", false},
        {"shop/x\n.dat", false},
        {"caf\xc3\xa9.dat", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DataFolder::IsSafeRelativePath(c.path), c.safe) << c.path;

    TempFolder tmp;
    DataFolder folder(tmp.Path());
    engine::Log::ClearEntries();
    EXPECT_FALSE(folder.WriteAllText("/../escape.txt", "x"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "refused path"));
    // Looks where the path would have landed had the dots been followed, as a false result alone
    // would not prove that no file was made.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(tmp.Path()).parent_path() / "escape.txt"));
    EXPECT_EQ(folder.FullPath("/logs.txt"), tmp.Path() + "/logs.txt");
    // "/" passes the path rule because it names the folder itself, so Delete needs its own refusal
    // to keep the whole folder from being removed.
    EXPECT_FALSE(folder.Delete("/"));
    EXPECT_TRUE(std::filesystem::exists(tmp.Path()));
}

// The analytics and log appends stay in the folder: a link put in a file's place is refused and
// what it points at is left as it was.
TEST(DataFolder, AppendsDoNotFollowALinkOutOfTheFolder) {
    TempFolder tmp, outside;
    const std::string target = outside / "passwd";
    std::ofstream(target) << "root\n";
    DataFolder folder(tmp.Path());
    // The link has a permitted name inside the folder, so the path rule cannot catch it. The
    // append has to notice that the file itself is a link.
    std::filesystem::create_symlink(target, tmp / "logs.txt");
    engine::Log::ClearEntries();
    EXPECT_FALSE(folder.AppendLine("/logs.txt", "line"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "it is a symbolic link"));
    // Reads the target directly, since a refused append must also have written nothing before it
    // gave up.
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "root\n");
}

TEST(DataFolder, FilesWriteWholeAppendListAndRename) {
    TempFolder tmp;
    DataFolder folder(tmp.Path());
    EXPECT_FALSE(folder.ReadAllText("/logs.txt").has_value());
    EXPECT_TRUE(folder.AppendLine("/logs.txt", "first"));
    EXPECT_TRUE(folder.AppendLine("/logs.txt", "second"));
    EXPECT_EQ(folder.ReadAllText("/logs.txt").value(), "first\nsecond\n");
    // "first" and "second" take 5 and 6 bytes plus a newline each, so 6 + 7 = 13.
    EXPECT_EQ(folder.FileSize("/logs.txt").value(), 13u);

    // The shop folder does not exist yet, so the write has to create it. The second, shorter text
    // must replace all 16 characters of the first with no old tail left behind.
    EXPECT_TRUE(folder.WriteAllText("/shop/start.txt", "long old content"));
    EXPECT_TRUE(folder.WriteAllText("/shop/start.txt", "new"));
    EXPECT_EQ(folder.ReadAllText("/shop/start.txt").value(), "new");
    EXPECT_EQ(folder.List("/shop"), std::vector<std::string>{"start.txt"});  // no temporaries left
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"logs.txt", "shop"}));

    EXPECT_TRUE(folder.Rename("/shop/start.txt", "/shop/moved.txt"));
    EXPECT_FALSE(folder.Exists("/shop/start.txt"));
    EXPECT_TRUE(folder.Delete("/shop/moved.txt"));
    EXPECT_TRUE(folder.Delete("/shop/moved.txt"));  // already gone is fine
    // The folder is empty by now, its one file having been renamed and then deleted.
    EXPECT_TRUE(folder.Delete("/shop"));
    EXPECT_FALSE(folder.Exists("/shop"));
}

TEST(DataFolder, TypedValuesRoundTrip) {
    TempFolder tmp;
    DataFolder folder(tmp.Path());
    EXPECT_TRUE(folder.WriteInt("/shop/2.dat", -7));
    EXPECT_EQ(folder.ReadInt("/shop/2.dat"), -7);
    EXPECT_TRUE(folder.WriteBool("/shop/2_restock.dat", true));
    EXPECT_EQ(folder.ReadBool("/shop/2_restock.dat"), true);
    EXPECT_TRUE(folder.WriteIntArray("/shop/indexes.dat", {4, 1, -1}));
    EXPECT_EQ(folder.ReadIntArray("/shop/indexes.dat"), (std::vector<int>{4, 1, -1}));
    // An empty array is a stored value, not a missing one: the read must give an optional that
    // holds an empty vector.
    EXPECT_TRUE(folder.WriteIntArray("/shop/empty.dat", {}));
    EXPECT_EQ(folder.ReadIntArray("/shop/empty.dat"), std::vector<int>{});
    DateTime d(2026, 3, 1, 8, 30, 0);
    EXPECT_TRUE(folder.WriteDate("/shop/start.dat", d));
    EXPECT_EQ(folder.ReadDate("/shop/start.dat"), d);
    EXPECT_TRUE(folder.WriteIndexDate("/premium_shop/featured.dat", {3, d}));
    auto rec = folder.ReadIndexDate("/premium_shop/featured.dat");
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(rec->index, 3);
    EXPECT_EQ(rec->date, d);
    // Missing files are no error: the caller's default applies.
    EXPECT_FALSE(folder.ReadDate("/shop/none.dat").has_value());
}

// Treats a file as valid only when its type, its length and its content all fit, so a half-written
// or swapped file falls back to the caller's default instead of giving a wrong value.
TEST(DataFolder, EveryTruncationOrForeignFileReadsAsInvalid) {
    TempFolder tmp;
    DataFolder folder(tmp.Path());
    ASSERT_TRUE(folder.WriteIndexDate("full.dat", {5, DateTime(2025, 5, 5)}));
    ASSERT_TRUE(folder.WriteIntArray("arr.dat", {1, 2, 3}));
    for (const char* name : {"full.dat", "arr.dat"}) {
        std::string bytes = folder.ReadAllText(name).value();
        // Tries every shorter length, from no bytes up to one less than the whole. Both readers
        // are run on each cut; one of them also faces a file of the wrong type.
        for (std::size_t len = 0; len < bytes.size(); ++len) {
            WriteRaw(tmp / "cut.dat", bytes.substr(0, len));
            EXPECT_FALSE(folder.ReadIndexDate("cut.dat").has_value()) << name << " cut at " << len;
            EXPECT_FALSE(folder.ReadIntArray("cut.dat").has_value()) << name << " cut at " << len;
        }
        // A single extra byte at the end is refused as well, so the length must match exactly and
        // not merely be long enough.
        WriteRaw(tmp / "long.dat", bytes + "x");
        EXPECT_FALSE(folder.ReadIndexDate("long.dat").has_value());
        EXPECT_FALSE(folder.ReadIntArray("long.dat").has_value());
    }
    // Another type's file, garbage, text, a bool byte other than 0/1 and an impossible date.
    ASSERT_TRUE(folder.WriteInt("int.dat", 1));
    EXPECT_FALSE(folder.ReadBool("int.dat").has_value());
    EXPECT_FALSE(folder.ReadDate("int.dat").has_value());
    WriteRaw(tmp / "garbage.dat", "\x89PNG\r\n\x1a\n garbage garbage");
    EXPECT_FALSE(folder.ReadDate("garbage.dat").has_value());
    WriteRaw(tmp / "text.dat", "638000000000000000");
    EXPECT_FALSE(folder.ReadDate("text.dat").has_value());
    // The length is passed explicitly because the literal contains zero bytes, at which a plain C
    // string would end. The same goes for the date below.
    WriteRaw(tmp / "bool.dat", std::string("KLDV\x02\x01\x00\x00\x00\x07", 10));
    EXPECT_FALSE(folder.ReadBool("bool.dat").has_value());
    WriteRaw(tmp / "date.dat", std::string("KLDV\x04\x08\x00\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff", 17));
    EXPECT_FALSE(folder.ReadDate("date.dat").has_value());
    // This file was already read once above. Clearing the log ties the warning, which must name
    // the file, to the read that follows.
    engine::Log::ClearEntries();
    EXPECT_FALSE(folder.ReadDate("garbage.dat").has_value());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "garbage.dat"));
}

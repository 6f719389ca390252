/*
 * Checks that JSON files turn into typed records and that each fault is reported with its file,
 * record and field. A test registers types with a registry, giving each a source, a section and a
 * parse function, and then loads texts or a folder. The registry hands the parse function a reader
 * per record; the reader checks fields and adds faults to the returned DataErrors, so one load can
 * report several. Good records are then found by type and id. Types must be registered before the
 * load, since one added later counts as not loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRegistry.h"

using namespace engine;

namespace {

// Has one field for each kind of check: a bounded number, an optional one, a reference to another
// type and a nested list.
struct TestEnemy {
    std::string id;
    float speed = 0;
    int hp = 0;
    AssetRef sprite;
    std::vector<int> attackDamage;
};

// A faulty field does not stop the parse: the reader notes it and the next field is read, which is
// how one record can yield two faults. The numbers after a field name are its inclusive range; for
// hp the default, 10, comes first.
TestEnemy ParseEnemy(DataReader& r) {
    TestEnemy e;
    e.id = r.RecordId();
    e.speed = r.Float("speed", 0, 20);
    e.hp = r.OptInt("hp", 10, 1, 9999);
    e.sprite = r.Ref("sprite", SpriteRegistry{});
    // At least one entry is required. Each entry gets its own reader, which is how a fault in the
    // second one is named "attacks[1].damage".
    for (DataReader& a : r.List("attacks", 1)) e.attackDamage.push_back(a.Int("damage", 0, 100));
    return e;
}

// The only sprite known to the enemy tests: "slime_0" resolves, while "slime_9" and "nope" do not.
const char* kSprites = R"({ "sprites": [ { "id": "slime_0", "size": [1, 0.8], "color": "#40c040" } ] })";

class DataRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteRegistry::Register(data);
        data.RegisterType<TestEnemy>("enemy", "enemies.json", "enemies", &ParseEnemy);
    }
    // Wraps one record in an otherwise valid pair of files, so whatever is reported comes from
    // that record.
    DataErrors LoadEnemy(const Json& slime) {
        Json file = {{"enemies", Json::array({slime})}};
        return data.LoadFromTexts({{"sprites.json", kSprites}, {"enemies.json", file.dump()}});
    }
    // Parsed anew on each call, so a test can break its copy without touching the next case.
    static Json ValidSlime() {
        return Json::parse(
            R"({ "id": "slime", "speed": 2.5, "sprite": "slime_0", "attacks": [ { "damage": 3 } ] })");
    }
    DataRegistry data;
};

TEST_F(DataRegistryTest, ValidRecordLoadsWithDefaultsAndResolvedReference) {
    DataErrors errors = LoadEnemy(ValidSlime());
    ASSERT_TRUE(errors.Empty()) << errors.Message();
    const TestEnemy* slime = data.Find<TestEnemy>("enemy", "slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_FLOAT_EQ(slime->speed, 2.5f);
    EXPECT_EQ(slime->hp, 10);  // documented default
    // The record keeps a reference, not the sprite itself; the registry turns it into the sprite
    // from sprites.json, whose height is 0.8.
    EXPECT_EQ(data.Find<Sprite>(slime->sprite)->size.y, 0.8f);
    EXPECT_EQ(data.Find<Sprite>("enemy", "slime"), nullptr);  // wrong C++ type is no match
    EXPECT_EQ(data.FileOf("enemy", "slime"), "enemies.json");
}

TEST_F(DataRegistryTest, BrokenFieldIsReportedWithFileRecordAndField) {
    struct Case {
        const char* patch;  // merged over the valid record
        const char* field;
        const char* says;
    };
    // Each patch breaks one thing. A merge patch replaces arrays whole, so the case for attacks[1]
    // has to repeat a valid first entry, and a null removes the key, so the last case tests a
    // missing field and not a null value.
    const Case cases[] = {
        {R"({"speed": "fast"})", "speed", "expected a number, got a string"},
        {R"({"speed": 50})", "speed", "out of range [0, 20]"},
        {R"({"hp": 2.5})", "hp", "expected an integer"},
        {R"({"sprite": "slime_9"})", "sprite", "unknown sprite \"slime_9\""},
        {R"({"attacks": []})", "attacks", "needs at least 1 entry, has 0"},
        {R"({"attacks": [{"damage": 3}, {"damage": -1}]})", "attacks[1].damage", "out of range"},
        {R"({"speed": null})", "speed", "is missing"},
    };
    for (const Case& c : cases) {
        Json slime = ValidSlime();
        slime.merge_patch(Json::parse(c.patch));
        DataErrors errors = LoadEnemy(slime);
        // Exactly one error shows that a bad field sets off no further complaints. Being an
        // assertion, it also guards the All()[0] below.
        ASSERT_EQ(errors.Count(), 1u) << c.patch << "\n" << errors.Message();
        const DataError& e = errors.All()[0];
        EXPECT_EQ(e.file, "enemies.json") << c.patch;
        EXPECT_EQ(e.record, "slime") << c.patch;
        EXPECT_EQ(e.field, c.field) << c.patch;
        EXPECT_NE(e.message.find(c.says), std::string::npos) << c.patch << ": " << e.message;
    }
}

// Two fields are broken at once, so the message must carry both and not stop at the first.
TEST_F(DataRegistryTest, LoadOrThrowStopsWithOneMessageNamingEveryFault) {
    Json slime = ValidSlime();
    slime["speed"] = -1;
    slime["sprite"] = "nope";
    Json file = {{"enemies", Json::array({slime})}};
    std::string dir = ::testing::TempDir() + "klonders_data_throw";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the load reads it.
    std::ofstream(dir + "/sprites.json") << kSprites;
    std::ofstream(dir + "/enemies.json") << file.dump(2);
    try {
        data.LoadOrThrow(dir);
        // Reached only if nothing was thrown.
        FAIL() << "expected DataLoadError";
    } catch (const DataLoadError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("2 errors"), std::string::npos) << m;
        EXPECT_NE(m.find("enemies.json: record \"slime\", field \"speed\": value -1 is out of range"),
                  std::string::npos)
            << m;
        EXPECT_NE(
            m.find("enemies.json: record \"slime\", field \"sprite\": refers to the unknown sprite \"nope\""),
            std::string::npos)
            << m;
    }
}

TEST_F(DataRegistryTest, FileLevelFaults) {
    // Malformed JSON names the line; layout faults name the section or the id.
    DataErrors bad =
        data.LoadFromTexts({{"sprites.json", kSprites}, {"enemies.json", "{\n \"enemies\": [\n  {,\n]}"}});
    ASSERT_EQ(bad.Count(), 1u) << bad.Message();
    EXPECT_EQ(bad.All()[0].file, "enemies.json");
    EXPECT_NE(bad.All()[0].message.find("line 3"), std::string::npos) << bad.All()[0].message;

    // The array holds the same record twice and then one without an id, so the faults fall on the
    // second and third entries. The extra section "enemy" is the name of the type, not of its
    // section, and so is unknown.
    Json dup = ValidSlime();
    Json file = {{"enemies", Json::array({dup, dup, Json::parse(R"({"speed": 1})")})},
                 {"enemy", Json::array()}};
    DataErrors layout = data.LoadFromTexts({{"sprites.json", kSprites}, {"enemies.json", file.dump()}});
    EXPECT_TRUE(layout.Has("enemies.json", "", "enemy")) << layout.Message();          // unknown section
    EXPECT_TRUE(layout.Has("enemies.json", "slime", "id")) << layout.Message();        // duplicate id
    // Without an id there is no record to name, so the record part is empty and the position,
    // counted from 0, stands in the field.
    EXPECT_TRUE(layout.Has("enemies.json", "", "enemies[2].id")) << layout.Message();  // no id
    EXPECT_EQ(data.Ids("enemy"), std::vector<std::string>{"slime"});                   // the first one stays

    // A registered type's file is missing altogether, so neither a record nor a field can be
    // named.
    DataErrors missing = data.LoadFromTexts({{"sprites.json", kSprites}});
    EXPECT_TRUE(missing.Has("enemies.json", "", "")) << missing.Message();
}

TEST_F(DataRegistryTest, NumbersBeyondRangeAreRefusedWhereTheyStand) {
    // 1e400 overflows a double: the parser's own error, placed at its line and column, not a throw.
    DataErrors huge = data.LoadFromTexts(
        {{"sprites.json", kSprites}, {"enemies.json", "{\n  \"enemies\": [\n    { \"speed\": 1e400 } ]}"}});
    ASSERT_EQ(huge.Count(), 1u) << huge.Message();
    EXPECT_EQ(huge.All()[0].file, "enemies.json");
    // Columns count from 1: four spaces, the brace, a space, "speed" with its quotes in columns 7
    // to 13, the colon, a space, and the number starts at 16.
    EXPECT_NE(huge.All()[0].message.find("line 3, column 16"), std::string::npos) << huge.All()[0].message;
    EXPECT_NE(huge.All()[0].message.find("1e400"), std::string::npos) << huge.All()[0].message;

    // -1e39 is a double but no float: unbounded float fields must not turn it into infinity.
    Json node = Json::parse(R"({"scale": -1e39, "at": [1e39, 0], "curve": [[0, 0], [1, 3e38], [2, 4e38]],
                                "ok": -3e38})");
    // A reader can be used without a registry: it takes the node, the file and record names to
    // report, and the list that collects the faults.
    DataErrors errors;
    DataReader r(node, "effects.json", "burst", errors);
    // A refused value gives the fallback passed in, here 1, and not a clamped number.
    EXPECT_EQ(r.OptFloat("scale", 1.0f), 1.0f);
    EXPECT_EQ(r.OptVector2("at", {}).x, 0.0f);
    // The largest float is about 3.4e38, so the point at 3e38 passes and the one at 4e38 is
    // refused. The field name gives the point first and then the coordinate: curve[2][1].
    r.OptCurve("curve", AnimationCurve{});
    EXPECT_FLOAT_EQ(r.Float("ok"), -3e38f);
    EXPECT_TRUE(errors.Has("effects.json", "burst", "scale")) << errors.Message();
    EXPECT_TRUE(errors.Has("effects.json", "burst", "at[0]")) << errors.Message();
    EXPECT_TRUE(errors.Has("effects.json", "burst", "curve[2][1]")) << errors.Message();
    // Three and no more: the values of 3e38 and -3e38 are large but fit a float.
    EXPECT_EQ(errors.Count(), 3u) << errors.Message();
}

// A file nested far past the limit is refused where the limit is crossed, not parsed into a
// document whose copy ends the stack; the limit itself still loads. The file has a record of its
// own, whose fields are moved out of the file's document.
TEST(DataRegistryNesting, DeepListsAreRefusedAtTheirLineAndColumn) {
    // Keeps just the depth found, so a successful load can be checked against the number of
    // brackets written.
    struct Gates {
        int depth = 0;
    };
    struct Case {
        const char* name;
        int levels;
        bool inComment;  // brackets in a comment and a string ahead of the list count for nothing
    };
    // The object around the list is a level too, so kMaxDepth - 1 brackets reach the limit exactly
    // and kMaxDepth brackets pass it by one.
    const Case cases[] = {{"at the limit", JsonData::kMaxDepth - 1, true},
                          {"one past it", JsonData::kMaxDepth, false},
                          {"thirty thousand", 30000, false},
                          {"a hundred thousand", 100000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataRegistry data;
        // A file type makes one record from the file's own top-level fields, and its id is the
        // type's name; the lookup below therefore asks for "gates" twice.
        data.RegisterFileType<Gates>("gates", "hub.json", "gates", [](DataReader& r) {
            Gates g;
            // Follows the first element of each list in a loop, not by recursion, and counts the
            // lists that are not empty. With 255 brackets the innermost is empty, so the depth is
            // 254.
            for (const JsonNode* at = r.Value().Find("pets"); at && at->IsList() && !at->Empty();
                 at = &(*at)[0])
                ++g.depth;
            return g;
        });
        const std::string lead = c.inComment ? "// [[[ {{{\n{\"title\": \"[[[\",\n" : "{\n";
        const std::string text =
            lead + "  \"pets\": " + std::string(c.levels, '[') + std::string(c.levels, ']') + "}";
        const DataErrors errors = data.LoadFromTexts({{"hub.json", text}});
        // The expected column below is the place of the 256th bracket: the text before the first
        // one is 10 characters wide, so it is 10 + 256 = 266, however many brackets follow.
        if (c.levels < JsonData::kMaxDepth) {
            EXPECT_TRUE(errors.Empty()) << errors.Message();
            EXPECT_EQ(data.Find<Gates>("gates", "gates")->depth, c.levels - 1);  // the innermost is empty
            continue;
        }
        ASSERT_EQ(errors.Count(), 1u) << errors.Message();
        const int line = c.inComment ? 3 : 2;
        // The object is level 1: the list that opens level 257 is the 256th bracket.
        const std::string at = "line " + std::to_string(line) + ", column " +
                               std::to_string(10 + JsonData::kMaxDepth) + ": nested deeper than 256";
        EXPECT_EQ(errors.All()[0].file, "hub.json");
        EXPECT_NE(errors.All()[0].message.find(at), std::string::npos) << errors.All()[0].message;
    }
}

TEST(AnimatorControllerData, EachDuplicateNameIsReportedOnce) {
    Json states = Json::array();
    // The first "idle" is legal and the other 1999 are repeats. Comparing each pair and reporting
    // every match would give far more lines.
    for (int i = 0; i < 2000; ++i) states.push_back({{"name", "idle"}});
    // The third parameter has another type but the same name, and still counts as a repeat; three
    // entries make two faults.
    Json params = Json::array({{{"name", "hit"}, {"type", "trigger"}},
                               {{"name", "hit"}, {"type", "trigger"}},
                               {{"name", "hit"}, {"type", "bool"}}});
    Json file = {
        {"controllers", Json::array({{{"id", "crowd"}, {"parameters", params}, {"states", states}}})}};
    DataRegistry data;
    EngineData::Register(data);
    // The sprite and audio files are there because the engine's types expect them; without them
    // the exact count below would include other faults.
    DataErrors errors = data.LoadFromTexts({{"sprites.json", kSprites},
                                            {"audio.json", R"({"clips": []})"},
                                            {"animation/crowd.json", file.dump()}});
    EXPECT_EQ(errors.Count(), 1999u + 2u) << "one line for each repeat";
    EXPECT_TRUE(errors.Has("animation/crowd.json", "crowd", "states[1999].name"));
    EXPECT_TRUE(errors.Has("animation/crowd.json", "crowd", "parameters[2].name"));
}

// A numbered type and a file's own record beside it, as items.json lays them out.
enum class Kind { COIN, ORB };
// Listed in the order of the enumerators, so "coin" goes with COIN and "orb" with ORB. A value
// outside the list is reported together with these names.
constexpr auto kKindNames = MakeEnumNames<Kind>("coin", "orb");
struct TestItem {
    int id = 0;
    Kind kind = Kind::COIN;
};
struct TestCatalogue {
    AssetRef energy;
};

// Two types share items.json: the numbered items in its list, and one record made from the fields
// beside that list.
class NumberedAndFileRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.RegisterNumberedType<TestItem>("item", "items.json", "items", [](DataReader& r) {
            return TestItem{r.Int("id"), r.OptEnum("kind", kKindNames, Kind::COIN)};
        });
        data.RegisterFileType<TestCatalogue>("catalogue", "items.json", "catalogue", [](DataReader& r) {
            // The "items" section and the "_about" note pass although they are not listed here; a
            // misspelt field such as "energyItm" is reported as unknown.
            r.OnlyFields({"energyItem"});
            // The file gives the item as the number 7, and the reference holds it as the text "7".
            // A quoted "7" in the file is refused, because items have whole-number ids.
            return TestCatalogue{r.Ref("energyItem", "item")};
        });
    }
    // Merges the patch over a valid file, so "{}" loads it unchanged. A patch with "items"
    // replaces the whole list, item 7 included.
    DataErrors Load(const char* patch) {
        Json file = Json::parse(R"({ "_about": "a comment", "energyItem": 7,
            "items": [ { "id": 0 }, { "id": 7, "kind": "orb" } ] })");
        file.merge_patch(Json::parse(patch));
        return data.LoadFromTexts({{"items.json", file.dump()}});
    }
    DataRegistry data;
};

TEST_F(NumberedAndFileRecordsTest, LoadByNumberAndTheFilesOwnFields) {
    DataErrors errors = Load("{}");
    ASSERT_TRUE(errors.Empty()) << errors.Message();
    EXPECT_TRUE(data.Loaded());
    // Numbered records are listed and looked up by text, and 0 is a valid id.
    EXPECT_EQ(data.Ids("item"), (std::vector<std::string>{"0", "7"}));
    ASSERT_NE(data.Find<TestItem>("item", "7"), nullptr);
    EXPECT_EQ(data.Find<TestItem>("item", "7")->kind, Kind::ORB);
    ASSERT_NE(data.Find<TestCatalogue>("catalogue", "catalogue"), nullptr);
    EXPECT_EQ(data.Find<TestCatalogue>("catalogue", "catalogue")->energy, (AssetRef{"item", "7"}));
    EXPECT_TRUE(data.Reads("items.json"));
    // No type registered here takes its data from sprites.json.
    EXPECT_FALSE(data.Reads("sprites.json"));

    // Registering a type after a load turns Loaded() false again until the next load.
    data.RegisterType<TestEnemy>("enemy", "enemies.json", "enemies", &ParseEnemy);
    EXPECT_FALSE(data.Loaded()) << "a type registered since was not loaded";
}

TEST_F(NumberedAndFileRecordsTest, FaultsNameFileRecordAndField) {
    struct Case {
        const char* patch;
        const char* record;
        const char* field;
        const char* says;
    };
    // The record is empty where the id itself is bad, since nothing can be named by it; a bad kind
    // in a record with id 0 is reported under "0".
    const Case cases[] = {
        {R"({"items": [{"id": "zero"}]})", "", "items[0].id", "whole-number id"},
        {R"({"items": [{"id": -1}]})", "", "items[0].id", "whole-number id"},
        {R"({"energyItem": 8})", "catalogue", "energyItem", "unknown item \"8\""},
        {R"({"energyItem": "7"})", "catalogue", "energyItem", "expected an id (a whole number)"},
        {R"({"energyItm": 7})", "catalogue", "energyItm", "unknown field"},
        {R"({"items": [{"id": 0, "kind": "gem"}]})", "0", "kind", "\"gem\" is not one of: coin, orb"},
    };
    for (const Case& c : cases) {
        DataErrors errors = Load(c.patch);
        EXPECT_FALSE(data.Loaded()) << c.patch;
        // Not an exact count: the patches that replace the list also drop item 7, which energyItem
        // still refers to. The fault under test is expected first.
        ASSERT_FALSE(errors.Empty()) << c.patch;
        const DataError& e = errors.All()[0];
        EXPECT_EQ(e.file, "items.json") << c.patch;
        EXPECT_EQ(e.record, c.record) << c.patch << "\n" << errors.Message();
        EXPECT_EQ(e.field, c.field) << c.patch << "\n" << errors.Message();
        EXPECT_NE(e.message.find(c.says), std::string::npos) << c.patch << ": " << e.message;
    }
}

// Files of a folder source are named by where they stand in the data folder, whatever spelling
// the folder was given, and a file linked in from elsewhere still counts as the folder's.
TEST(DataRegistry, FolderFilesAreNamedByTheirPlaceInTheDataFolder) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "klonders-data-names";
    // Clears what an interrupted run may have left; creating the link would fail if it already
    // existed.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data/sprites/ui");
    std::filesystem::create_directories(root / "elsewhere");
    // One folder deeper than the source, so the load has to look into subfolders and keep "ui/" in
    // the name.
    std::ofstream(root / "data/sprites/ui/buttons.json") << R"({"sprites": [{"id": "button"}]})";
    std::ofstream(root / "elsewhere/shared.json") << R"({"sprites": [{"id": "shared"}]})";
    // The link stands inside the data folder and its target outside, so a name made from the
    // resolved path would not start with "sprites/".
    std::filesystem::create_symlink(root / "elsewhere/shared.json", root / "data/sprites/linked.json");
    // The same folder in three spellings: plain, with a trailing slash, and by way of "..". Each
    // must give the same file names.
    for (const std::string& dir :
         {(root / "data").string(), (root / "data/").string(), (root / "elsewhere/../data").string()}) {
        SCOPED_TRACE(dir);
        DataRegistry data;
        // The source is a folder here, not a single file. The parse result does not matter, since
        // only the file names are checked.
        data.RegisterType<int>("sprite", "sprites", "sprites", [](DataReader&) { return 0; });
        DataErrors errors = data.Load(dir);
        EXPECT_TRUE(errors.Empty()) << errors.Message();
        EXPECT_EQ(data.FileOf("sprite", "button"), "sprites/ui/buttons.json");
        EXPECT_EQ(data.FileOf("sprite", "shared"), "sprites/linked.json");
    }
    std::filesystem::remove_all(root);
}

// Files are read side by side, yet complaints come in load order (types as registered, a folder's
// files after it) and records are the files' own.
TEST(DataRegistry, FilesReadTogetherComplainInLoadOrder) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "klonders-data-order";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sprites");
    // Enough files for reads to finish out of order. Each holds one record whose size is the
    // file's own number, so a mix-up would show in the value.
    for (int i = 0; i < 40; ++i)
        std::ofstream(root / ("sprites/s" + std::to_string(i) + ".json"))
            << R"({"sprites": [{"id": "s)" << i << R"(", "size": )" << i << "}]}";
    // The three malformed files belong to types at the start, middle and end of the registration
    // order.
    std::ofstream(root / "sprites/broken.json") << "{\"sprites\": [}";
    std::ofstream(root / "late.json") << "[1,]";
    std::ofstream(root / "early.json") << "{\"a\" 1}";
    DataRegistry data;
    data.RegisterType<int>("early", "early.json", "early", [](DataReader&) { return 0; });
    // Neither a file nor a folder of this name exists, so the complaint names the source itself.
    data.RegisterType<int>("gone", "gone", "gone", [](DataReader&) { return 0; });
    data.RegisterType<int>("sprite", "sprites", "sprites", [](DataReader& r) { return r.Int("size"); });
    data.RegisterType<int>("late", "late.json", "late", [](DataReader&) { return 0; });
    // A second type on a broken file: the expected list names early.json once, so the fault is not
    // repeated for each type that reads it.
    data.RegisterType<int>("early again", "early.json", "again", [](DataReader&) { return 0; });
    const DataErrors errors = data.Load(root.string());
    std::vector<std::string> files;
    for (const DataError& e : errors.All()) files.push_back(e.file);
    EXPECT_EQ(files, (std::vector<std::string>{"early.json", "gone", "sprites/broken.json", "late.json"}))
        << errors.Message();
    // The broken file in the same folder costs the other 40 nothing: their records are all there.
    ASSERT_EQ(data.Ids("sprite").size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const std::string id = "s" + std::to_string(i);
        ASSERT_NE(data.Find<int>("sprite", id), nullptr) << id;
        EXPECT_EQ(*data.Find<int>("sprite", id), i);
        EXPECT_EQ(data.FileOf("sprite", id), "sprites/" + id + ".json");
    }
    std::filesystem::remove_all(root);
}

TEST(DataRegistry, RepositoryDataLoadsCleanly) {
    DataRegistry data;
    EngineData::Register(data);
    // Reads the real design data, so an edit to those files can make this test fail without any
    // change in code.
    DataErrors errors = data.Load(DataRegistry::DesignDataDir());
    ASSERT_TRUE(errors.Empty()) << errors.Message();
    EXPECT_NE(AudioClipRegistry::Find("sfx_hit", data), nullptr);
    // The heavy fighter has its own clip for "jab" but uses the plain fighter's clip for "idle",
    // so both kinds of state are checked.
    auto heavy = data.FindShared<AnimatorController>(AnimatorController::kType, "demo_fighter_heavy");
    ASSERT_TRUE(heavy);
    ASSERT_NE(heavy->State("jab"), nullptr);
    EXPECT_EQ(heavy->State("jab")->clip->name, "demo_fighter_jab_heavy");
    EXPECT_EQ(heavy->State("idle")->clip->name, "demo_fighter_idle");
    // The result is an index, so it depends on the order of the parameters in the data.
    EXPECT_EQ(heavy->FindParameter("attack speed"), 3);
    // Moves the loaded data into state shared by the whole process, which the SortingLayers lookup
    // reads without a registry. The assertions that could leave the test early all come before it,
    // so the layers are put back by the Reset() at the end.
    EngineData::Apply(data);
    EXPECT_EQ(SortingLayers::IndexOf("Effects"), 3);
    SortingLayers::Reset();
}

}  // namespace

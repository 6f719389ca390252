/*
 * Turns small records into JSON text and back, and checks what happens when the text is damaged.
 * ToJson and FromJson sit in the same namespace as their records, so the library's templates find
 * them by argument type. FromJsonOr starts from a default record, FromJson overwrites the fields
 * that can be read, and a refused text or field leaves the default and a warning under the given
 * name.
 */
#include <gtest/gtest.h>

#include "engine/util/Log.h"
#include "platform/JsonRecord.h"

using namespace platform;

namespace {

struct Stars {
    int chapterNum = 0;
    std::string name;
    bool unlocked = false;
    float volume = 0.0f;
    std::int64_t endDateTick = 0;
    std::vector<int> normalStars;
};

// The keys come out in the order they are assigned here, which the expected text fixes.
OrderedJson ToJson(const Stars& s) {
    OrderedJson j;
    j["chapterNum"] = s.chapterNum;
    j["name"] = s.name;
    j["unlocked"] = s.unlocked;
    // A plain widening to double would print 0.1f as 0.10000000149011612.
    j["volume"] = JsonFloat(s.volume);
    j["endDateTick"] = s.endDateTick;
    j["normalStars"] = s.normalStars;
    return j;
}

// Each field's present value is its own fallback, so a missing key changes nothing.
void FromJson(const JsonReader& r, Stars& s) {
    s.chapterNum = r.GetInt("chapterNum", s.chapterNum);
    s.name = r.GetString("name", s.name);
    s.unlocked = r.GetBool("unlocked", s.unlocked);
    s.volume = r.GetFloat("volume", s.volume);
    s.endDateTick = r.GetLong("endDateTick", s.endDateTick);
    s.normalStars = r.GetIntArray("normalStars", s.normalStars);
}

struct Team {
    std::vector<Stars> members;
};
void FromJson(const JsonReader& r, Team& t) {
    t.members = r.GetArray<Stars>("members");
}

}  // namespace

TEST(JsonRecord, WritesInDeclarationOrderAndReadsBack) {
    Stars s{3, "Tav\"rin", true, 0.1f, 638000000000000000LL, {1, 0, 1}};
    const std::string text = ToJsonText(s);
    EXPECT_EQ(text, R"({"chapterNum":3,"name":"Tav\"rin","unlocked":true,"volume":0.1,)"
                    R"("endDateTick":638000000000000000,"normalStars":[1,0,1]})");
    Stars back = FromJsonOr(text, Stars{}, "Stars");
    EXPECT_EQ(back.chapterNum, 3);
    EXPECT_EQ(back.name, "Tav\"rin");
    EXPECT_TRUE(back.unlocked);
    EXPECT_EQ(back.volume, 0.1f);
    EXPECT_EQ(back.endDateTick, 638000000000000000LL);
    EXPECT_EQ(back.normalStars, (std::vector<int>{1, 0, 1}));
}

TEST(JsonRecord, MissingFieldsKeepDefaultsAndBadTextGivesTheDefault) {
    Stars def{-1, "none", true, 1.0f, 0, {}};
    Stars partial = FromJsonOr(R"({"chapterNum":2,"extra":{"x":1}})", def, "Stars");
    EXPECT_EQ(partial.chapterNum, 2);
    EXPECT_EQ(partial.name, "none");
    EXPECT_TRUE(partial.unlocked);

    // A stored record nested a hundred thousand deep is refused, not copied level by level.
    const std::string deep = "{\"normalStars\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The list needs one element type, const char*, hence the c_str().
    for (const std::string bad :
         {"", "{", "not json", "[1,2]", "null", "{\"chapterNum\":", "\xff\xfe", deep.c_str()}) {
        // Cleared each round, so the warning found below belongs to this text.
        engine::Log::ClearEntries();
        Stars got = FromJsonOr(bad, def, "Stars");
        EXPECT_EQ(got.chapterNum, -1) << bad.substr(0, 20);
        EXPECT_EQ(got.name, "none") << bad.substr(0, 20);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Stars")) << bad.substr(0, 20);
    }

    // A field of the wrong kind keeps its default and names the field.
    engine::Log::ClearEntries();
    Stars wrong = FromJsonOr(R"({"chapterNum":"two","normalStars":[1,"x"],"unlocked":5,"endDateTick":1e30})",
                             def, "Stars");
    EXPECT_EQ(wrong.chapterNum, -1);
    // One bad element, "x", refuses the whole array rather than leaving [1].
    EXPECT_TRUE(wrong.normalStars.empty());
    EXPECT_TRUE(wrong.unlocked);
    // 1e30 fits no 64-bit integer, whose top is about 9.2e18.
    EXPECT_EQ(wrong.endDateTick, 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Stars.chapterNum"));
}

TEST(JsonRecord, ArraysOfRecordsAndBareIntLists) {
    Team t = FromJsonOr(R"({"members":[{"chapterNum":1},7,{"name":"b"}]})", Team{}, "Team");
    ASSERT_EQ(t.members.size(), 3u);
    EXPECT_EQ(t.members[0].chapterNum, 1);
    // The 7 is no record but keeps its place as a default one, so later members do not shift.
    EXPECT_EQ(t.members[1].chapterNum, 0);
    EXPECT_EQ(t.members[2].name, "b");

    EXPECT_EQ(IntListToJson({2, 0, 5}), "[2,0,5]");
    EXPECT_EQ(IntListFromJson("[4,1]", {0}, "TEAM"), (std::vector<int>{4, 1}));
    // An empty list is a valid value; the fallback is for text that is no list or is cut off.
    EXPECT_EQ(IntListFromJson("[]", {0}, "TEAM"), std::vector<int>{});
    EXPECT_EQ(IntListFromJson("{\"a\":1}", {0}, "TEAM"), std::vector<int>{0});
    EXPECT_EQ(IntListFromJson("[1,", {0}, "TEAM"), std::vector<int>{0});
}

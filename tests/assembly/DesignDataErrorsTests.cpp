// Every kind of design-data file reports a fault in the one form: `file: record "id", field "path":
// message`, through the registry or the check of the files it does not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "assembly/GameData.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SortingLayers.h"
#include "menus/QualitySettingsScreen.h"
#include "platform/TempFolder.h"
#include "support/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test checks a data folder through GameData. The broken ones live in a temporary copy, so
// the shipped folder is only read.
class DesignDataErrors : public EngineFixture {
protected:
    // Both resets clear static state, which would otherwise outlive the test and reach the next
    // one in the same process.
    void TearDown() override {
        engine::SortingLayers::Reset();
        QualitySettingsScreen::ResetStatics();
        EngineFixture::TearDown();  // drops the templates made from the checked registries
    }
    // Reads the whole text at once. A file that cannot be opened gives an empty string and no
    // error, so the caller asks whether it exists first.
    static std::string ReadText(const fs::path& path) {
        std::ostringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    }
    TempFolder temp_;
};

TEST_F(DesignDataErrors, TheShippedDataHasNone) {
    engine::DataRegistry registry;
    const engine::DataErrors errors = GameData::Check(KLONDERS_DATA_DIR, registry);
    EXPECT_TRUE(errors.Empty()) << errors.Message();
    // An empty error list alone could also mean that nothing was read; this confirms that the
    // registry was filled.
    EXPECT_TRUE(GameData::Loaded(registry));
}

TEST_F(DesignDataErrors, OneBrokenFileOfEachKindNamesFileRecordAndField) {
    // One edit and the place its complaint must name. The members are bare pointers, so the text
    // they point to has to outlive the table.
    struct Case {
        const char* file;
        const char* pointer;  // the value replaced (a JSON pointer); "" replaces the whole text
        const char* value;    // JSON, or the whole text
        const char* record;   // "" for a file-level fault
        const char* field;
    };
    // Every frame of the settings would walk a list of this length.
    std::string manyLanguages = "[";
    // The comma goes before every entry but the first, which keeps the text valid JSON: the length
    // is the only fault meant here. The string must not change once the table holds its c_str().
    for (int i = 0; i < 200000; ++i) manyLanguages += std::string(i ? "," : "") + R"({"name": "English"})";
    manyLanguages += "]";
    // Where an array is at fault the field carries the index: reset times [12, 6] are refused at
    // [1], because 6 comes after 12, and fixed indexes [-1, 8, -1] at [1] too, while the -1
    // entries draw no complaint there. A localisation term is itself the record and has no field.
    const Case cases[] = {
        {"items.json", "/items/0/icon", R"("no_such_icon")", "0", "icon"},
        {"localisation/languages.json", "", manyLanguages.c_str(), "", ""},
        {"stages.json", "/stages/0/easyLevel/reward/item", "999", "tutorial", "easyLevel.reward.item"},
        {"stages.json", "/ftuxStage", R"("chapter1_stage1")", "routes", "ftuxStage"},
        {"klonders.json", "/klonders/0/tansan", "999", "0", "tansan"},
        {"klonders.json", "/startingKlonder", "99", "roster", "startingKlonder"},
        {"klonders.json", "/klonders/1/package", R"("grunt")", "1", "package"},
        {"klonders.json", "/costCurves/orbCostCurve/maxLevel", "0", "roster",
         "costCurves.orbCostCurve.maxLevel"},
        {"links.json", "/supportEmail", R"("a@b.example?cc=x")", "links", "supportEmail"},
        {"settings.json", "/sturdy1StatusIcon", R"("no_such_sprite")", "GlobalSettings", "sturdy1StatusIcon"},
        {"quality.json", "/levels/1/targetFrameRate", "0", "quality", "levels[1].targetFrameRate"},
        {"sprites.json", "/sprites/0/size", R"("big")", "white_square", "size"},
        {"audio.json", "/clips/0/length", R"("long")", "sfx_hit", "length"},
        {"sounds.json", "/sounds/0/audioClip", R"("no_such_clip")", "button_click", "audioClip"},
        {"effects.json", "/effects/0/sprite", R"("no_such_sprite")", "dust_land", "sprite"},
        {"combat/fighters.json", "/fighters/0/element", R"("WATER")", "tavrin", "element"},
        {"combat/action_clips.json", "/actionClips/0/animatorController", R"("nope")", "tavrin",
         "animatorController"},
        {"combat/movements.json", "/movements/0/speed", R"("fast")", "dodge_roll", "speed"},
        {"combat/knockup.json", "/curves/0/pauseDuration", R"("long")", "klonder_default", "pauseDuration"},
        {"combat/projectiles.json", "/projectiles/0/kind", R"("ROCKET")", "barrel", "kind"},
        {"combat/flair.json", "/flairs/0/blendMode", R"("MIX")", "hit", "blendMode"},
        {"combat/burst.json", "/burstCaptions/0/min", R"("one")", "burst_good", "min"},
        {"combat/hit_sparks.json", "/hitSparks/0/sprite", R"("no_such_sprite")", "spark_normal", "sprite"},
        {"combat/damage_text.json", "/damageTexts/0/type", R"("HUGE")", "damage_normal", "type"},
        {"curves/knockup_sample.json", "/curves/0/points", R"("up")", "knockup_sample", "points"},
        {"animation/scene_flow.json", "/clips/0/frameRate", R"("fast")", "title_intro", "frameRate"},
        {"localisation/languages.json", "/2", R"({"name": "Cebuano", "code": "ceb", "enabled": true})",
         "Cebuano", "name"},
        {"animation/scene_flow.json", "/clips/0/events/0/function", R"("OnNoSuchThing")", "title_intro",
         "events"},
        {"localisation/languages.json", "/0/enabled", R"("yes")", "English", "enabled"},
        {"localisation/English.json", "/BROKEN_TERM", "5", "BROKEN_TERM", ""},
        {"notes/extra.json", "", R"({ "open": [1, 2)", "", ""},
        {"token_shop.json", "/resetTimes", "[]", "shop", "resetTimes"},
        {"token_shop.json", "/resetTimes", "[12, 6]", "shop", "resetTimes[1]"},
        {"token_shop.json", "/items", R"([])", "shop", "items"},
        {"token_shop.json", "/fixedItemIndexes", "[-1, 8, -1]", "shop", "fixedItemIndexes[1]"},
        {"progression/dispatch.json", "/chapters/0/caps/rows/0/item", "20", "dispatch",
         "chapters[0].caps.rows[0].item"},
    };
    const fs::path dir = temp_ / "data";
    // Copied once for all rows, with the subfolders, since many rows name files inside them. Each
    // row must therefore undo its own edit.
    fs::copy(KLONDERS_DATA_DIR, dir, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.pointer);
        const fs::path path = dir / c.file;
        // A row may name a file the data does not have. It is remembered here so that the clean-up
        // can tell putting back from deleting.
        const bool existed = fs::exists(path);
        const std::string original = existed ? ReadText(path) : "";
        fs::create_directories(path.parent_path());
        // Replacing the whole text bypasses the parser, which is what lets a row write broken JSON
        // such as an array that is not closed.
        if (*c.pointer) {
            json j = json::parse(original);
            // The value is parsed as JSON, so a quoted one becomes a string and a bare one a
            // number or list. A missing key is added, as with BROKEN_TERM.
            j[json::json_pointer(c.pointer)] = json::parse(c.value);
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before the check reads it.
            std::ofstream(path) << j.dump(2);
        } else {
            std::ofstream(path) << c.value;
        }

        // Without this, a line logged for an earlier row could satisfy the search below.
        engine::Log::ClearEntries();
        engine::DataRegistry registry;
        const engine::DataErrors errors = GameData::Check(dir.string(), registry);
        std::string expected = std::string(c.file);
        // Empty parts are left out with their punctuation. The first row gives `items.json: record
        // "0", field "icon": `, a broken term stops after the record, and a file-level fault is
        // just the file name and a colon.
        if (*c.record) expected += std::string(": record \"") + c.record + "\"";
        if (*c.field) expected += std::string(*c.record ? ", " : ": ") + "field \"" + c.field + "\"";
        expected += ": ";
        // The fault must be in the returned list and in the log as well, so a check that collects
        // errors without printing them fails.
        EXPECT_TRUE(errors.Has(c.file, c.record, c.field)) << errors.Message();
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Design data: " + expected))
            << "no line starting " << expected << "\n"
            << errors.Message();

        // The checks above do not leave the loop when they fail, so the folder is restored for the
        // next row in that case too. A folder created for a new file stays behind, empty.
        if (existed)
            std::ofstream(path) << original;
        else
            fs::remove(path);
    }
}

}  // namespace

// The testers and the designers' tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devtools/DirectoryDebugger.h"
#include "devtools/Formulator.h"
#include "devtools/JsonTester.h"
#include "devtools/LocalizationKeyTest.h"
#include "devtools/PluginTester.h"
#include "devtools/TextOverflowDetectionTest.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "services/NotificationManager.h"
#include "support/FoundFixture.h"

namespace {

class ToolsTest : public FoundFixture {
protected:
    // The design data folder is set through a static call and outlives the test object, so it is
    // emptied here; otherwise a later test in the same process would still see the folder of the
    // table reader test.
    void TearDown() override {
        engine::DataRegistry::SetDesignDataDir("");
        FoundFixture::TearDown();
    }
    // The object is created with a RectTransform as its transform, which is what makes the
    // static_cast valid. The width matters to the paging test, where a narrow sampler forces the
    // words to wrap.
    static engine::Text* MakeText(const std::string& name, engine::Vector2 size = {400, 400}) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
        return go->AddComponent<engine::Text>();
    }
    static Formulator* MakeFormulator() {
        return engine::GameObject::Create("Formulator")->AddComponent<Formulator>();
    }
};

// The untouched tool spreads 45 to 909 over 30 levels, so 29 steps of about 29.79. Index 14 gives
// 45 + 417.1, which is 462; index 15 gives 45 + 446.9 = 491.9, which is 492, so values are rounded
// and not cut off.
TEST_F(ToolsTest, TheCurveToolFollowsTheStatCurveRuleAndNeverDividesByZero) {
    Formulator* tool = MakeFormulator();
    tool->Compute();
    ASSERT_EQ(tool->curveValues.size(), 30u);
    EXPECT_EQ(tool->curveValues[0], 45);
    EXPECT_EQ(tool->curveValues[14], 462);
    EXPECT_EQ(tool->curveValues[15], 492);
    EXPECT_EQ(tool->curveValues[29], 909);

    // Each case takes one span down to zero: the levels (a single one), the curve's own height, or
    // the distance between the end values. The expected result is the same for all three, 45 at
    // each level.
    struct Case {
        const char* what;
        int maxLevel, first, last;
        engine::AnimationCurve curve;
    } cases[] = {
        {"a single level", 1, 45, 909, engine::AnimationCurve::Linear(0, 0, 1, 1)},
        {"a flat curve", 5, 45, 909, engine::AnimationCurve::Constant(0, 1, 0.5f)},
        {"equal end values", 5, 45, 45, engine::AnimationCurve::Linear(0, 0, 1, 1)},
    };
    for (Case& c : cases) {
        tool->maxLevel = c.maxLevel;
        tool->firstLevelValue = c.first;
        tool->lastLevelValue = c.last;
        tool->curve = c.curve;
        tool->Compute();
        EXPECT_EQ(tool->curveValues, std::vector<int>(static_cast<std::size_t>(c.maxLevel), 45)) << c.what;
        // Setting a point works back from a value to a curve key, so the same zero spans could end
        // up as a divisor here. An infinite or NaN key would then spoil later computations.
        tool->SetCurveY(2, 300);
        for (const auto& key : tool->curve.keys()) EXPECT_TRUE(std::isfinite(key.value)) << c.what;
    }
    EXPECT_EQ(FormulatorDisplay::Describe({45, 462}), "1 -\t 45\n2 -\t 462\n");
}

TEST_F(ToolsTest, TheTableReaderTakesOnlyFilesOfTheDesignData) {
    const std::filesystem::path root = std::filesystem::path(DataPath()) / "design";
    std::filesystem::create_directories(root / "curves");
    std::ofstream(root / "curves" / "hp.csv") << "1,100\n2,150\n3,400\n";
    // This table is well formed, so a refusal below comes from where the file lies and not from
    // what it holds.
    std::ofstream(std::filesystem::path(DataPath()) / "outside.csv") << "1,1\n2,2\n";
    engine::DataRegistry::SetDesignDataDir(root.string());

    Formulator* tool = MakeFormulator();
    // The refused paths are one that climbs out, an absolute one (even though it points at the
    // good file), one that climbs out after a valid folder, and an empty one.
    for (const std::string& refused : {std::string("../outside.csv"), (root / "curves" / "hp.csv").string(),
                                       std::string("curves/../../outside.csv"), std::string("")}) {
        EXPECT_FALSE(tool->CSVToValue(refused, 1)) << refused;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "refused")) << refused;
        // Cleared on each pass, so that a warning left by one path can't satisfy the check for the
        // next.
        engine::Log::ClearEntries();
    }
    EXPECT_EQ(tool->maxLevel, 30) << "nothing read";

    // With 1 as the second argument the values come from the second column. The row count becomes
    // the level count, and the first and last rows give the end values.
    ASSERT_TRUE(tool->CSVToValue("curves/hp.csv", 1));
    EXPECT_EQ(tool->maxLevel, 3);
    EXPECT_EQ(tool->firstLevelValue, 100);
    EXPECT_EQ(tool->lastLevelValue, 400);
    tool->Compute();
    // A straight line from 100 to 400 would give 250 in the middle, so the 150 shows that the
    // curve itself was shaped by the file.
    EXPECT_EQ(tool->curveValues, (std::vector<int>{100, 150, 400}));
}

TEST_F(ToolsTest, TheJsonTesterWritesTheRecordFormAndSurvivesTextThatIsNotJson) {
    auto* writer = engine::GameObject::Create("Writer")->AddComponent<JsonTester>();
    writer->isToJson = true;
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<JsonTester>();
    auto* broken = engine::GameObject::Create("Broken")->AddComponent<JsonTester>();
    broken->jsonString = "{id: 32, innerClasses";
    broken->tj.id = 5;
    // The flag, the text and the id have to be set before this step, because the testers do their
    // work in Start, on their first frame.
    Step();
    EXPECT_EQ(writer->jsonString,
              R"({"id":32,"innerClasses":[{"innerId":0,"option":"awe 1"},{"innerId":1,"option":"awe 2"}]})");
    EXPECT_EQ(reader->tj.id, 7) << "the default text is a sample record";
    EXPECT_EQ(reader->tj.innerClasses.size(), 1u);
    EXPECT_EQ(broken->tj.id, 5) << "left as it was";
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "JsonTester"));

    reader->jsonString = writer->jsonString;
    // Start already ran during the step, so it is called by hand to read the new text. Two inner
    // records afterwards, not three, show that reading replaces the old list instead of adding to
    // it.
    reader->Start();
    EXPECT_EQ(reader->tj.id, 32);
    ASSERT_EQ(reader->tj.innerClasses.size(), 2u);
    EXPECT_EQ(reader->tj.innerClasses[1].option, "awe 2");
}

TEST_F(ToolsTest, ThePluginTesterPlansTheTestNotificationAndNotesAnAwaitedAdvertOnlyOnline) {
    auto* manager = engine::GameObject::Create("Plugins")->AddComponent<PluginManager>();
    auto* tester = engine::GameObject::Create("Tester")->AddComponent<PluginTester>();
    tester->pluginManager = manager;
    tester->testResultText = MakeText("Result");
    tester->ShowNotif();
    const auto* plan = platform::Platform::Notifications().Find(NotificationManager::TEST_ID);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->title, "Test Notif");

    platform::Platform::Device().SetInternetReachability(platform::NetworkReachability::NotReachable);
    tester->TestWatchAd();
    EXPECT_FALSE(manager->isWaitingForAd);
    // The local network counts as online here. The same call that left the flag alone while
    // offline now sets it.
    platform::Platform::Device().SetInternetReachability(
        platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    tester->TestWatchAd();
    EXPECT_TRUE(manager->isWaitingForAd);
    manager->CancelAdsLoading();
    EXPECT_FALSE(manager->isWaitingForAd);
    // The result text grows by a line per action, and the offline attempt is listed as well: the
    // connection decides the flag, not the line.
    EXPECT_EQ(tester->testResultText->text(), "Showing notif...\nTesting Ad\nTesting Ad\n");
    tester->Clear();
    EXPECT_EQ(tester->testResultText->text(), "");
}

TEST_F(ToolsTest, TheFolderListerCountsTheFoldersUnderTheDataFolderEveryTwoSeconds) {
    WriteRawFile("shop/start.dat", "x");
    WriteRawFile("premium_shop/featured.dat", "x");
    // A plain file directly under the data folder, which must not be counted as a folder.
    WriteRawFile("logs.txt", "x");
    auto* lister = engine::GameObject::Create("Lister")->AddComponent<DirectoryDebugger>();
    lister->directoriesInfoText = MakeText("Folders");
    Step(60);
    EXPECT_EQ(lister->directoriesInfoText->text(), "") << "not yet: 1 s in";
    // 121 frames in all, at 60 to the second, which is just past the two-second mark.
    Step(61);
    const std::string root = platform::Platform::Folder().PersistentDataPath();
    // The folders come in name order, although shop was written first.
    EXPECT_EQ(lister->directoriesInfoText->text(), "Count: 2\n" + root + "/premium_shop\n" + root + "/shop");
}

TEST_F(ToolsTest, TheTermTestLogsTheTermsText) {
    platform::Platform::Localization().SetTerm("HELLO", "Hello!");
    auto* test = engine::GameObject::Create("Terms")->AddComponent<LocalizationKeyTest>();
    // No description was set for the term, hence the gap before the comma in the expected line.
    test->GetLocalized("HELLO");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Term HELLO, Description , string: Hello!"));
    test->GetLocalized("NOPE");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Null term"));
}

TEST_F(ToolsTest, ThePagingTestShowsTwoLinesAtATimeThenScrollsAndStartsOver) {
    // The text component is given a pointer to the font, so the font is static and outlives the
    // objects of the test.
    static const engine::FixedWidthFontMetrics font;
    auto* test = engine::GameObject::Create("Paging")->AddComponent<TextOverflowDetectionTest>();
    test->textComponent = MakeText("Shown");
    test->textComponent->SetFont(&font);
    test->textComponentSampler = MakeText("Sampler", {100, 400});
    test->words = "one two three four five six seven eight";
    test->ResetTester();
    const int lines = test->textComponentSampler->lineCount();
    // Scrolling is checked with the second and third lines, so a sample that wrapped to fewer
    // would prove nothing.
    ASSERT_GE(lines, 3) << "the sample must wrap to three lines or more";

    test->DisplayCurrentLine();
    EXPECT_EQ(test->textComponent->text(), test->GetLine(0));
    test->DisplayCurrentLine();
    EXPECT_EQ(test->textComponent->text(), test->GetLine(0) + test->GetLine(1));
    EXPECT_TRUE(test->DetectMaxlineReach());
    test->DisplayCurrentLine();  // full: scrolls up a line first
    EXPECT_TRUE(test->IsScrolling());
    // Two seconds of frames, enough for the scroll to finish. After it the top line is gone and
    // the next one has joined below.
    Step(120);
    EXPECT_FALSE(test->IsScrolling());
    EXPECT_EQ(test->textComponent->text(), test->GetLine(1) + test->GetLine(2));
    // The index equal to the line count is one past the end and yields an empty string.
    EXPECT_EQ(test->GetLine(lines), "");

    // The step lets a scroll finish before the next line is asked for.
    while (!test->DetectLastLine()) {
        test->DisplayCurrentLine();
        Step(120);
    }
    test->DisplayCurrentLine();  // past the end: starts over
    EXPECT_EQ(test->currentLineIndex, 1);
    EXPECT_EQ(test->textComponent->text(), test->GetLine(0));
}

}  // namespace

/*
 * Runs the UI widgets in a small scene built in code and checks what a player would see or hear:
 * text, active objects, sprites, materials, font sizes and sounds. Each test builds its objects
 * under the fixture's canvas, drives them by stepping frames, sending pointer input or calling the
 * widget directly, and then reads the state back. Sounds are checked through the null audio
 * backend, which records one-shot plays that can be counted by clip name. That backend and the
 * platform store are shared by the whole process, so the fixture puts both into a known state
 * before a test body runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"
#include "support/engine/UiTestFixture.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/widgets/ButtonClickEffect.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/DisabledButtonSpriteChange.h"
#include "ui/widgets/ImageMaterialChanger.h"
#include "ui/widgets/LocalizeFontSizeChanger.h"
#include "ui/widgets/SegmentedBar.h"
#include "ui/widgets/TabButton.h"
#include "ui/widgets/TabButtonGroup.h"
#include "ui/widgets/TextCountingEffect.h"

namespace {

// The count covers plays from every component since the last Clear, not those of one widget, so a
// test that compares exact numbers has to start from a cleared backend.
int OneShots(std::string_view clip = {}) {
    return engine::NullAudioBackend::Instance().Count(engine::AudioEventKind::PlayOneShot, clip);
}

class WidgetTest : public UiFixture {
protected:
    // The base set-up comes first because the canvas is made with its helpers. The memory store
    // keeps saved values from carrying over between tests, and Clear drops sounds recorded by an
    // earlier test.
    void SetUp() override {
        UiFixture::SetUp();
        platform::Platform::SetStore(std::make_unique<platform::MemoryKeyValueStore>());
        engine::NullAudioBackend::Instance().Clear();
        canvas_ = MakeCanvas();
    }
    // The base fixture is torn down while the memory store is still installed; the platform is
    // reset only after that.
    void TearDown() override {
        UiFixture::TearDown();
        platform::Platform::Reset();
    }

    // The text is set before the effect is added because the effect takes its target from what the
    // label shows: "99" becomes a targetCount of 99. Both components sit on one object, and the
    // tests never assign the effect's text field themselves, so splitting them would break Shown.
    // Callers step one frame before starting the count.
    TextCountingEffect* MakeCounter(const std::string& shown) {
        auto* text = MakeRect("Gold", canvas_->transform(), {}, {300, 100})
                         ->gameObject()
                         ->AddComponent<engine::Text>();
        text->SetText(shown);
        return text->gameObject()->AddComponent<TextCountingEffect>();
    }
    static std::string Shown(TextCountingEffect* c) { return c->text->text(); }

    engine::Canvas* canvas_ = nullptr;
    // The length, 0.25 s, sets the spacing of the ticks, so changing it changes the tick count
    // expected below.
    engine::AudioClip tickClip_{"sfx_count_tick", 0.25f, ""};
};

// Over one second after three: truncated steps (99 x 0.1 = 9.9 shows 9), the target once a second
// has passed, and the tick once per clip length rather than once per frame.
TEST_F(WidgetTest, CountingClimbsThroughTruncatedValuesWithATickPerClipLength) {
    // The effect is handed the address of this local, which therefore has to outlive the frames
    // stepped below.
    ClipVolumeData tick;
    tick.audioClip = &tickClip_;
    TextCountingEffect* counter = MakeCounter("99");
    counter->clipVolumeData = &tick;
    Step();
    counter->StartCountEffect();
    EXPECT_TRUE(LogHas(engine::LogLevel::Info, "COUNTING"));
    EXPECT_EQ(counter->targetCount, 99);
    EXPECT_EQ(Shown(counter), "0");

    const float dt = 0.1f;
    Step(29, dt);  // 2.9 s of the delay
    EXPECT_EQ(Shown(counter), "0");
    EXPECT_EQ(OneShots(), 0);
    std::vector<std::string> shown;
    // Ten frames cover the one-second climb. The other four show that the text stays on the target
    // and that ticking stops.
    for (int i = 0; i < 14; ++i) {
        Step(1, dt);
        shown.push_back(Shown(counter));
    }
    // The frame the delay ends shows 0 and then, at its end, the first step.
    EXPECT_EQ(shown, (std::vector<std::string>{"9", "19", "29", "39", "49", "59", "69", "79", "89", "99",
                                               "99", "99", "99", "99"}));
    // 0.25 s clip, 0.1 s frames: a tick every third frame of the ten, not ten of them.
    EXPECT_EQ(OneShots("sfx_count_tick"), 4);
}

TEST_F(WidgetTest, CountingEdgeCases) {
    struct Case {
        const char* what;
        std::string shown;
        int startCount;
        float countingTime;
        std::string afterDelayFrame;  // the text one frame after the delay
        int ticks;
    };
    // A count with no distance to cover makes no sound, while one with no duration jumps to its
    // target with a single tick. 16777217 is 2^24 + 1, the first whole number a float cannot hold;
    // a final value taken from float arithmetic would show 16777216. Text that is not a number
    // stays as it was, and the warning for it is checked after the loop.
    const Case cases[] = {
        {"start equals target", "40", 40, 1.0f, "40", 0},
        {"no counting time", "90", 0, 0.0f, "90", 1},
        {"a large target is reached exactly", "16777217", 0, 0.1f, "16777217", 1},
        {"not a number", "12 gems", 0, 1.0f, "12 gems", 0},
    };
    ClipVolumeData tick;
    tick.audioClip = &tickClip_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Plays from earlier rows would otherwise be added to this row's tick count.
        engine::NullAudioBackend::Instance().Clear();
        TextCountingEffect* counter = MakeCounter(c.shown);
        counter->startCount = c.startCount;
        counter->countingTime = c.countingTime;
        counter->clipVolumeData = &tick;
        Step();
        counter->StartCountEffect();
        // Thirty frames of 0.1 s use up the three-second delay, and three more give the short
        // counts time to finish.
        Step(30, 0.1f);
        Step(3, 0.1f);
        EXPECT_EQ(Shown(counter), c.afterDelayFrame);
        EXPECT_EQ(OneShots("sfx_count_tick"), c.ticks);
    }
    EXPECT_TRUE(LogHas(engine::LogLevel::Warning, "\"12 gems\" is not a whole number"));
}

TEST_F(WidgetTest, TabsSelectOneAndSkipEmptyEntries) {
    auto* group = canvas_->gameObject()->AddComponent<TabButtonGroup>();
    // With join false the tab wakes without a group, so it does not enter the list by itself and
    // the test can choose its index.
    auto makeTab = [&](const std::string& name, bool join) {
        auto* go = MakeImage(name, canvas_->transform(), {}, {100, 100})->gameObject();
        go->SetActive(false);  // the group is set before the tab wakes and joins it
        auto* tab = go->AddComponent<TabButton>();
        tab->selectedDisplay = engine::GameObject::Create(name + " on");
        tab->unselectedDisplay = engine::GameObject::Create(name + " off");
        if (join) tab->group = group;
        go->SetActive(true);
        return tab;
    };
    TabButton* first = makeTab("First", true);
    TabButton* second = makeTab("Second", true);
    ASSERT_EQ(group->tabs.size(), 2u);
    Step();  // the group's start: none selected, all unselected
    EXPECT_FALSE(first->selectedDisplay->activeSelf());
    EXPECT_TRUE(first->unselectedDisplay->activeSelf());

    // The tabs lie on top of each other at the same position, so the handler is called directly
    // instead of tapping a screen point.
    engine::PointerEventData click;
    second->OnPointerClick(click);
    EXPECT_EQ(group->selectedTab.get(), second);
    EXPECT_TRUE(second->selectedDisplay->activeSelf());
    EXPECT_FALSE(first->selectedDisplay->activeSelf());
    EXPECT_TRUE(first->unselectedDisplay->activeSelf());

    TabButton* fifth = makeTab("Fifth", false);
    fifth->group = group;
    // Registering at index 4 in a list of two grows it to five and leaves entries 2 and 3 empty.
    // Code that walks the tabs has to check each entry before using it.
    group->RegisterTab(fifth, 4);
    ASSERT_EQ(group->tabs.size(), 5u);
    EXPECT_FALSE(group->tabs[2]);
    EXPECT_FALSE(group->tabs[3]);
    EXPECT_EQ(group->tabs[0].get(), first);
    group->SelectTab(fifth);  // redraws past the gaps
    EXPECT_TRUE(fifth->selectedDisplay->activeSelf());
    EXPECT_FALSE(second->selectedDisplay->activeSelf());
    group->RegisterTab(second, 0);  // replaces the entry there
    EXPECT_EQ(group->tabs[0].get(), second);
}

TEST_F(WidgetTest, SegmentedBarFillsTheFirstSegmentsMade) {
    auto* bar = canvas_->gameObject()->AddComponent<SegmentedBar>();
    bar->segmentsParent = MakeRect("Segments", canvas_->transform(), {}, {300, 40});
    // The template hangs under the canvas and not under segmentsParent, so it is not counted among
    // the segments there. It is switched off below, yet the copies made from it must come out
    // active.
    auto* templateObject = MakeRect("Segment", canvas_->transform(), {}, {100, 40})->gameObject();
    auto* segment = templateObject->AddComponent<SegmentBar>();
    segment->barDisplay = MakeRect("Fill", templateObject->transform(), {}, {100, 40})->gameObject();
    templateObject->SetActive(false);
    bar->segmentTemplate = segment;

    bar->Initialize(3);
    bar->SetValue(2);
    ASSERT_EQ(bar->total(), 3);
    EXPECT_TRUE(bar->segments[0]->barDisplay->activeSelf());
    EXPECT_TRUE(bar->segments[1]->barDisplay->activeSelf());
    EXPECT_FALSE(bar->segments[2]->barDisplay->activeSelf());
    EXPECT_TRUE(bar->segments[0]->gameObject()->activeSelf());
    // Each new one first among its siblings: the last made leads.
    EXPECT_EQ(bar->segmentsParent->GetChild(0), bar->segments[2]->transform());
    // A value above the total fills the whole bar, here 9 on three segments, and zero empties it.
    bar->SetValue(9);
    EXPECT_TRUE(bar->segments[2]->barDisplay->activeSelf());
    bar->SetValue(0);
    EXPECT_FALSE(bar->segments[0]->barDisplay->activeSelf());
}

TEST_F(WidgetTest, ButtonSoundsAndPressCallbacks) {
    engine::AudioClip down{"sfx_button_down", 0.1f, ""}, up{"sfx_button_up", 0.1f, ""},
        click{"sfx_click", 0.1f, ""};
    ClipVolumeData downSfx, upSfx, clickSfx;
    downSfx.audioClip = &down;
    upSfx.audioClip = &up;
    clickSfx.audioClip = &click;
    auto* go = MakeImage("Play", canvas_->transform(), {0, 0}, {200, 200})->gameObject();
    auto* button = go->AddComponent<CustomButton>();
    std::vector<std::string> calls;
    button->pointerDownAction = [&] { calls.push_back("down"); };
    button->pointerUpAction = [&] { calls.push_back("up"); };
    button->onClick.AddListener([&] { calls.push_back("click"); });
    // The effect shares the object with the button, so one tap has to reach both: the button's
    // callbacks and the three sounds.
    auto* sounds = go->AddComponent<ButtonClickEffect>();
    sounds->pointerDownSfx = &downSfx;
    sounds->pointerUpSfx = &upSfx;
    sounds->pointerClickSfx = &clickSfx;
    Step();

    // The point has to fall inside the 200 by 200 image placed at {0, 0}, so it depends on the
    // size of the fixture's canvas.
    Tap({540, 960});
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(OneShots("sfx_button_down"), 1);
    EXPECT_EQ(OneShots("sfx_button_up"), 1);
    EXPECT_EQ(OneShots("sfx_click"), 1);
}

TEST_F(WidgetTest, DisabledSpriteAndMaterialSwaps) {
    engine::Sprite on, off;
    auto* image = MakeImage("Level Up", canvas_->transform(), {}, {200, 100});
    image->SetSprite(&on);
    image->gameObject()->SetActive(false);
    auto* change = image->gameObject()->AddComponent<DisabledButtonSpriteChange>();
    change->DisabledSprite = &off;
    // Called from another component's set-up, before this one woke.
    change->SetSprite(false);
    // The early call has to initialize the component itself and remember the enabled sprite before
    // replacing it. Otherwise the later SetSprite(true) would have nothing to bring back.
    EXPECT_TRUE(change->initialized);
    EXPECT_EQ(image->sprite(), &off);
    change->SetSprite(true);
    EXPECT_EQ(image->sprite(), &on);

    auto* a = MakeImage("A", canvas_->transform(), {}, {10, 10});
    auto* b = MakeImage("B", canvas_->transform(), {}, {10, 10});
    // Only one image gets a material id, so the two start out different. Returning must restore
    // each image's own value; one value kept for both would fail on one of them.
    a->SetMaterialId("plain");
    auto* changer = canvas_->gameObject()->AddComponent<ImageMaterialChanger>();
    changer->targetImages = {a, b};
    changer->modifiedMaterial = "flash";
    Step();
    changer->ModifyMaterial();
    EXPECT_EQ(a->materialId(), "flash");
    EXPECT_EQ(b->materialId(), "flash");
    changer->ReturnMaterial();
    EXPECT_EQ(a->materialId(), "plain");
    EXPECT_EQ(b->materialId(), "");
}

// Entries match the current language with blanks around and letter case ignored; the first match
// wins and no match leaves the size alone.
TEST_F(WidgetTest, FontSizeFollowsTheTrimmedCaseFoldedLanguage) {
    struct Case {
        std::vector<LocalizeFontSizeChanger::LanguageDataInt> data;
        int expected;
    };
    // In the second row an entry that matches only after trimming and case folding beats a later
    // exact one, 31 over 99, so list order decides and not closeness of match. The last two rows
    // keep the starting size of 20, once for another language and once for an empty list.
    const Case cases[] = {
        {{{" English ", 30}}, 30},
        {{{"ENGLISH\t", 31}, {"English", 99}}, 31},
        {{{"Filipino", 40}}, 20},
        {{}, 20},
    };
    platform::Platform::Localization().SetLanguage("English");
    for (const Case& c : cases) {
        auto* go = MakeRect("Label", canvas_->transform(), {}, {100, 40})->gameObject();
        auto* plain = go->AddComponent<engine::Text>();
        plain->SetFontSize(20);
        auto* rich =
            MakeRect("Rich", canvas_->transform(), {}, {100, 40})->gameObject()->AddComponent<engine::Text>();
        rich->SetFontSize(20);
        auto* changer = go->AddComponent<LocalizeFontSizeChanger>();
        changer->t = plain;
        changer->tmpro = rich;
        changer->data = c.data;
        // Called directly, with no frame stepped, so the new size has to be on both labels as soon
        // as the call returns.
        changer->OnLocalize();
        EXPECT_EQ(plain->fontSize(), c.expected);
        EXPECT_EQ(rich->fontSize(), c.expected);
    }
}

}  // namespace

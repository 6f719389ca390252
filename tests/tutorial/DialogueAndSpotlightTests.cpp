// The dialogue box's pages and typing, dialogue chains and the manager's end event, the stage's
// one payout after a stage-end dialogue, and the spotlight's copies and arrow.
#include <gtest/gtest.h>

#include <list>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/Platform.h"
#include "stage/Stage.h"
#include "support/FoundFixture.h"
#include "tutorial/Dialogue.h"
#include "tutorial/DialogueBox.h"
#include "tutorial/DialogueManager.h"
#include "tutorial/Spotlight.h"

namespace {

using DialogueSystem::Dialogue;
using DialogueSystem::DialogueBox;
using DialogueSystem::DialogueData;

// The live control's own scene action.
struct LiveAction : engine::Component {
    // Belongs to the test and must be set before a click, since Clicked() uses it without a null
    // check.
    std::vector<std::string>* order = nullptr;
    void Clicked() { order->push_back("live"); }
    // Registers Clicked under its name, which is how the button's persistent call refers to it.
    KLONDERS_METHODS(LiveAction, engine::Component, {"Clicked", &LiveAction::Clicked})
};

// Runs dialogues on a real canvas with fixed-width text, so pages do not depend on a font. The
// fixture owns the dialogue records and the metrics; dialogues and the engine only hold pointers
// to them.
class DialogueTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        engine::UiSystem::Install();
        engine::Screen::SetSize(1080, 1920);
        engine::FontMetrics::SetDefault(&fixed_);
    }
    void TearDown() override {
        FoundFixture::TearDown();
        // The default points at fixed_, a member of this fixture, so it has to be cleared before
        // the fixture goes. Doing it last keeps metrics available while the base tears down.
        engine::FontMetrics::SetDefault(nullptr);
    }
    static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 size) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        // The cast is valid because CreateWith gives the object a RectTransform as its transform.
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetParent(parent, false);
        rt->SetSizeDelta(size);
        return rt;
    }
    // The box component sits on the canvas and not on the panel, so it stays active while the
    // panel is switched off. The panel starts inactive, so a box that shows later does so because
    // of a dialogue.
    DialogueBox* Box() {
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform* panel = Rect("Dialogue Panel", canvas->transform(), {1000, 300});
        auto* box = canvas->AddComponent<DialogueBox>();
        box->rectTransform = panel;
        box->dialogueObject = panel->gameObject();
        box->dialogueText =
            Rect("Dialogue Text", panel, {900, 200})->gameObject()->AddComponent<engine::Text>();
        box->dialogueTextSampler =
            Rect("Dialogue Sampler", panel, {900, 200})->gameObject()->AddComponent<engine::Text>();
        box->tintImage = Rect("Dialogue Tint", canvas->transform(), {1080, 1920})
                             ->gameObject()
                             ->AddComponent<engine::Image>();
        panel->gameObject()->SetActive(false);
        return box;
    }
    // A dialogue of a record whose text term holds `text`; its end events count `ends`.
    Dialogue* Say(const std::string& id, const std::string& text, int* starts = nullptr,
                  int* ends = nullptr) {
        auto& record = records_.emplace_back();
        record.id = id;
        // Empty text gives an empty term and no localisation entry, which is how a test gets a
        // dialogue without its text. Otherwise the id forms the term, "end" giving TEST_end, so
        // reusing an id with other text would replace the earlier one.
        record.term = text.empty() ? "" : "TEST_" + id;
        if (!text.empty()) platform::Platform::Localization().SetTerm(record.term, text);
        auto* dialogue = engine::GameObject::Create(id)->AddComponent<Dialogue>();
        dialogue->data = &record;
        // Without counters the dialogue stays free of events; each counter that is given gets an
        // event of its own on the dialogue's object.
        if (starts || ends) {
            dialogue->isMultiEvent = true;
            for (int* count : {starts, ends}) {
                if (!count) continue;
                auto* e = dialogue->gameObject()->AddComponent<CountingEvent>();
                // Comparing pointers tells the two passes apart: the first counter makes a start
                // event, the second an end event. The same counter passed for both would make two
                // start events.
                e->isStartDialogueEvent = count == starts;
                e->count = count;
                dialogue->multipleEvents.emplace_back(e);
            }
        }
        return dialogue;
    }
    struct CountingEvent : DialogueSystem::DialogueEvent {
        int* count = nullptr;
        void ActivateEvent() override { ++*count; }
    };
    static std::string Shown(DialogueBox* box) { return box->dialogueText->text(); }
    static void Settle() { Step(300); }  // long enough for any page to type out

    // A list, because dialogues keep the address of their record and a list never moves its
    // elements as it grows; a vector could leave earlier dialogues with dangling pointers.
    std::list<DialogueData> records_;
    engine::FixedWidthFontMetrics fixed_;
};

TEST_F(DialogueTest, FiveLinesPageInTwosAndTheClickAfterTheLastPageCloses) {
    DialogueBox* box = Box();
    // Five lines make pages of 2, 2 and 1. The full pages keep the line break after their second
    // line, and the last page ends without one.
    Dialogue* d = Say("five", "one\ntwo\nthree\nfour\nfive");
    DialogueBox::Show(d);
    Settle();
    EXPECT_EQ(Shown(box), "one\ntwo\n");
    box->OnClick();
    Settle();
    EXPECT_EQ(Shown(box), "three\nfour\n");
    box->OnClick();
    Step();  // a click while typing finishes the page at once
    ASSERT_TRUE(box->animating);
    // What a click does depends on the state: it completes a page that is still typing, turns a
    // finished page, and closes the box after the last. Hence four clicks for three pages, one of
    // them spent on typing.
    box->OnClick();
    EXPECT_EQ(Shown(box), "five");
    EXPECT_TRUE(box->IsShowing());
    box->OnClick();
    EXPECT_FALSE(box->IsShowing());
    EXPECT_FALSE(box->currentDialogue);
}

TEST_F(DialogueTest, TypingWaitsOnEveryCharacterButBlanksAndTags) {
    int waits = 0;
    // The text has 11 characters and the space does not wait, which leaves 10.
    for (const auto& step : DialogueBox::TypingSteps("hello world")) waits += step.waits;
    EXPECT_EQ(waits, 10);

    const auto steps = DialogueBox::TypingSteps("a<color=red>b</color>");
    waits = 0;
    for (const auto& step : steps) {
        // Inside a tag only the final > waits, so a whole tag costs a single pause however long it
        // is.
        waits += step.waits;
        // Only a waiting step stays on screen for a frame: it never shows half a tag.
        if (step.waits) {
            EXPECT_TRUE(step.shown.find('<') == std::string::npos || step.shown.back() == '>') << step.shown;
        }
    }
    EXPECT_EQ(waits, 4) << "a, the opening tag's >, b, the closing tag's >";
    // There is one step per character: a is 0, the opening tag's 11 characters are 1 to 11, and b
    // is 12. Its text already ends in a closing tag that has not been typed yet.
    EXPECT_EQ(steps[12].shown, "a<color=red>b</color>") << "the partial span is closed while typing";

    // A colour span across a break is closed and reopened.
    const auto lines = DialogueBox::CutLines("x <color=red>red red</color> y", {0, 2, 17});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "<color=red>red </color>");
    EXPECT_EQ(lines[2], "<color=red>red</color> y");
}

TEST_F(DialogueTest, AChainFiresEachDialoguesEventsAndEndsOnce) {
    DialogueBox* box = Box();
    auto* manager =
        engine::GameObject::Create("Dialogue Manager")->AddComponent<DialogueSystem::DialogueManager>();
    int starts = 0, ends = 0, chainEnds = 0;
    // All three dialogues share the two counters, so a skipped or doubled event shows in the very
    // round where it happens.
    Dialogue* first = Say("first", "a", &starts, &ends);
    Dialogue* second = Say("second", "b", &starts, &ends);
    Dialogue* third = Say("third", "c", &starts, &ends);
    first->nextDialogue = second;
    second->nextDialogue = third;
    // This event belongs to the chain and not to a single dialogue: three dialogues end and it
    // fires once.
    manager->OnDialogueEndEvent.Add([&] { ++chainEnds; });
    first->StartThisDialogue();
    // Only the first dialogue is started by hand; the click that ends one leads on to its
    // nextDialogue. That is why starts is checked before the click and ends after it.
    for (int i = 0; i < 3; ++i) {
        Settle();
        EXPECT_EQ(starts, i + 1);
        box->OnClick();
        EXPECT_EQ(ends, i + 1);
    }
    EXPECT_EQ(chainEnds, 1);
    EXPECT_FALSE(box->arrowAnimation.IsActive()) << "no arrow left swinging";
}

TEST_F(DialogueTest, AStageEndDialogueCountsOnlyWhenOnScreenAndAHideEndsItOnce) {
    auto* manager =
        engine::GameObject::Create("Dialogue Manager")->AddComponent<DialogueSystem::DialogueManager>();
    manager->stageEndDialogues.push_back({Say("end", "The end."), nullptr});
    EXPECT_FALSE(manager->TryStageEndDialogues()) << "no box in the scene";

    DialogueBox* box = Box();
    auto* missing =
        engine::GameObject::Create("Missing Manager")->AddComponent<DialogueSystem::DialogueManager>();
    missing->stageEndDialogues.push_back({Say("missing", ""), nullptr});
    EXPECT_FALSE(missing->TryStageEndDialogues()) << "a dialogue without its text";

    manager->Awake();  // the manager of the test's stage again
    ASSERT_TRUE(manager->TryStageEndDialogues());
    EXPECT_TRUE(box->IsShowing());
    int ends = 0;
    // Added once the dialogue is up, so it counts the ending that the hide step brings about.
    manager->OnDialogueEndEvent.Add([&] { ++ends; });
    auto* hide = engine::GameObject::Create("Hide")->AddComponent<HideDialogueEvent>();
    hide->Activate();
    Step(2);  // a delayed call of 0 runs on the next pass
    EXPECT_FALSE(box->IsShowing());
    EXPECT_EQ(ends, 1);
    hide->Activate();
    Step(2);
    EXPECT_EQ(ends, 1) << "nothing of the manager's left to end";
}

TEST_F(DialogueTest, ACopyMadeLaterRunsTheLiveActionThenTheTutorialsOnce) {
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* live = Rect("Play Button", canvas->transform(), {200, 100});
    // Away from the default place, so the position checks below cannot pass for a copy that was
    // never moved.
    live->SetAnchoredPosition({100, -300});
    live->gameObject()->AddComponent<engine::Image>();
    auto* button = live->gameObject()->AddComponent<engine::Button>();
    std::vector<std::string> order;
    auto* target = live->gameObject()->AddComponent<LiveAction>();
    target->order = &order;
    // The copy takes this call over from the live button, which is why a click on the copy records
    // "live".
    button->onClick.AddPersistentCall(target, "Clicked");
    engine::RectTransform* overlay = Rect("Spotlight", canvas->transform(), {1080, 1920});
    engine::RectTransform* arrowRect = Rect("Arrow", canvas->transform(), {40, 40});
    auto* arrow = arrowRect->gameObject()->AddComponent<TutorialArrowPointer>();
    arrow->screenOffset = {0, 20};

    auto* anchor = engine::GameObject::Create("Anchor")->AddComponent<NamedUIInstantiator>();
    anchor->targetUIType = TargetUIType::DYNAMIC_UIs;
    // The anchor looks its target up by this name instead of holding a reference, so it must match
    // the live object's name.
    anchor->targetName = "Play Button";
    anchor->delay = 1.5f;
    anchor->optionalParent = overlay;
    anchor->optionalArrow = arrow;
    anchor->buttonFunctions.push_back([&] { order.push_back("tutorial"); });
    Step(60);  // 1 s
    EXPECT_FALSE(anchor->instance);
    // 60 + 31 = 91 frames are about 1.52 s, just past the delay of 1.5 s; the frame beyond 90
    // leaves room for rounding in the summed times.
    Step(31);
    ASSERT_TRUE(anchor->instance);
    engine::GameObject* copy = anchor->instance.get();
    anchor->Instantiate();
    EXPECT_EQ(anchor->instance.get(), copy) << "one copy at a time";
    auto* copyRect = static_cast<engine::RectTransform*>(copy->transform());
    EXPECT_EQ(copy->transform()->parent(), overlay);
    // The copy and the live button have different parents, so position() is compared and not the
    // anchored position.
    EXPECT_NEAR(copyRect->position().x, live->position().x, 1e-3f);
    EXPECT_NEAR(copyRect->position().y, live->position().y, 1e-3f);

    copy->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"live", "tutorial"}));
    // The arrow stands on the copy's top edge: 50 + 20 above its centre, in its parent's space.
    EXPECT_EQ(arrow->transform()->parent(), overlay);
    EXPECT_NEAR(arrowRect->anchoredPosition().y - copyRect->anchoredPosition().y, 70.0f, 1e-3f);

    // The old copy has to go first, since Instantiate() keeps one that exists. With clearEvents
    // the new copy drops the calls taken from the live button and runs only buttonFunctions.
    anchor->DestroyInstance();
    anchor->clearEvents = true;
    order.clear();
    anchor->Instantiate();
    ASSERT_TRUE(anchor->instance);
    anchor->instance->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"tutorial"}));
}

TEST(SpotlightRules, GridCellsAndTheArrowsLift) {
    // Index 4 in rows of 3 is row 4 / 3 = 1 and tile 4 % 3 = 1. A row length of 0 gives row -1
    // instead of a division by zero.
    EXPECT_EQ(CharacterButtonInstantiator::CellOf(4, 3).row, 1);
    EXPECT_EQ(CharacterButtonInstantiator::CellOf(4, 3).tile, 1);
    EXPECT_EQ(CharacterButtonInstantiator::CellOf(4, 0).row, -1);
    // 100 * 0.5 + 20 = 70, the same lift the copy test measures on screen.
    EXPECT_FLOAT_EQ(TutorialArrowPointer::ArrowOffset({0, 20}, 100, 0.5f).y, 70.0f);
}

}  // namespace

namespace {

// The stage waits for its stage-end dialogue and pays once, however many dialogues end after.
TEST_F(DialogueTest, TheStagePaysOnceAfterItsStageEndDialogue) {
    // The pointer is not needed, but the scene needs a box: without one the stage-end dialogue
    // does not count as shown, and the stage would have nothing to wait for.
    Box();
    auto* manager =
        engine::GameObject::Create("Dialogue Manager")->AddComponent<DialogueSystem::DialogueManager>();
    manager->stageEndDialogues.push_back({Say("end", "Well fought."), nullptr});
    auto* stage = engine::GameObject::Create("Stage")->AddComponent<Stage>();
    Step();
    int paid = 0;
    stage->onStageComplete.Add([&] { ++paid; });
    stage->CheckComplete();
    // Nobody clicks, so the dialogue stays up through all 200 frames, about 3.3 s.
    Step(200);
    EXPECT_EQ(paid, 0) << "the payout waits for the dialogue";
    // Ends the dialogue through the manager, without a click on the box; the frames after it give
    // the payout time to arrive.
    manager->EndCurrent();
    Step(200);
    EXPECT_EQ(paid, 1);
    // The same dialogue runs again, this time started by hand, so the manager has a second ending
    // to report after the stage has paid.
    manager->stageEndDialogues.front().dialogue->StartThisDialogue();
    manager->EndCurrent();
    Step(200);
    EXPECT_EQ(paid, 1) << "a second dialogue ending pays nothing more";
}

}  // namespace

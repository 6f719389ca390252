/*
 * Builds the tutorial's screens for a scene, but only if a script is found under the scene's name;
 * otherwise nothing is created. The dialogue box is built for each such script, the spotlight only
 * when the script has anchors to point at. The spotlight's canvas has order 80 against the
 * dialogue's 70, so it lies on top. Its parts travel to the tutorial in a hooks struct, which is
 * why BuildTutorial has to come last.
 */
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/DialogueBox.h"
#include "tutorial/Spotlight.h"
#include "tutorial/TutorialScript.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;

const Color kPanelColor{0.06f, 0.09f, 0.16f, 0.96f};
const Color kNameColor{1.0f, 0.85f, 0.35f, 1};

// The dialogue box over everything but the spotlight: a tap anywhere goes to the box while it
// shows, so the battle under it takes none.
void BuildDialogueBox() {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Dialogue Screen", 70);
    SceneUi::FitReference(canvas);
    engine::Transform* root = canvas->transform();
    auto* box = canvas->gameObject()->AddComponent<DialogueSystem::DialogueBox>();

    // Inside the safe area, where the box anchors top or bottom.
    RectTransform* area = SceneUi::MakeStretched("Dialogue Area", root);
    SceneUi::KeepInSafeArea(area, SceneUi::SafeEdge::TopAndBottom, true);
    RectTransform* tint = SceneUi::MakeStretched("Dialogue Tint", area);
    // With alpha 0 the tint cannot be seen, yet it gives the button beneath the whole area a
    // graphic to be tapped on. The box can colour it later through tintImage.
    box->tintImage = SceneUi::AddImage(tint, {0, 0, 0, 0}, true);
    auto* tintButton = tint->gameObject()->AddComponent<engine::Button>();
    tintButton->targetGraphic = box->tintImage;
    tintButton->onClick.AddPersistentCall(box, "OnClick");
    tint->gameObject()->SetActive(false);

    RectTransform* panel = SceneUi::MakeRect("Dialogue Box", area, {0.5f, 0}, {0, 0}, {1040, 420});
    // With anchor and pivot both at the bottom centre and no offset, the panel's lower edge rests
    // on the area's lower edge. To move it to the top, anchor and pivot must change together, or
    // it would hang outside the area.
    panel->SetPivot({0.5f, 0});
    engine::Image* back = SceneUi::AddImage(panel, kPanelColor, true);
    auto* button = panel->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = back;
    // The panel lies over the tint and catches taps itself, so it needs the same handler for a tap
    // on the box to count.
    button->onClick.AddPersistentCall(box, "OnClick");
    box->rectTransform = panel;
    box->dialogueObject = panel->gameObject();
    box->pictureBox =
        SceneUi::AddImage(SceneUi::MakeRect("Dialogue Portrait", panel, {0, 1}, {130, -130}, {200, 200}),
                          Color::white(), false);
    box->speakerText = SceneUi::AddLabel(
        SceneUi::MakeRect("Dialogue Speaker", panel, {0, 1}, {130, -265}, {240, 60}), "", 40, kNameColor);
    // The text starts at 520 + 120 - 370 = 270 from the panel's left edge and ends at 1010 of
    // 1040, which leaves the left column to the portrait and the speaker's name.
    RectTransform* textRect = SceneUi::MakeRect("Dialogue Text", panel, {0.5f, 0.5f}, {120, 10}, {740, 300});
    box->dialogueText = SceneUi::AddLabel(textRect, "", 44);
    box->dialogueText->SetAlignment(engine::TextAnchor::UpperLeft);
    box->dialogueText->SetSupportRichText(true);
    RectTransform* samplerRect =
        SceneUi::MakeRect("Dialogue Sampler", panel, {0.5f, 0.5f}, {120, 10}, {740, 300});
    // An invisible twin of the dialogue text with the same rect, size, alignment and rich text
    // setting. Keep the two in step, since a layout taken from this one fits the visible text only
    // while they match. Vertical overflow lets it lay out lines that would not fit the height.
    box->dialogueTextSampler = SceneUi::AddLabel(samplerRect, "", 44, {0, 0, 0, 0});
    box->dialogueTextSampler->SetAlignment(engine::TextAnchor::UpperLeft);
    box->dialogueTextSampler->SetSupportRichText(true);
    box->dialogueTextSampler->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    // It lies over the panel's button, so it must let taps through.
    box->dialogueTextSampler->SetRaycastTarget(false);
    RectTransform* arrow = SceneUi::MakeRect("Dialogue Arrow", panel, {1, 0}, {-60, 30}, {40, 40});
    SceneUi::AddImage(arrow, kNameColor, false);
    box->arrow = arrow;
    engine::Button* skip =
        AddButton(panel, "Dialogue Skip Button", {1, 1}, {-110, -50}, {190, 80}, "SKIP", true);
    skip->onClick.AddPersistentCall(box, "Skip");
    box->skipButton = skip->gameObject();
    skip->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(false);
}

// Above everything: the dim under the copies of the controls the tutorial points at, and the arrow.
Tutorial::TutorialSceneHooks BuildSpotlight() {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Tutorial Spotlight", 80);
    SceneUi::FitReference(canvas);
    auto* overlay = canvas->gameObject()->AddComponent<SpotlightOverlay>();
    RectTransform* dim = SceneUi::MakeStretched("Spotlight Dim", canvas->transform());
    SceneUi::AddImage(dim, {0, 0, 0, 0.65f}, true);
    dim->gameObject()->SetActive(false);
    // Made after the dim so that the copies, and the arrow among them, are drawn above it and stay
    // bright.
    RectTransform* copies = SceneUi::MakeStretched("Spotlight Copies", canvas->transform());
    RectTransform* arrowRect = SceneUi::MakeRect("Tutorial Arrow", copies, {0.5f, 0.5f}, {}, {70, 70});
    // The pivot at the bottom centre makes the arrow's lower edge the point that gets placed; the
    // offset of 10 then lifts it clear of the target.
    arrowRect->SetPivot({0.5f, 0});
    SceneUi::AddImage(arrowRect, {1.0f, 0.85f, 0.2f, 1}, false);
    SceneUi::AddLabel(SceneUi::MakeStretched("Tutorial Arrow Label", arrowRect), "V", 56,
                      {0.1f, 0.1f, 0.1f, 1});
    auto* arrow = arrowRect->gameObject()->AddComponent<TutorialArrowPointer>();
    arrow->screenOffset = {0, 10};
    arrowRect->gameObject()->SetActive(false);
    overlay->dim = dim->gameObject();
    overlay->copies = copies;
    Tutorial::TutorialSceneHooks hooks;
    hooks.spotlightParent = copies;
    hooks.arrow = arrow;
    return hooks;
}

}  // namespace

void BuildSceneTutorial(const std::string& sceneName) {
    const Tutorial::TutorialScriptData* data = Tutorial::TutorialScriptData::Find(sceneName);
    if (!data) return;
    BuildDialogueBox();
    // Without anchors the hooks keep their defaults, and BuildTutorial is still called with them.
    Tutorial::TutorialSceneHooks hooks;
    if (!data->anchors.empty()) hooks = BuildSpotlight();
    Tutorial::BuildTutorial(sceneName, hooks);
}

}  // namespace Scenes

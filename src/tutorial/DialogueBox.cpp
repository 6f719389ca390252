/*
 * Types a dialogue into the box page by page and follows its chain on clicks and skips. Show hands
 * a dialogue to SetDialogue, which resets the paging state and starts the TypePage routine;
 * OnClick then finishes the page, types the next or closes the dialogue. currentLineIndex moves on
 * once a page is fully shown, by TypePage or by SkipAnimation, so whoever takes over a page must
 * first stop the routine. Lines are cut from the hidden sampler's layout on first need and kept
 * until the text is reset or the box is disabled.
 */
#include "tutorial/DialogueBox.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "tutorial/DialogueManager.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/BlockingPanels.h"
#include "ui/widgets/LocalizeFontSizeChanger.h"

namespace DialogueSystem {

engine::NewestInstance<DialogueBox> DialogueBox::instance;

namespace {
// The back key waits while the newest box shows, and so do the enemies.
const bool kBlockingRegistered = BlockingPanels::Set(BlockingPanels::Panel::DIALOGUE, [] {
    return DialogueBox::instance && DialogueBox::instance->IsShowing();
});

constexpr const char* kCloseColor = "</color>";

// The length of the UTF-8 character starting at text[i] (1 for a stray byte).
std::size_t CharLength(const std::string& text, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE3 >> 4 is 0xE,
    // so 3. A continuation byte such as 0x80 matches none and counts as 1.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text counts as one byte, so the caller's index never
    // passes the end.
    return i + n <= text.size() ? n : 1;
}
}  // namespace

void DialogueBox::Awake() {
    instance.Claim(this);
}

void DialogueBox::OnDisable() {
    fixedLinesLoaded = false;
    animating = false;
}

void DialogueBox::OnDestroy() {
    arrowAnimation.Kill();
}

bool DialogueBox::IsShowing() const {
    return dialogueObject && dialogueObject->activeInHierarchy();
}

bool DialogueBox::IsDialogueActive() {
    return instance && instance->currentDialogue;
}

void DialogueBox::Show(Dialogue* dialogue) {
    DialogueBox* box = instance.get();
    if (!box) {
        engine::Log::Error("No Dialogue box");
        return;
    }
    box->StartArrow();
    box->SetDialogue(dialogue);
}

// Runs no end steps and does not tell the manager; HideDialogueEvent does the latter itself.
void DialogueBox::Hide() {
    DialogueBox* box = instance.get();
    if (!box) return;
    box->arrowAnimation.Kill();
    box->currentDialogue = nullptr;
    box->animating = false;
    box->StopRoutine(box->typing_);
    box->HideBox();
}

void DialogueBox::HideBox() {
    if (dialogueObject) dialogueObject->SetActive(false);
    if (tintImage) tintImage->gameObject()->SetActive(false);
}

void DialogueBox::StartArrow() {
    // Stops the earlier endless loop first, or two tweens would move the same arrow.
    arrowAnimation.Kill();
    if (!arrow) return;
    engine::Ref<engine::RectTransform> target = arrow;
    arrowAnimation =
        engine::Tween::To<float>([target] { return target ? target->anchoredPosition().y : 0.0f; },
                                 [target](float y) {
                                     if (target)
                                         target->SetAnchoredPosition({target->anchoredPosition().x, y});
                                 },
                                 arrowYEndPosition, arrowAnimationDuration)
            .SetEase(engine::Ease::Flash)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(LifeToken());
}

void DialogueBox::SetDialogue(Dialogue* dialogue) {
    // Must come before the new text is stored: it completes the old page from the old text and
    // stops its routine.
    if (animating) SkipAnimation();
    currentDialogue = dialogue;
    const DialogueData* data = dialogue ? dialogue->data : nullptr;
    // A failure while filling the box becomes a notice, and the start steps at the end still run.
    try {
        isClickable = data ? data->clickable : true;
        if (pictureBox)
            pictureBox->SetSprite(data && !data->sprite.empty() ? engine::SpriteRegistry::Find(data->sprite)
                                                                : nullptr);
        if (speakerText) speakerText->SetText(data ? data->GetLocalizedName() : "");
        if (localizeFontSizeChanger) localizeFontSizeChanger->OnLocalize();
        fullLocalizedText = data ? data->GetLocalizedDialogue() : "";
        // Without text the panel is not activated, which is how TryStageEndDialogues can tell that
        // nothing will end. In the other branch data cannot be null, since text only comes from a
        // record.
        if (fullLocalizedText.empty()) {
            Notif::Show("Error: Missing dialogue", 1.0f);
        } else {
            ResetTexts();
            if (dialogueObject) dialogueObject->SetActive(true);
            if (tintImage) {
                tintImage->gameObject()->SetActive(true);
                tintImage->SetColor(data->hasTint ? tintColor : engine::Color{0, 0, 0, 0});
            }
            StopRoutine(typing_);
            typing_ = StartRoutine(TypePage());
            SetAnchor(data->anchor);
            if (skipButton) skipButton->SetActive(data->skippable);
        }
    } catch (const std::exception& e) {
        Notif::Show(std::string("Error: ") + e.what(), 1.0f);
    }
    if (dialogue) dialogue->CheckEvent(true);
}

void DialogueBox::SetAnchor(DialogueData::DialogueAnchor anchor) {
    // Anchors and pivot share the same y, so the zero position below puts the box's own top or
    // bottom edge on the matching edge of its parent.
    const float v = anchor == DialogueData::DialogueAnchor::TOP ? 1.0f : 0.0f;
    engine::Log::Info("Anchoring to " +
                      std::string(anchor == DialogueData::DialogueAnchor::TOP ? "TOP" : "BOTTOM") +
                      ", values " + std::to_string(static_cast<int>(anchor)));
    if (!rectTransform) return;
    rectTransform->SetAnchorMin({rectTransform->anchorMin().x, v});
    rectTransform->SetAnchorMax({rectTransform->anchorMax().x, v});
    rectTransform->SetPivot({rectTransform->pivot().x, v});
    rectTransform->SetAnchoredPosition({0, 0});
    rectTransform->gameObject()->SetActive(true);
}

void DialogueBox::ResetTexts() {
    fixedLineStack.clear();
    fixedLinesLoaded = false;
    currentLineIndex = 0;
    if (dialogueText) dialogueText->SetText("");
    if (dialogueTextSampler) {
        dialogueTextSampler->SetText(fullLocalizedText);
        if (dialogueText) {
            // The breaks are only right for the visible text if the sampler uses the same font and
            // size.
            dialogueTextSampler->SetFont(dialogueText->font());
            dialogueTextSampler->SetFontSize(dialogueText->fontSize());
        }
    }
}

// With "<color=red>ab cd</color> e" and starts {0, 14}, the first line becomes "<color=red>ab
// </color>" and "<color=red>" is carried, so the second is "<color=red>cd</color> e".
std::vector<std::string> DialogueBox::CutLines(const std::string& text, const std::vector<int>& lineStarts) {
    std::vector<std::string> out;
    std::string carried;
    bool everOpen = false;
    for (std::size_t i = 0; i < lineStarts.size(); ++i) {
        // Starts past the end are clamped to the text size, and a start beyond the next one gives
        // an empty line.
        const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(lineStarts[i]), text.size());
        const std::size_t end =
            i + 1 < lineStarts.size()
                ? std::min<std::size_t>(static_cast<std::size_t>(lineStarts[i + 1]), text.size())
                : text.size();
        const std::string raw = text.substr(start, end > start ? end - start : 0);
        engine::Log::Info("Raw line at " + std::to_string(i) + ", " + raw);
        std::string line = everOpen ? carried + raw : raw;
        std::string tags;
        bool open = false;
        for (std::size_t c = 0; c < line.size(); ++c) {
            if (line[c] != '<') continue;
            if (c + 1 < line.size() && line[c + 1] == '/') {
                // A closing tag drops all tags collected so far, so nothing is carried to the next
                // line unless another tag opens after it.
                tags.clear();
                open = false;
            } else {
                const std::size_t close = line.find('>', c);
                tags += line.substr(c, close == std::string::npos ? std::string::npos : close - c + 1);
                open = true;
            }
        }
        if (open) {
            line += kCloseColor;
            everOpen = true;
        }
        carried = tags;
        out.push_back(line);
    }
    return out;
}

// For "<color=red>Hi</color>" the steps inside the first tag do not wait, its ">" does, and "H"
// then shows as "<color=red>H</color>". Half-typed tags are thus overwritten before the next
// pause.
std::vector<DialogueBox::TypedStep> DialogueBox::TypingSteps(const std::string& page) {
    std::vector<TypedStep> steps;
    std::string typed;
    bool insideTag = false, colourOpen = false;
    for (std::size_t i = 0; i < page.size();) {
        const std::size_t n = CharLength(page, i);
        const std::string c = page.substr(i, n);
        i += n;
        typed += c;
        if (c == "<") {
            insideTag = true;
            // Each "<" flips the state, which relies on opening and closing tags alternating;
            // CutLines keeps that across joined lines by closing open spans.
            colourOpen = !colourOpen;
        }
        TypedStep step;
        step.shown = colourOpen ? typed + kCloseColor : typed;
        step.waits = c != " " && !insideTag;
        if (c == ">") {
            if (insideTag) step.waits = true;
            insideTag = false;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// Needs a sampler that has been laid out with the current text. Without a sampler the whole text
// is a single line; an empty text gives none.
void DialogueBox::PopulateFixedLineStack() {
    std::vector<int> starts;
    std::string text = fullLocalizedText;
    if (dialogueTextSampler) {
        text = dialogueTextSampler->text();
        for (const engine::TextLine& line : dialogueTextSampler->lines()) starts.push_back(line.startCharIdx);
    } else if (!text.empty()) {
        starts.push_back(0);
    }
    fixedLineStack = CutLines(text, starts);
    fixedLinesLoaded = true;
}

int DialogueBox::LineCount() const {
    if (fixedLinesLoaded) return static_cast<int>(fixedLineStack.size());
    if (dialogueTextSampler) return dialogueTextSampler->lineCount();
    return fullLocalizedText.empty() ? 0 : 1;
}

std::string DialogueBox::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(fixedLineStack.size())) return "";
    std::string page = fixedLineStack[static_cast<std::size_t>(index)];
    if (index + 1 < static_cast<int>(fixedLineStack.size()))
        page += fixedLineStack[static_cast<std::size_t>(index + 1)];
    return page;
}

engine::Routine DialogueBox::TypePage() {
    animating = true;
    ShowArrow(false);
    // Waits at least one frame, so the sampler can lay out its new text before the lines are cut,
    // and longer while the text object is inactive.
    do {
        co_await engine::NextFrame{};
    } while (dialogueText && !dialogueText->gameObject()->activeInHierarchy());
    if (!fixedLinesLoaded) PopulateFixedLineStack();
    if (LineCount() < 1 || currentLineIndex >= LineCount()) {
        animating = false;
        ShowArrow(true);
        co_return;
    }
    const std::string page = Page(currentLineIndex);
    engine::Log::Info("Showing current " + std::to_string(currentLineIndex) + ", " + page);
    for (const TypedStep& step : TypingSteps(page)) {
        // Skip can clear currentDialogue in mid-page without stopping this routine; leaving the
        // loop ends the typing at once.
        if (!currentDialogue) break;
        if (dialogueText) dialogueText->SetText(step.shown);
        if (step.waits) co_await engine::WaitForSeconds(animationSpeed);
    }
    if (dialogueText) dialogueText->SetText(page);
    animating = false;
    ShowArrow(true);
    // Advances only after the page is complete, so a click during typing still finds this page's
    // index. Five lines go 0, 2, 4, 6, and 6 tells OnClick that no page is left.
    currentLineIndex += maxLines;
}

void DialogueBox::ShowArrow(bool shown) {
    if (arrow) arrow->gameObject()->SetActive(shown);
}

void DialogueBox::SkipAnimation() {
    // Stopped first, or the routine could later advance currentLineIndex a second time for this
    // page.
    StopRoutine(typing_);
    // A click can come before the routine's first frame has passed, when the lines are not yet
    // cut.
    if (!fixedLinesLoaded) PopulateFixedLineStack();
    if (currentLineIndex >= 0 && currentLineIndex < LineCount()) {
        if (dialogueText) dialogueText->SetText(Page(currentLineIndex));
        currentLineIndex += maxLines;
    }
    animating = false;
    ShowArrow(true);
}

void DialogueBox::DisplayCurrent() {
    StopRoutine(typing_);
    typing_ = StartRoutine(TypePage());
}

void DialogueBox::GoOn(Dialogue* next) {
    if (next) {
        // Set before Show, so that a start step which hides the new dialogue also ends it at the
        // manager.
        if (DialogueManager* manager = DialogueManager::instance.get()) manager->currentDialogue = next;
        Show(next);
        return;
    }
    // Cleared before EndCurrent, so listeners to the end event already see no active dialogue.
    currentDialogue = nullptr;
    arrowAnimation.Kill();
    if (DialogueManager* manager = DialogueManager::instance.get()) manager->EndCurrent();
}

void DialogueBox::OnClick() {
    if (LoadingScreen::IsVisible()) return;
    if (animating) {
        SkipAnimation();
        return;
    }
    if (currentLineIndex < LineCount()) {
        DisplayCurrent();
        return;
    }
    // A dialogue that is not clickable still pages through, but its last page stays until a step
    // or the skip button removes it.
    if (!isClickable) return;
    HideBox();
    // Kept locally, because an end step can clear currentDialogue, and the chain must still follow
    // the dialogue that was clicked.
    Dialogue* dialogue = currentDialogue.get();
    if (dialogue) dialogue->CheckEvent(false);
    GoOn(dialogue ? dialogue->nextDialogue.get() : nullptr);
}

// Runs the skip steps in place of the end steps: CheckEvent(false) is not called on this path.
void DialogueBox::Skip() {
    HideBox();
    Dialogue* dialogue = currentDialogue.get();
    if (dialogue) Tutorial::RunAll(dialogue->onSkipEvents);
    GoOn(dialogue ? dialogue->skipDialogue.get() : nullptr);
}

}  // namespace DialogueSystem

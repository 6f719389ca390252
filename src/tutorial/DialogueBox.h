#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/util/Math.h"
#include "tutorial/Dialogue.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class LocalizeFontSizeChanger;

namespace DialogueSystem {

// The scene's dialogue box: a portrait, the speaker's name and the text typed out a character
// at a time, two laid-out lines a page, over an optional tint, with a bobbing continue arrow and
// an optional skip button. While its panel shows, the back key is ignored and enemies that wake
// start frozen.
class DialogueBox : public engine::Component {
public:
    static constexpr float arrowAnimationDuration = 0.7f;
    static constexpr float arrowYEndPosition = 45.0f;

    // The last one created; absent in scenes without a dialogue box.
    static engine::NewestInstance<DialogueBox> instance;

    engine::Ref<Dialogue> currentDialogue;
    engine::Ref<engine::Image> pictureBox;
    engine::Ref<engine::Text> speakerText;
    engine::Ref<engine::Text> dialogueText;
    engine::Ref<engine::RectTransform> rectTransform;  // the box, anchored top or bottom
    engine::Ref<engine::GameObject> dialogueObject;    // the panel: active while a dialogue shows
    engine::Ref<engine::Image> tintImage;
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::GameObject> skipButton;
    engine::Color tintColor{0.0f, 0.0f, 0.0f, 0.6f};
    bool isClickable = true;
    float animationSpeed = 0.1f;  // seconds a typed character waits
    engine::Ref<LocalizeFontSizeChanger> localizeFontSizeChanger;
    bool animating = false;
    // Hidden, with the full text in the same font and width: its layout gives the line breaks.
    engine::Ref<engine::Text> dialogueTextSampler;
    int maxLines = 2;
    int currentLineIndex = 0;
    std::string fullLocalizedText;
    std::vector<std::string> fixedLineStack;
    bool fixedLinesLoaded = false;
    engine::Tween arrowAnimation;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // With no box: the error "No Dialogue box" and nothing more.
    static void Show(Dialogue* dialogue);
    static void Hide();
    bool IsShowing() const;
    // A dialogue is active: a box exists and has a current dialogue.
    static bool IsDialogueActive();

    // The box's button: ignored under the loading overlay; finishes a typing page, types the
    // next, or on the last page closes the dialogue (when clickable) and goes on along its chain.
    void OnClick();
    // The skip button: closes it, runs its skip steps, and shows its skip dialogue (if any).
    void Skip();
    void DisplayCurrent();
    void SkipAnimation();

    // The text cut at the sampler's line starts; a colour span that crosses a break is closed at
    // the end of each line and opened again at the start of the next.
    static std::vector<std::string> CutLines(const std::string& text, const std::vector<int>& lineStarts);
    // What shows after each typed character of `page` (a partial colour span closed), and
    // whether that character waits (not a blank, not inside a tag).
    struct TypedStep {
        std::string shown;
        bool waits = false;
    };
    static std::vector<TypedStep> TypingSteps(const std::string& page);

    KLONDERS_METHODS(DialogueBox, engine::Component, {"OnClick", &DialogueBox::OnClick},
                     {"Skip", &DialogueBox::Skip})

private:
    void SetDialogue(Dialogue* dialogue);
    void StartArrow();
    // The continue arrow shows once the page is typed out: a tap then leads on.
    void ShowArrow(bool shown);
    void SetAnchor(DialogueData::DialogueAnchor anchor);
    void ResetTexts();
    void PopulateFixedLineStack();
    void HideBox();
    std::string Page(int index) const;
    int LineCount() const;
    // Shows `next` as the manager's current dialogue; without one the chain ends.
    void GoOn(Dialogue* next);
    engine::Routine TypePage();
    engine::RoutineHandle typing_;
};

}  // namespace DialogueSystem

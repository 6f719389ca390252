#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

// A row of the quest lists (the daily quests, and the achievements when they come): the
// description, the reward, the progress and the buttons the row's status calls for.
class QuestEntryUI : public engine::Component {
public:
    enum class EntryStatus { NO_PROGRESS = 0, ACTIONABLE = 1, INPROGRESS = 2, CLAIMABLE = 3, DONE = 4 };

    engine::Ref<engine::Text> infoText, rewardCount, progressCount;
    engine::Ref<engine::Image> rewardIcon, progressFillBar, bgImage;
    engine::Ref<engine::GameObject> rewardObject, rightContainer, claimButton, actionButton, completeTag;
    engine::Ref<engine::Transform> particlesParent;
    // Made under particlesParent at the claim button on a claim (none: no burst).
    std::string gemsPopParticles, coinsPopParticles;
    const engine::Sprite* claimableBGSprite = nullptr;
    const engine::Sprite* normalBGSprite = nullptr;
    engine::Color claimableTextColor{1, 0.9f, 0.4f, 1}, normalTextColor{1, 1, 1, 1};
    std::vector<engine::Ref<engine::Text>> coloredTexts;
    EntryStatus status = EntryStatus::NO_PROGRESS;

    void Init() { UpdateDisplay(); }
    virtual void UpdateDisplay();
    virtual void ActionButtonOnclick();
    virtual void ClaimButtonClick();
    virtual void InstantiateEffect();

    void SetInfo(const std::string& infoStr);
    void SetProgressInfo(float fill, const std::string& progressStr);
    void SetRewards(int count, const engine::Sprite* icon);
    void SetColoredTexts(engine::Color color);
    void SetStatus(EntryStatus entry);
    // Redraws one second from now (one pending redraw at a time).
    void LateUpdateDisplay();
    void InstantiateGemsPop();
    void InstantiateCoinsPop();

    KLONDERS_METHODS(QuestEntryUI, engine::Component, {"UpdateDisplay", &QuestEntryUI::UpdateDisplay},
                     {"ActionButtonOnclick", &QuestEntryUI::ActionButtonOnclick},
                     {"ClaimButtonClick", &QuestEntryUI::ClaimButtonClick})

private:
    void Pop(const std::string& effect);
};

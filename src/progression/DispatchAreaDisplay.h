#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

class ChapterInfo;
class DispatchInfo;
class CharacterSelectData;
class DispatchSimulationController;
class SimulationCharacter;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One chapter's mission display: the free, running, success and failed panels of its slot, the
// time left and the progress bar. It follows the slot on every refresh and every frame, and
// lights the hub's badge within a frame of the mission ending.
class DispatchAreaDisplay : public engine::Component {
public:
    ChapterInfo* myChapter = nullptr;
    engine::Ref<engine::GameObject> panelNoDispatch, panelHasDispatch, panelSuccess, panelFailed;
    engine::Ref<engine::GameObject> sendButton, speedUpButton;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Image> progressFillImage;
    bool isDone = false;
    // Makes the fight drawn behind a mission, as the display's first child; none: no fight.
    std::function<DispatchSimulationController*(engine::Transform* parent)> simulationControllerPrefab;
    // Makes the away klonder's puppet for the fight; none: the fight's own.
    std::function<SimulationCharacter*(engine::Transform* parent, const CharacterSelectData* klonder)>
        puppetPrefab;
    engine::Ref<DispatchSimulationController> mySimulation;

    void Initialize(ChapterInfo* chapterInfo);
    void UpdateDispatchInfo();
    void SetDisplay();
    void Update() override;
    // The fight: made while the slot holds a mission, frozen in its closing picture once the
    // mission is done, removed when it is settled.
    void SetSimulation();
    void UpdateSimulation();
    void ClearSimulation();
    // The slot shown; none for a chapter without one.
    DispatchInfo* dispatchInfo() const;

    // The buttons: the mission panel, the speed-up panel, and collecting (a success at once, a
    // failure through the failed-mission panel).
    void Send();
    void SpeedUp();
    void CollectRewards();
    // The three settles of a done mission, each followed by a refresh.
    void CollectAll();
    void CollectHalf();
    void Discard();

    // "{0:00}:{1:00}:{2:00}" of the time left, and the bar's fill (0 at sending, 1 at the end).
    static std::string TimerText(double secondsLeft);
    static float Progress(double secondsLeft);

    KLONDERS_METHODS(DispatchAreaDisplay, engine::Component, {"Send", &DispatchAreaDisplay::Send},
                     {"SpeedUp", &DispatchAreaDisplay::SpeedUp},
                     {"CollectRewards", &DispatchAreaDisplay::CollectRewards})

private:
    void UpdateDispatchProgress();
    void AfterSettle();
};

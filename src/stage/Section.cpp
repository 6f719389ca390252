#include "stage/Section.h"

#include <algorithm>

#include "combat/fighter/BattleState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "stage/PauseButton.h"
#include "stage/SectionArea.h"
#include "stage/SectionTransitioner.h"

namespace {
// Summons and dropped items go under the section in play, so that they leave with it.
const bool kFightObjectsFollowTheSection = (BattleState::SetSectionLookup([]() -> engine::Transform* {
                                                Section* s = Section::GetActiveSection();
                                                return s ? s->transform() : nullptr;
                                            }),
                                            true);
}  // namespace

namespace {
// Every section that exists, attached or not. Never freed: sections held by the world may outlive
// a static's destruction at exit.
std::vector<Section*>& Existing() {
    static auto* all = new std::vector<Section*>();
    return *all;
}

// Where a search of the loaded objects meets the section's object: the scene's place (loaded
// scenes in load order, then the persistent one), then the sibling index at each level from the
// root down; depth first, so an object comes before its children.
std::vector<int> SearchPath(const engine::GameObject* go) {
    std::vector<int> path;
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        path.push_back(t->GetSiblingIndex());
    const int handle = go->scene().handle();
    const int loaded = engine::SceneManager::sceneCount();
    int rank = 0;
    while (rank < loaded && engine::SceneManager::GetSceneAt(rank).handle() != handle) ++rank;
    path.push_back(rank);  // the persistent scene is not among the loaded ones: it comes last
    std::reverse(path.begin(), path.end());
    return path;
}

// The object's own order of components decides between sections on one object.
int ComponentIndex(const Section* s) {
    const auto& comps = s->gameObject()->components();
    return static_cast<int>(std::find(comps.begin(), comps.end(), s) - comps.begin());
}
}  // namespace

Section::Section() {
    Existing().push_back(this);
}

// Every field, as the implicit copy would: Instantiate copies sections.
Section::Section(const Section& other)
    : engine::Component(other),
      playerStartPoint(other.playerStartPoint),
      areas(other.areas),
      transitioner(other.transitioner),
      _intervalTimer(other._intervalTimer),
      interval(other.interval),
      isCompleted(other.isCompleted) {
    Existing().push_back(this);
}

Section::~Section() {
    auto& all = Existing();
    all.erase(std::find(all.begin(), all.end(), this));
}

Section* Section::GetActiveSection() {
    // What the search would visit: a live section (a destroyed one has left its object's list) on
    // an object active in the hierarchy of a loaded scene. Its own OnDisable still sees it.
    auto visible = [](const Section* s) {
        const engine::GameObject* go = s->gameObject();
        return s->alive() && go && go->activeInHierarchy() && go->scene().isLoaded();
    };
    Section* first = nullptr;
    int count = 0;
    for (Section* s : Existing())
        if (visible(s) && count++ == 0) first = s;
    if (count <= 1) return first;
    // Several at once (rare: a stage shows its sections one at a time): the search's order.
    std::vector<int> firstPath = SearchPath(first->gameObject());
    for (Section* s : Existing()) {
        if (s == first || !visible(s)) continue;
        std::vector<int> path = SearchPath(s->gameObject());
        if (path > firstPath || (path == firstPath && ComponentIndex(s) > ComponentIndex(first))) continue;
        first = s;
        firstPath = std::move(path);
    }
    return first;
}

bool Section::IsSectionComplete() const {
    if (isCompleted) return true;
    return !areas.empty() && areas.back() && areas.back()->isComplete();
}

void Section::Update() {
    if (PauseButton::isPaused) return;
    _intervalTimer -= engine::Time::deltaTime();
    if (_intervalTimer > 0.0f) return;
    _intervalTimer = interval;
    if (!IsSectionComplete()) return;
    if (!isCompleted) engine::Log::Info("Stage: " + gameObject()->name() + " is complete");
    isCompleted = true;
    if (transitioner) transitioner->gameObject()->SetActive(true);
}

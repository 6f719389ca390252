#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class ChapterInfo;

// The campaign's chapters.
class ChapterManager : public engine::Component {
public:
    static engine::FirstInstance<ChapterManager> instance;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;

    std::vector<ChapterInfo*> storyChapters;  // story chapter N at position N - 1

    int GetStoryStars() const { return 0; }
};

#pragma once
#include <string>

#include "engine/core/Component.h"

// Opens the vote link through the platform (which keeps to its allow-list).
class AwardVoteButton : public engine::Component {
public:
    std::string voteUrl;

    void OnClick();

    KLONDERS_METHODS(AwardVoteButton, engine::Component, {"OnClick", &AwardVoteButton::OnClick})
};

#pragma once
#include <string>

#include "engine/core/Component.h"

namespace platform {
class Localization;
}

// Looks a localisation term up and logs what it found.
class LocalizationKeyTest : public engine::Component {
public:
    // The language source; none: the game's.
    platform::Localization* lsa = nullptr;

    // Logs "Term {0}, Description {1}, string: {2}", or "Null term" for a term without text.
    void GetLocalized(const std::string& key);

    KLONDERS_METHODS(LocalizationKeyTest, engine::Component,
                     {"GetLocalized", &LocalizationKeyTest::GetLocalized})
};

#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Font sizes per language for a text whose words grow or shrink with the language.
class LocalizeFontSizeChanger : public engine::Component {
public:
    struct LanguageDataInt {
        std::string language;
        int dataInt = 0;  // the font size
    };

    std::vector<LanguageDataInt> data;
    engine::Ref<engine::Text> t;      // a plain label, or none
    engine::Ref<engine::Text> tmpro;  // a rich-text label, or none

    // Applied when switched on and after every language change.
    void OnEnable() override;
    void OnDisable() override;

    // The first entry whose language matches the current one (blanks around either side and
    // letter case ignored) sets the font size of both texts; without a match nothing changes.
    void OnLocalize();

    KLONDERS_METHODS(LocalizeFontSizeChanger, engine::Component,
                     {"OnLocalize", &LocalizeFontSizeChanger::OnLocalize})
};

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}

enum class ControllerAnchorType : int { CLAMP_ORIGIN = 0, CLAMP_DELTA = 1 };
inline constexpr auto kControllerAnchorTypeNames =
    engine::MakeEnumNames<ControllerAnchorType>("CLAMP_ORIGIN", "CLAMP_DELTA");

// The tuning values, each once: X(type, name, the value of a new object, what the static property
// answers without a settings object, how settings.json states it). A fallback of std::nullopt
// marks a property that needs the settings object: without one it answers the new-object value
// and warns once. pressError, minSwipeDistance and maxAnchorClamp (pixels) are recomputed from the
// screen width at start.
#define KLONDERS_GLOBAL_SETTINGS(X)                                                              \
    X(float, facingLag, 0.05f, 0.05f, kSeconds)                                                  \
    X(float, pressThreshold, 0.25f, 0.25f, kSeconds)                                             \
    X(float, maxDoubleClickSpeed, 0.25f, 0.25f, kSeconds)                                        \
    X(float, pressError, 50.0f, 50.0f, kPixels)                                                  \
    X(float, minSwipeDistance, 0.25f, 50.0f, kPixels)                                            \
    X(float, maxAnchorClamp, 300.0f, 300.0f, kPixels)                                            \
    X(float, walkToRunRate, 0.5f, 0.5f, kRate)                                                   \
    X(float, anticipatedClickTime, 0.2f, 0.5f, kSeconds)                                         \
    X(ControllerAnchorType, controllerAnchorType, ControllerAnchorType::CLAMP_ORIGIN,            \
      ControllerAnchorType::CLAMP_ORIGIN, kControllerAnchorTypeNames)                            \
    X(float, comboMaxTime, 1.0f, 1.0f, kSeconds)                                                 \
    X(float, sortingScale, 0.5f, 0.5f, kScale)                                                   \
    X(float, playerFlinchingTime, 0.5f, 0.5f, kSeconds)                                          \
    X(float, enemyFlinchingTime, 0.75f, 0.75f, kSeconds)                                         \
    X(engine::Vector2, gravity, engine::Vector2(0.0f, 1.0f), engine::Vector2(0.0f, 1.0f), kAsIs) \
    X(engine::Vector2, autoAimPadding, engine::Vector2(0.2f, 0.2f), std::nullopt, kAsIs)         \
    X(engine::AssetRef, autoWalkHitValues, engine::AssetRef(), std::nullopt, kAttackHitValuesId) \
    X(float, transitionSpeed, 0.5f, std::nullopt, kSeconds)                                      \
    X(float, weaknessEffectivenessValue, 0.15f, std::nullopt, kFraction)                         \
    X(int, obstacleMask, 0, std::nullopt, kAsIs)                                                 \
    X(bool, energyOn, true, true, kAsIs)

// The status icons over fighters, each once: settings.json names a sprite by id, the object
// resolves it when it wakes. They need the settings object: without one they answer nullptr and
// warn once for all four.
#define KLONDERS_GLOBAL_SETTINGS_ICONS(X) \
    X(invulnerableStatusIcon) X(sturdy1StatusIcon) X(sturdy2StatusIcon) X(fragmentArmorStatusIcon)

// The tuning values of the settings object. A new object starts with these; the design data's
// settings record (data/settings.json) replaces them when it wakes.
struct GlobalSettingsValues {
#define KLONDERS_SETTINGS_FIELD(type, name, value, fallback, reading) type name = value;
    KLONDERS_GLOBAL_SETTINGS(KLONDERS_SETTINGS_FIELD)
#undef KLONDERS_SETTINGS_FIELD
#define KLONDERS_SETTINGS_ICON_FIELD(name) \
    std::string name##Id;                  \
    const engine::Sprite* name = nullptr;
    KLONDERS_GLOBAL_SETTINGS_ICONS(KLONDERS_SETTINGS_ICON_FIELD)
#undef KLONDERS_SETTINGS_ICON_FIELD

    // Resolves the four icon ids through `lookup` (an id that resolves to nothing logs a warning).
    void ResolveSprites(const std::function<const engine::Sprite*(const std::string&)>& lookup);
};

// The persistent settings object (first instance wins; later copies destroy their object).
// Its values come from the design data's settings record when it wakes, its screen-scaled values
// from the screen width when it starts (when the game's quality level also takes the device's).
// Static properties read the kept object and fall back to built-in values when none exists, so
// any scene can be opened alone.
class GlobalSettings : public engine::Component {
public:
    // The settings record: the whole of settings.json. A file with any fault is not taken (the
    // record holds the new-object values), and every fault is reported.
    static constexpr const char* kType = "settings";
    static constexpr const char* kRecordId = "GlobalSettings";
    static void Register(engine::DataRegistry& registry);

    static engine::FirstInstance<GlobalSettings> instance;

    GlobalSettingsValues values;
    // Take the settings record of engine::DataRegistry::Main() (and resolve the icons) when
    // waking; without one the new-object values stay, with a warning. A scene builder that sets
    // the values itself turns this off before the object wakes.
    bool loadValuesFile = true;

    void Awake() override;
    // Raises Started, then computes the screen-scaled values.
    void Start() override;

    // The kept settings object starts. Its one listener, the settings screen, joins at load and
    // restores the saved language and quality level (SettingsScreen::RestoreSavedSettings).
    // Static listeners only, so the data wipe leaves it alone.
    static engine::Event<>& Started();

    // Recompute one screen-scaled value from the screen width in pixels.
    void SetPressError();
    void SetSwipeDistance();
    void SetMaxAnchorClamp();
    void ApplyScreenWidth(float screenWidthPixels);

    // The kept settings object, or nullptr.
    static GlobalSettings* Current() { return instance.get(); }
    // Forgets the warn-once flags (part of the data wipe's reset).
    static void ResetStatics();

    // The screen width in pixels the three screen-scaled values follow: the device's
    // (platform::Device). Tests may replace it; an empty function restores the device.
    static float ScreenWidth();
    static void SetScreenWidthSource(std::function<float()> source);

    // Static properties (read-only), one per value of the tables above.
#define KLONDERS_SETTINGS_PROPERTY(type, name, value, fallback, reading) static type name();
    KLONDERS_GLOBAL_SETTINGS(KLONDERS_SETTINGS_PROPERTY)
#undef KLONDERS_SETTINGS_PROPERTY
#define KLONDERS_SETTINGS_ICON_PROPERTY(name) static const engine::Sprite* name();
    KLONDERS_GLOBAL_SETTINGS_ICONS(KLONDERS_SETTINGS_ICON_PROPERTY)
#undef KLONDERS_SETTINGS_ICON_PROPERTY
};

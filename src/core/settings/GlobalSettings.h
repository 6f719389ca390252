#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/util/Math.h"

enum class ControllerAnchorType : int { CLAMP_ORIGIN = 0, CLAMP_DELTA = 1 };

// The tuning values of the settings object. A new object starts with these; data/settings.json
// overrides them (the three screen-scaled values are recomputed from the screen width at start).
struct GlobalSettingsValues {
    float facingLag = 0.05f;            // s
    float pressThreshold = 0.25f;       // s
    float maxDoubleClickSpeed = 0.25f;  // s
    float pressError = 50.0f;           // px; screen width x 0.04 at start
    float minSwipeDistance = 0.25f;     // px; screen width x 0.12 at start
    float maxAnchorClamp = 300.0f;      // px; screen width x 0.25 at start
    float walkToRunRate = 0.5f;
    float anticipatedClickTime = 0.2f;  // s
    ControllerAnchorType controllerAnchorType = ControllerAnchorType::CLAMP_ORIGIN;
    float comboMaxTime = 1.0f;  // s
    float sortingScale = 0.5f;
    float playerFlinchingTime = 0.5f;  // s
    float enemyFlinchingTime = 0.75f;  // s
    // Status icons over fighters, by sprite id (resolved to the sprites below).
    std::string invulnerableStatusIconId, sturdy1StatusIconId, sturdy2StatusIconId, fragmentArmorStatusIconId;
    const engine::Sprite* invulnerableStatusIcon = nullptr;
    const engine::Sprite* sturdy1StatusIcon = nullptr;
    const engine::Sprite* sturdy2StatusIcon = nullptr;
    const engine::Sprite* fragmentArmorStatusIcon = nullptr;
    engine::Vector2 gravity{0.0f, 1.0f};
    engine::Vector2 autoAimPadding{0.2f, 0.2f};
    // The auto-walk attack: a design-data reference the combat code resolves.
    engine::AssetRef autoWalkHitValues;
    float transitionSpeed = 0.5f;
    float weaknessEffectivenessValue = 0.15f;
    int obstacleMask = 0;  // physics layer mask
    bool energyOn = true;

    // Reads `path` (data/settings.json) over these values. Every problem is logged as an error
    // naming the file, the record and the field; on any problem nothing is taken and the values
    // stay as they were. Returns true when the file was taken.
    bool LoadFromFile(const std::string& path);
    // The same over JSON text (`fileName` names it in messages).
    bool LoadFromText(const std::string& text, const std::string& fileName);
    // Resolves the four icon ids through `lookup` (an id that resolves to nothing logs a warning).
    void ResolveSprites(const std::function<const engine::Sprite*(const std::string&)>& lookup);

    static std::string DefaultPath();  // <data>/settings.json
    // "settings.json" for messages.
    static std::string DisplayName(const std::string& path);
};

// The persistent settings object (first instance wins; later copies destroy their object).
// Its values come from data/settings.json when it wakes, its screen-scaled values from the
// screen width when it starts (when the game's quality level also takes the device's). Static properties read
// the kept object and fall back to built-in values when none exists, so any scene can be opened alone.
class GlobalSettings : public engine::Component {
public:
    static engine::FirstInstance<GlobalSettings> instance;

    GlobalSettingsValues values;
    // Read data/settings.json (and resolve the icons) when waking; a scene builder that sets
    // the values itself turns this off before the object wakes.
    bool loadValuesFile = true;

    void Awake() override;
    void Start() override;

    // Recompute one screen-scaled value from the screen width in pixels.
    void SetPressError();
    void SetSwipeDistance();
    void SetMaxAnchorClamp();
    void ApplyScreenWidth(float screenWidthPixels);

    // --- Static properties (read-only). Fallbacks without a settings object in brackets. ---
    static float facingLag();                            // [0.05]
    static float pressThreshold();                       // [0.25]
    static float maxDoubleClickSpeed();                  // [0.25]
    static float pressError();                           // [50]
    static float minSwipeDistance();                     // [50]
    static float maxAnchorClamp();                       // [300]
    static float walkToRunRate();                        // [0.5]
    static float anticipatedClickTime();                 // [0.5]
    static ControllerAnchorType controllerAnchorType();  // [CLAMP_ORIGIN]
    static float comboMaxTime();                         // [1]
    static float sortingScale();                         // [0.5]
    static float playerFlinchingTime();                  // [0.5]
    static float enemyFlinchingTime();                   // [0.75]
    static engine::Vector2 gravity();                    // [(0, 1)]
    static bool energyOn();                              // [true]
    // These need the settings object. Without one they answer the new-object default and log
    // a warning once (the icons answer nullptr, the hit values an empty reference).
    static const engine::Sprite* invulnerableStatusIcon();
    static const engine::Sprite* sturdy1StatusIcon();
    static const engine::Sprite* sturdy2StatusIcon();
    static const engine::Sprite* fragmentArmorStatusIcon();
    static engine::Vector2 autoAimPadding();      // (0.2, 0.2)
    static engine::AssetRef autoWalkHitValues();  // empty
    static float transitionSpeed();               // 0.5
    static float weaknessEffectivenessValue();    // 0.15
    static int obstacleMask();                    // 0

    // The kept settings object, or nullptr.
    static GlobalSettings* Current() { return instance.get(); }
    // Forgets the warn-once flags (part of the data wipe's reset).
    static void ResetStatics();

    // The screen width in pixels the three screen-scaled values follow: the device's
    // (platform::Device). Tests may replace it; an empty function restores the device.
    static float ScreenWidth();
    static void SetScreenWidthSource(std::function<float()> source);
};

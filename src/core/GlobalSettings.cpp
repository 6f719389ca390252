/*
 * Serves tuning values from the current settings object or, when there is none, from fallbacks. A
 * values file is read into a copy that replaces the old values only if no error turned up. Sprites
 * follow in a second step: the file gives ids, and ResolveSprites looks them up. Some getters fall
 * back silently; those that use WarnMissing log once, until ResetStatics clears the flags.
 */
#include "core/GlobalSettings.h"

#include <limits>

#include "core/CSVHelper.h"
#include "core/DataFieldReader.h"
#include "core/GameStatics.h"
#include "engine/Log.h"

namespace {

constexpr const char* kRecord = "GlobalSettings";

// Warn-once flags for the properties that need the settings object.
enum MissingProperty {
    // Shared by the four status icons, so asking for all four without settings logs one line.
    MISSING_ICONS,
    MISSING_AUTO_AIM_PADDING,
    MISSING_AUTO_WALK_HIT_VALUES,
    MISSING_TRANSITION_SPEED,
    MISSING_WEAKNESS,
    MISSING_OBSTACLE_MASK,
    // Must stay last, as it sizes g_warned.
    MISSING_COUNT
};
bool g_warned[MISSING_COUNT] = {};

void RegisterReset() {
    // The static local makes the registration happen once, however often a warning is asked for.
    static const bool registered = GameStatics::Register("GlobalSettings", [] { GlobalSettings::ResetStatics(); });
    (void)registered;
}

void WarnMissing(MissingProperty which, const char* property) {
    // Comes before a flag is set, so that a set flag has a reset registered to clear it.
    RegisterReset();
    if (g_warned[which]) return;
    g_warned[which] = true;
    engine::Log::Warning(std::string("GlobalSettings: no settings object; ") + property +
                         " answers its built-in value");
}

// Null means there is no settings object, and the getters below choose their fallback on that. The
// pointer leads into the current object, so it is used at once and not kept.
const GlobalSettingsValues* Active() {
    auto* s = GlobalSettings::Current();
    return s ? &s->values : nullptr;
}

}  // namespace

GlobalSettings* GlobalSettings::current_ = nullptr;

GlobalSettings* GlobalSettings::Current() { return current_; }

void GlobalSettings::ResetStatics() {
    // Only the warn-once flags are cleared; the current settings object and its values stay.
    for (bool& w : g_warned) w = false;
}

// --- Values file ---

std::string GlobalSettingsValues::DefaultPath() { return CSVHelper::DataPath() + "/settings.json"; }

namespace {

bool TakeJson(GlobalSettingsValues& target, const nlohmann::json& json, const std::string& fileName) {
    std::vector<std::string> errors;
    // Starts from target's values, so whatever the reader leaves untouched keeps them.
    GlobalSettingsValues v = target;
    DataFieldReader r(json, fileName, kRecord, errors);
    constexpr float kMaxSeconds = 60.0f;
    constexpr float kMaxPixels = 100000.0f;
    // A new setting needs its name here as well as a read below.
    r.OnlyFields({"facingLag", "pressThreshold", "maxDoubleClickSpeed", "pressError", "minSwipeDistance",
                  "maxAnchorClamp", "walkToRunRate", "anticipatedClickTime", "controllerAnchorType",
                  "comboMaxTime", "sortingScale", "playerFlinchingTime", "enemyFlinchingTime",
                  "invulnerableStatusIcon", "sturdy1StatusIcon", "sturdy2StatusIcon", "fragmentArmorStatusIcon",
                  "gravity", "autoAimPadding", "autoWalkHitValues", "transitionSpeed",
                  "weaknessEffectivenessValue", "obstacleMask", "energyOn"});
    // The last two arguments are the accepted range, here 0 to 60 seconds.
    r.Float("facingLag", v.facingLag, 0.0f, kMaxSeconds);
    r.Float("pressThreshold", v.pressThreshold, 0.0f, kMaxSeconds);
    r.Float("maxDoubleClickSpeed", v.maxDoubleClickSpeed, 0.0f, kMaxSeconds);
    r.Float("pressError", v.pressError, 0.0f, kMaxPixels);
    r.Float("minSwipeDistance", v.minSwipeDistance, 0.0f, kMaxPixels);
    r.Float("maxAnchorClamp", v.maxAnchorClamp, 0.0f, kMaxPixels);
    r.Float("walkToRunRate", v.walkToRunRate, 0.0f, 1000.0f);
    r.Float("anticipatedClickTime", v.anticipatedClickTime, 0.0f, kMaxSeconds);
    // EnumName works on an int, so the present value goes in as one and the result is cast back.
    int anchor = static_cast<int>(v.controllerAnchorType);
    r.EnumName("controllerAnchorType", anchor, {"CLAMP_ORIGIN", "CLAMP_DELTA"});
    v.controllerAnchorType = static_cast<ControllerAnchorType>(anchor);
    r.Float("comboMaxTime", v.comboMaxTime, 0.0f, kMaxSeconds);
    r.Float("sortingScale", v.sortingScale, -1000.0f, 1000.0f);
    r.Float("playerFlinchingTime", v.playerFlinchingTime, 0.0f, kMaxSeconds);
    r.Float("enemyFlinchingTime", v.enemyFlinchingTime, 0.0f, kMaxSeconds);
    // Only the ids are taken here; the sprite pointers stay as they were until ResolveSprites
    // runs.
    r.String("invulnerableStatusIcon", v.invulnerableStatusIconId);
    r.String("sturdy1StatusIcon", v.sturdy1StatusIconId);
    r.String("sturdy2StatusIcon", v.sturdy2StatusIconId);
    r.String("fragmentArmorStatusIcon", v.fragmentArmorStatusIconId);
    r.Vector2("gravity", v.gravity);
    r.Vector2("autoAimPadding", v.autoAimPadding);
    // Asked first, because id starts empty: without the test a file that lacks the field would
    // clear the reference already in v. An empty string in the file does clear it.
    if (r.Has("autoWalkHitValues")) {
        std::string id;
        r.String("autoWalkHitValues", id);
        v.autoWalkHitValues = id.empty() ? engine::AssetRef{} : engine::AssetRef{"AttackHitValues", id};
    }
    r.Float("transitionSpeed", v.transitionSpeed, 0.0f, kMaxSeconds);
    r.Float("weaknessEffectivenessValue", v.weaknessEffectivenessValue, 0.0f, 1.0f);
    // A mask may use the sign bit too, so the whole int range is accepted.
    r.Int("obstacleMask", v.obstacleMask, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    r.Bool("energyOn", v.energyOn);
    // The one gate before target changes: a single bad field drops all the good ones with it.
    if (!DataFieldReader::Report(errors)) {
        engine::Log::Error(fileName + ": not taken; the built-in settings stay");
        return false;
    }
    target = v;
    return true;
}

// The common ending of both loaders when there is no JSON to check; its false becomes their
// result.
bool Unreadable(const std::vector<std::string>& errors, const std::string& fileName) {
    DataFieldReader::Report(errors);
    engine::Log::Error(fileName + ": not taken; the built-in settings stay");
    return false;
}

}  // namespace

// On false the present values are unchanged, whether the file could not be read or a field was
// wrong.
bool GlobalSettingsValues::LoadFromFile(const std::string& path) {
    std::vector<std::string> errors;
    auto json = DataFieldReader::ReadFile(path, errors);
    if (!json) return Unreadable(errors, DataFieldReader::FileName(path));
    return TakeJson(*this, *json, DataFieldReader::FileName(path));
}

bool GlobalSettingsValues::LoadFromText(const std::string& text, const std::string& fileName) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return Unreadable({fileName + ": not valid JSON"}, fileName);
    return TakeJson(*this, json, fileName);
}

// Call it after a load, since it works from the ids. The sprites are kept as plain pointers, so
// their owner must keep them alive while the settings are in use.
void GlobalSettingsValues::ResolveSprites(const std::function<const engine::Sprite*(const std::string&)>& lookup) {
    auto resolve = [&](const std::string& id, const engine::Sprite*& out, const char* field) {
        // An empty id or a missing lookup leaves the old pointer in place, while an id that is not
        // found sets it to null and warns.
        if (id.empty() || !lookup) return;
        out = lookup(id);
        if (!out) engine::Log::Warning(std::string("GlobalSettings: ") + field + ": no sprite '" + id + "'");
    };
    resolve(invulnerableStatusIconId, invulnerableStatusIcon, "invulnerableStatusIcon");
    resolve(sturdy1StatusIconId, sturdy1StatusIcon, "sturdy1StatusIcon");
    resolve(sturdy2StatusIconId, sturdy2StatusIcon, "sturdy2StatusIcon");
    resolve(fragmentArmorStatusIconId, fragmentArmorStatusIcon, "fragmentArmorStatusIcon");
}

// --- Screen-scaled values ---

namespace {
// A fixed width for the three Set methods, which therefore give 43.2, 129.6 and 270.
float ScreenWidth() { return 1080.0f; }
}  // namespace

void GlobalSettings::SetPressError() { values.pressError = ScreenWidth() * 0.04f; }
void GlobalSettings::SetSwipeDistance() { values.minSwipeDistance = ScreenWidth() * 0.12f; }
void GlobalSettings::SetMaxAnchorClamp() { values.maxAnchorClamp = ScreenWidth() * 0.25f; }

// The same shares for a given width: 2000 gives 80, 240 and 500. It overwrites what a file set for
// these three, so it has to come after the load to take effect. Its factors repeat those of the
// Set methods and must change with them.
void GlobalSettings::ApplyScreenWidth(float w) {
    values.pressError = w * 0.04f;
    values.minSwipeDistance = w * 0.12f;
    values.maxAnchorClamp = w * 0.25f;
}

// --- Static properties ---

float GlobalSettings::facingLag() { auto* v = Active(); return v ? v->facingLag : 0.05f; }
// Like its neighbours, it falls back on a literal without a warning. The literal is not tied to
// the defaults in GlobalSettingsValues, so a change there does not reach it.
float GlobalSettings::pressThreshold() { auto* v = Active(); return v ? v->pressThreshold : 0.25f; }
float GlobalSettings::maxDoubleClickSpeed() { auto* v = Active(); return v ? v->maxDoubleClickSpeed : 0.25f; }
// Without settings this and the next two are fixed numbers that do not follow the screen width.
float GlobalSettings::pressError() { auto* v = Active(); return v ? v->pressError : 50.0f; }
float GlobalSettings::minSwipeDistance() { auto* v = Active(); return v ? v->minSwipeDistance : 50.0f; }
float GlobalSettings::maxAnchorClamp() { auto* v = Active(); return v ? v->maxAnchorClamp : 300.0f; }
float GlobalSettings::walkToRunRate() { auto* v = Active(); return v ? v->walkToRunRate : 0.5f; }
float GlobalSettings::anticipatedClickTime() { auto* v = Active(); return v ? v->anticipatedClickTime : 0.5f; }
ControllerAnchorType GlobalSettings::controllerAnchorType() {
    auto* v = Active();
    return v ? v->controllerAnchorType : ControllerAnchorType::CLAMP_ORIGIN;
}
float GlobalSettings::comboMaxTime() { auto* v = Active(); return v ? v->comboMaxTime : 1.0f; }
float GlobalSettings::sortingScale() { auto* v = Active(); return v ? v->sortingScale : 0.5f; }
float GlobalSettings::playerFlinchingTime() { auto* v = Active(); return v ? v->playerFlinchingTime : 0.5f; }
float GlobalSettings::enemyFlinchingTime() { auto* v = Active(); return v ? v->enemyFlinchingTime : 0.75f; }
engine::Vector2 GlobalSettings::gravity() { auto* v = Active(); return v ? v->gravity : engine::Vector2(0.0f, 1.0f); }
bool GlobalSettings::energyOn() { auto* v = Active(); return v ? v->energyOn : true; }

// Null has two causes: no settings object, which warns, or an icon not resolved, which is silent
// here.
const engine::Sprite* GlobalSettings::invulnerableStatusIcon() {
    if (auto* v = Active()) return v->invulnerableStatusIcon;
    WarnMissing(MISSING_ICONS, "the status icons");
    return nullptr;
}
const engine::Sprite* GlobalSettings::sturdy1StatusIcon() {
    if (auto* v = Active()) return v->sturdy1StatusIcon;
    WarnMissing(MISSING_ICONS, "the status icons");
    return nullptr;
}
const engine::Sprite* GlobalSettings::sturdy2StatusIcon() {
    if (auto* v = Active()) return v->sturdy2StatusIcon;
    WarnMissing(MISSING_ICONS, "the status icons");
    return nullptr;
}
const engine::Sprite* GlobalSettings::fragmentArmorStatusIcon() {
    if (auto* v = Active()) return v->fragmentArmorStatusIcon;
    WarnMissing(MISSING_ICONS, "the status icons");
    return nullptr;
}
engine::Vector2 GlobalSettings::autoAimPadding() {
    if (auto* v = Active()) return v->autoAimPadding;
    WarnMissing(MISSING_AUTO_AIM_PADDING, "autoAimPadding");
    // A fresh values object supplies the fallback, so it follows that type's own default.
    return GlobalSettingsValues{}.autoAimPadding;
}
engine::AssetRef GlobalSettings::autoWalkHitValues() {
    if (auto* v = Active()) return v->autoWalkHitValues;
    WarnMissing(MISSING_AUTO_WALK_HIT_VALUES, "autoWalkHitValues");
    // An empty reference, the same as an empty id in the file gives.
    return {};
}
float GlobalSettings::transitionSpeed() {
    if (auto* v = Active()) return v->transitionSpeed;
    WarnMissing(MISSING_TRANSITION_SPEED, "transitionSpeed");
    return GlobalSettingsValues{}.transitionSpeed;
}
float GlobalSettings::weaknessEffectivenessValue() {
    if (auto* v = Active()) return v->weaknessEffectivenessValue;
    WarnMissing(MISSING_WEAKNESS, "weaknessEffectivenessValue");
    return GlobalSettingsValues{}.weaknessEffectivenessValue;
}
int GlobalSettings::obstacleMask() {
    if (auto* v = Active()) return v->obstacleMask;
    WarnMissing(MISSING_OBSTACLE_MASK, "obstacleMask");
    // No bit is set in this fallback mask.
    return 0;
}

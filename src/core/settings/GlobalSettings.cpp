#include "core/settings/GlobalSettings.h"

#include <limits>

#include "core/flow/GameStatics.h"
#include "engine/core/KeepFirstInstance.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "ui/screens/SettingsScreen.h"

namespace {

constexpr const char* kRecord = "GlobalSettings";

// Warn-once flags for the properties that need the settings object.
enum MissingProperty {
    MISSING_ICONS,
    MISSING_AUTO_AIM_PADDING,
    MISSING_AUTO_WALK_HIT_VALUES,
    MISSING_TRANSITION_SPEED,
    MISSING_WEAKNESS,
    MISSING_OBSTACLE_MASK,
    MISSING_COUNT
};
bool g_warned[MISSING_COUNT] = {};

void RegisterReset() {
    static const bool registered =
        GameStatics::Register("GlobalSettings", [] { GlobalSettings::ResetStatics(); });
    (void)registered;
}

void WarnMissing(MissingProperty which, const char* property) {
    RegisterReset();
    if (g_warned[which]) return;
    g_warned[which] = true;
    engine::Log::Warning(std::string("GlobalSettings: no settings object; ") + property +
                         " answers its built-in value");
}

const GlobalSettingsValues* Active() {
    auto* s = GlobalSettings::Current();
    return s ? &s->values : nullptr;
}

}  // namespace

engine::Ref<GlobalSettings> GlobalSettings::instance;

void GlobalSettings::ResetStatics() {
    for (bool& w : g_warned) w = false;
}

// --- Values file ---

std::string GlobalSettingsValues::DefaultPath() {
    return engine::DataRegistry::DesignDataDir() + "/settings.json";
}

std::string GlobalSettingsValues::DisplayName(const std::string& path) {
    auto at = path.rfind('/');
    return at == std::string::npos ? path : path.substr(at + 1);
}

namespace {

const std::vector<std::string_view> kFields = {"facingLag",
                                               "pressThreshold",
                                               "maxDoubleClickSpeed",
                                               "pressError",
                                               "minSwipeDistance",
                                               "maxAnchorClamp",
                                               "walkToRunRate",
                                               "anticipatedClickTime",
                                               "controllerAnchorType",
                                               "comboMaxTime",
                                               "sortingScale",
                                               "playerFlinchingTime",
                                               "enemyFlinchingTime",
                                               "invulnerableStatusIcon",
                                               "sturdy1StatusIcon",
                                               "sturdy2StatusIcon",
                                               "fragmentArmorStatusIcon",
                                               "gravity",
                                               "autoAimPadding",
                                               "autoWalkHitValues",
                                               "transitionSpeed",
                                               "weaknessEffectivenessValue",
                                               "obstacleMask",
                                               "energyOn"};

bool Rejected(const engine::DataErrors& errors, const std::string& fileName) {
    for (auto& e : errors.All()) engine::Log::Error(e.ToString());
    engine::Log::Error(fileName + ": not taken; the built-in settings stay");
    return false;
}

bool TakeJson(GlobalSettingsValues& target, const engine::Json& json, const std::string& fileName) {
    engine::DataErrors errors;
    const GlobalSettingsValues& d = target;
    GlobalSettingsValues v = target;
    engine::DataReader r(json, fileName, kRecord, errors);
    if (!r.IsObject()) {
        r.Error("", "expected an object of settings");
        return Rejected(errors, fileName);
    }
    // A misspelt field would otherwise be ignored silently.
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        for (auto f : kFields) known = known || it.key() == f;
        if (!known) r.Error(it.key(), "unknown field");
    }
    constexpr float kMaxSeconds = 60.0f;
    constexpr float kMaxPixels = 100000.0f;
    v.facingLag = r.OptFloat("facingLag", d.facingLag, 0.0f, kMaxSeconds);
    v.pressThreshold = r.OptFloat("pressThreshold", d.pressThreshold, 0.0f, kMaxSeconds);
    v.maxDoubleClickSpeed = r.OptFloat("maxDoubleClickSpeed", d.maxDoubleClickSpeed, 0.0f, kMaxSeconds);
    v.pressError = r.OptFloat("pressError", d.pressError, 0.0f, kMaxPixels);
    v.minSwipeDistance = r.OptFloat("minSwipeDistance", d.minSwipeDistance, 0.0f, kMaxPixels);
    v.maxAnchorClamp = r.OptFloat("maxAnchorClamp", d.maxAnchorClamp, 0.0f, kMaxPixels);
    v.walkToRunRate = r.OptFloat("walkToRunRate", d.walkToRunRate, 0.0f, 1000.0f);
    v.anticipatedClickTime = r.OptFloat("anticipatedClickTime", d.anticipatedClickTime, 0.0f, kMaxSeconds);
    v.controllerAnchorType = static_cast<ControllerAnchorType>(r.OptEnum(
        "controllerAnchorType", {"CLAMP_ORIGIN", "CLAMP_DELTA"}, static_cast<int>(d.controllerAnchorType)));
    v.comboMaxTime = r.OptFloat("comboMaxTime", d.comboMaxTime, 0.0f, kMaxSeconds);
    v.sortingScale = r.OptFloat("sortingScale", d.sortingScale, -1000.0f, 1000.0f);
    v.playerFlinchingTime = r.OptFloat("playerFlinchingTime", d.playerFlinchingTime, 0.0f, kMaxSeconds);
    v.enemyFlinchingTime = r.OptFloat("enemyFlinchingTime", d.enemyFlinchingTime, 0.0f, kMaxSeconds);
    v.invulnerableStatusIconId = r.OptString("invulnerableStatusIcon", d.invulnerableStatusIconId);
    v.sturdy1StatusIconId = r.OptString("sturdy1StatusIcon", d.sturdy1StatusIconId);
    v.sturdy2StatusIconId = r.OptString("sturdy2StatusIcon", d.sturdy2StatusIconId);
    v.fragmentArmorStatusIconId = r.OptString("fragmentArmorStatusIcon", d.fragmentArmorStatusIconId);
    v.gravity = r.OptVector2("gravity", d.gravity);
    v.autoAimPadding = r.OptVector2("autoAimPadding", d.autoAimPadding);
    if (r.Has("autoWalkHitValues")) {
        std::string id = r.OptString("autoWalkHitValues");
        v.autoWalkHitValues = id.empty() ? engine::AssetRef{} : engine::AssetRef{"AttackHitValues", id};
    }
    v.transitionSpeed = r.OptFloat("transitionSpeed", d.transitionSpeed, 0.0f, kMaxSeconds);
    v.weaknessEffectivenessValue =
        r.OptFloat("weaknessEffectivenessValue", d.weaknessEffectivenessValue, 0.0f, 1.0f);
    v.obstacleMask = r.OptInt("obstacleMask", d.obstacleMask);
    v.energyOn = r.OptBool("energyOn", d.energyOn);
    if (!errors.Empty()) return Rejected(errors, fileName);
    target = v;
    return true;
}

}  // namespace

bool GlobalSettingsValues::LoadFromFile(const std::string& path) {
    engine::DataErrors errors;
    std::string name = DisplayName(path);
    auto json = engine::JsonData::ReadFile(path, name, errors);
    if (!json) return Rejected(errors, name);
    return TakeJson(*this, *json, name);
}

bool GlobalSettingsValues::LoadFromText(const std::string& text, const std::string& fileName) {
    engine::DataErrors errors;
    auto json = engine::JsonData::Parse(text, fileName, errors);
    if (!json) return Rejected(errors, fileName);
    return TakeJson(*this, *json, fileName);
}

void GlobalSettingsValues::ResolveSprites(
    const std::function<const engine::Sprite*(const std::string&)>& lookup) {
    auto resolve = [&](const std::string& id, const engine::Sprite*& out, const char* field) {
        if (id.empty() || !lookup) return;
        out = lookup(id);
        if (!out) engine::Log::Warning(std::string("GlobalSettings: ") + field + ": no sprite '" + id + "'");
    };
    resolve(invulnerableStatusIconId, invulnerableStatusIcon, "invulnerableStatusIcon");
    resolve(sturdy1StatusIconId, sturdy1StatusIcon, "sturdy1StatusIcon");
    resolve(sturdy2StatusIconId, sturdy2StatusIcon, "sturdy2StatusIcon");
    resolve(fragmentArmorStatusIconId, fragmentArmorStatusIcon, "fragmentArmorStatusIcon");
}

// --- Lifecycle ---

void GlobalSettings::Awake() {
    if (!engine::KeepFirstInstance(this, instance)) return;
    if (loadValuesFile) {
        values.LoadFromFile(GlobalSettingsValues::DefaultPath());
        // Before the design data is loaded there is nothing to resolve against.
        if (engine::DataRegistry::Main().IsRegistered(engine::SpriteRegistry::kType))
            values.ResolveSprites([](const std::string& id) { return engine::SpriteRegistry::Find(id); });
    }
}

void GlobalSettings::Start() {
    if (instance.get() != this) return;
    SettingsScreen::RestoreSavedSettings();
    SetPressError();
    SetSwipeDistance();
    SetMaxAnchorClamp();
}

// --- Screen-scaled values ---

namespace {

std::function<float()>& ScreenWidthSource() {
    static std::function<float()> source;
    return source;
}

}  // namespace

float GlobalSettings::ScreenWidth() {
    auto& source = ScreenWidthSource();
    if (source) return source();
    return static_cast<float>(platform::Platform::Device().ScreenWidth());
}

void GlobalSettings::SetScreenWidthSource(std::function<float()> source) {
    ScreenWidthSource() = std::move(source);
}

void GlobalSettings::SetPressError() {
    values.pressError = ScreenWidth() * 0.04f;
}
void GlobalSettings::SetSwipeDistance() {
    values.minSwipeDistance = ScreenWidth() * 0.12f;
}
void GlobalSettings::SetMaxAnchorClamp() {
    values.maxAnchorClamp = ScreenWidth() * 0.25f;
}

void GlobalSettings::ApplyScreenWidth(float w) {
    values.pressError = w * 0.04f;
    values.minSwipeDistance = w * 0.12f;
    values.maxAnchorClamp = w * 0.25f;
}

// --- Static properties ---

float GlobalSettings::facingLag() {
    auto* v = Active();
    return v ? v->facingLag : 0.05f;
}
float GlobalSettings::pressThreshold() {
    auto* v = Active();
    return v ? v->pressThreshold : 0.25f;
}
float GlobalSettings::maxDoubleClickSpeed() {
    auto* v = Active();
    return v ? v->maxDoubleClickSpeed : 0.25f;
}
float GlobalSettings::pressError() {
    auto* v = Active();
    return v ? v->pressError : 50.0f;
}
float GlobalSettings::minSwipeDistance() {
    auto* v = Active();
    return v ? v->minSwipeDistance : 50.0f;
}
float GlobalSettings::maxAnchorClamp() {
    auto* v = Active();
    return v ? v->maxAnchorClamp : 300.0f;
}
float GlobalSettings::walkToRunRate() {
    auto* v = Active();
    return v ? v->walkToRunRate : 0.5f;
}
float GlobalSettings::anticipatedClickTime() {
    auto* v = Active();
    return v ? v->anticipatedClickTime : 0.5f;
}
ControllerAnchorType GlobalSettings::controllerAnchorType() {
    auto* v = Active();
    return v ? v->controllerAnchorType : ControllerAnchorType::CLAMP_ORIGIN;
}
float GlobalSettings::comboMaxTime() {
    auto* v = Active();
    return v ? v->comboMaxTime : 1.0f;
}
float GlobalSettings::sortingScale() {
    auto* v = Active();
    return v ? v->sortingScale : 0.5f;
}
float GlobalSettings::playerFlinchingTime() {
    auto* v = Active();
    return v ? v->playerFlinchingTime : 0.5f;
}
float GlobalSettings::enemyFlinchingTime() {
    auto* v = Active();
    return v ? v->enemyFlinchingTime : 0.75f;
}
engine::Vector2 GlobalSettings::gravity() {
    auto* v = Active();
    return v ? v->gravity : engine::Vector2(0.0f, 1.0f);
}
bool GlobalSettings::energyOn() {
    auto* v = Active();
    return v ? v->energyOn : true;
}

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
    return GlobalSettingsValues{}.autoAimPadding;
}
engine::AssetRef GlobalSettings::autoWalkHitValues() {
    if (auto* v = Active()) return v->autoWalkHitValues;
    WarnMissing(MISSING_AUTO_WALK_HIT_VALUES, "autoWalkHitValues");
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
    return 0;
}

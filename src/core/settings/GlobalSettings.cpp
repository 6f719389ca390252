/*
 * Loads the game's tuning values, keeps them in one settings object and answers static reads of
 * them. The data registry calls ParseSettings to turn settings.json into a record; Awake copies
 * that record into the kept object and resolves its icons, and Start then overwrites three pixel
 * values from the screen width. The static properties go through Property, which reads the kept
 * object or falls back to built-in values. The field list lives in the header's two macro tables,
 * and each expansion here derives its code from them, so a new row reaches the parser, the field
 * check and the properties together.
 */
#include "core/settings/GlobalSettings.h"

#include <set>

#include "engine/core/StaticState.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

namespace {

// The properties that warned about a missing settings object.
std::set<std::string, std::less<>> g_warned;

// The function-local static makes the registration happen once, on the first warning. WarnMissing
// calls this before it inserts, so the set never holds a name without its reset in place.
void RegisterReset() {
    static const bool registered =
        engine::StaticState::Register("GlobalSettings", [] { GlobalSettings::ResetStatics(); });
    (void)registered;
}

void WarnMissing(const char* property) {
    RegisterReset();
    // insert reports false in `second` when the name is already there, which limits each name to
    // one warning until ResetStatics clears the set.
    if (!g_warned.insert(property).second) return;
    engine::Log::Warning(std::string("GlobalSettings: no settings object; ") + property +
                         " answers its built-in value");
}

// The pointer leads into the live component, so use it at once and do not store it.
const GlobalSettingsValues* Active() {
    auto* s = GlobalSettings::Current();
    return s ? &s->values : nullptr;
}

}  // namespace

engine::FirstInstance<GlobalSettings> GlobalSettings::instance;

void GlobalSettings::ResetStatics() {
    g_warned.clear();
}

// --- The settings record ---

namespace {

// How settings.json states a value (the last column of the tables).
struct Range {
    float min, max;
};
// An empty tag type: the type of a table row's last column picks the Read overload at compile
// time, and this one means no range is applied.
struct AsIs {};
struct IdOf {
    const char* type;
};
constexpr Range kSeconds{0.0f, 60.0f};
constexpr Range kPixels{0.0f, 100000.0f};
constexpr Range kRate{0.0f, 1000.0f};
constexpr Range kScale{-1000.0f, 1000.0f};
constexpr Range kFraction{0.0f, 1.0f};
constexpr AsIs kAsIs;
constexpr IdOf kAttackHitValuesId{"AttackHitValues"};

float Read(const engine::DataReader& r, std::string_view key, float fallback, Range range) {
    return r.OptFloat(key, fallback, range.min, range.max);
}
int Read(const engine::DataReader& r, std::string_view key, int fallback, AsIs) {
    return r.OptInt(key, fallback);
}
bool Read(const engine::DataReader& r, std::string_view key, bool fallback, AsIs) {
    return r.OptBool(key, fallback);
}
engine::Vector2 Read(const engine::DataReader& r, std::string_view key, engine::Vector2 fallback, AsIs) {
    return r.OptVector2(key, fallback);
}
template <class E, std::size_t N>
E Read(const engine::DataReader& r, std::string_view key, E fallback, const engine::EnumNames<E, N>& names) {
    return r.OptEnum(key, names, fallback);
}
// The combat code resolves the reference; "" names none.
engine::AssetRef Read(const engine::DataReader& r, std::string_view key, engine::AssetRef fallback, IdOf of) {
    // A missing key and an empty text differ: the first keeps the fallback, the second clears the
    // reference.
    if (!r.Has(key)) return fallback;
    std::string id = r.OptString(key);
    return id.empty() ? engine::AssetRef{} : engine::AssetRef{of.type, id};
}
// An icon's sprite id; "" names none.
std::string ReadSpriteId(const engine::DataReader& r, std::string_view key, const std::string& fallback) {
    const std::string id = r.OptString(key, fallback);
    // Only a non-empty id that the file itself states is read again as a sprite reference; a
    // fallback id is returned as it is.
    if (id.empty() || !r.Has(key)) return id;
    return r.OptRef(key, engine::SpriteRegistry::kType).id;
}

// Takes the file whole or not at all. The reader's error count may already be above zero on entry,
// so only growth counts: 2 before and 2 after returns the parsed values, 2 before and 3 after
// returns the defaults.
GlobalSettingsValues ParseSettings(engine::DataReader& r) {
    const std::size_t before = r.Errors().Count();
#define KLONDERS_SETTINGS_NAME(type, name, value, fallback, reading) #name,
#define KLONDERS_SETTINGS_ICON_NAME(name) #name,
    // Each macro row expands to a quoted name with a trailing comma, so the two tables join into
    // one initializer list of allowed keys.
    r.OnlyFields({KLONDERS_GLOBAL_SETTINGS(KLONDERS_SETTINGS_NAME)
                      KLONDERS_GLOBAL_SETTINGS_ICONS(KLONDERS_SETTINGS_ICON_NAME)});
#undef KLONDERS_SETTINGS_NAME
#undef KLONDERS_SETTINGS_ICON_NAME
    const GlobalSettingsValues d;
    GlobalSettingsValues v;
// For facingLag this becomes v.facingLag = Read(r, "facingLag", d.facingLag, kSeconds): a missing
// key gives 0.05, and the range passed on is 0 to 60.
#define KLONDERS_SETTINGS_READ(type, name, value, fallback, reading) v.name = Read(r, #name, d.name, reading);
    KLONDERS_GLOBAL_SETTINGS(KLONDERS_SETTINGS_READ)
#undef KLONDERS_SETTINGS_READ
#define KLONDERS_SETTINGS_ICON_READ(name) v.name##Id = ReadSpriteId(r, #name, d.name##Id);
    KLONDERS_GLOBAL_SETTINGS_ICONS(KLONDERS_SETTINGS_ICON_READ)
#undef KLONDERS_SETTINGS_ICON_READ
    if (r.Errors().Count() == before) return v;
    engine::Log::Warning(r.File() + ": not taken; the built-in settings stay");
    return d;
}

}  // namespace

void GlobalSettings::Register(engine::DataRegistry& registry) {
    registry.RegisterFileType<GlobalSettingsValues>(kType, "settings.json", kRecordId, ParseSettings);
}

void GlobalSettingsValues::ResolveSprites(
    const std::function<const engine::Sprite*(const std::string&)>& lookup) {
    auto resolve = [&](const std::string& id, const engine::Sprite*& out, const char* field) {
        // An empty id or an empty lookup leaves the sprite pointer as it was; a lookup that finds
        // nothing sets it to nullptr.
        if (id.empty() || !lookup) return;
        out = lookup(id);
        if (!out) engine::Log::Warning(std::string("GlobalSettings: ") + field + ": no sprite '" + id + "'");
    };
#define KLONDERS_SETTINGS_ICON_RESOLVE(name) resolve(name##Id, name, #name);
    KLONDERS_GLOBAL_SETTINGS_ICONS(KLONDERS_SETTINGS_ICON_RESOLVE)
#undef KLONDERS_SETTINGS_ICON_RESOLVE
}

// --- Lifecycle ---

void GlobalSettings::Awake() {
    // Keep is false for a later copy, which must stop here before it loads anything.
    if (!instance.Keep(this)) return;
    if (!loadValuesFile) return;
    const auto* record = engine::DataRegistry::Main().Find<GlobalSettingsValues>(kType, kRecordId);
    if (!record) {
        engine::Log::Warning("GlobalSettings: the design data holds no settings; the built-in values stay");
        return;
    }
    // This copies the record, so the sprite pointers resolved next are set in this object and the
    // registry's record keeps only its ids.
    values = *record;
    values.ResolveSprites([](const std::string& id) { return engine::SpriteRegistry::Find(id); });
}

engine::Event<>& GlobalSettings::Started() {
    static engine::Event<> event;
    return event;
}

void GlobalSettings::Start() {
    // A copy that was not kept must not raise Started a second time.
    if (instance.get() != this) return;
    // Listeners run before the width is read, so a width change made by one of them is already in
    // the three values below.
    Started().Invoke();
    SetPressError();
    SetSwipeDistance();
    SetMaxAnchorClamp();
}

// --- Screen-scaled values ---

namespace {

// Holds the replacement width source; empty means the device is asked. As a function-local static
// it exists before its first use, whatever the order of static initialisation.
std::function<float()>& ScreenWidthSource() {
    static std::function<float()> source;
    return source;
}

// A tool's or a test's source: the data wipe keeps it.
const bool kScreenWidthResetRegistered = engine::StaticState::Register(
    "GlobalSettings screen width", [] { ScreenWidthSource() = {}; }, engine::StaticScope::SetUp);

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
    // The three factors are shares of the width: at 1080 pixels pressError is 43.2,
    // minSwipeDistance 129.6 and maxAnchorClamp 270. Whatever settings.json gave for these fields
    // is replaced.
    values.pressError = ScreenWidth() * 0.04f;
}
void GlobalSettings::SetSwipeDistance() {
    values.minSwipeDistance = ScreenWidth() * 0.12f;
}
void GlobalSettings::SetMaxAnchorClamp() {
    values.maxAnchorClamp = ScreenWidth() * 0.25f;
}

// Applies the same three factors to a width the caller passes in, without asking ScreenWidth(); a
// changed factor has to change here and in the setters above.
void GlobalSettings::ApplyScreenWidth(float w) {
    values.pressError = w * 0.04f;
    values.minSwipeDistance = w * 0.12f;
    values.maxAnchorClamp = w * 0.25f;
}

// --- Static properties ---

namespace {

// Tries the kept object, then the table's fallback, then warns and answers a new object's value.
// Without an object minSwipeDistance answers its fallback of 50, not the 0.25 a new object holds,
// while transitionSpeed has no fallback and answers 0.5 with a warning. The result is returned by
// value, so the temporary object may end here.
template <class T>
T Property(T GlobalSettingsValues::*field, const std::optional<T>& fallback, const char* name) {
    if (const GlobalSettingsValues* v = Active()) return v->*field;
    if (fallback) return *fallback;
    WarnMissing(name);
    return GlobalSettingsValues{}.*field;
}

}  // namespace

#define KLONDERS_SETTINGS_PROPERTY(type, name, value, fallback, reading)     \
    type GlobalSettings::name() {                                            \
        return Property<type>(&GlobalSettingsValues::name, fallback, #name); \
    }
KLONDERS_GLOBAL_SETTINGS(KLONDERS_SETTINGS_PROPERTY)
#undef KLONDERS_SETTINGS_PROPERTY

#define KLONDERS_SETTINGS_ICON_PROPERTY(name)                                             \
    const engine::Sprite* GlobalSettings::name() {                                        \
        return Property<const engine::Sprite*>(&GlobalSettingsValues::name, std::nullopt, \
                                               "the status icons");                       \
    }
KLONDERS_GLOBAL_SETTINGS_ICONS(KLONDERS_SETTINGS_ICON_PROPERTY)
#undef KLONDERS_SETTINGS_ICON_PROPERTY

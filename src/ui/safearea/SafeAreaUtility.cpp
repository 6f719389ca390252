/*
 * Computes the unsafe pixels of each screen edge on demand and caches them in one static block. A
 * query calls InitializeSafeArea, which returns at once while the cache is valid; Update drops the
 * cache when the screen size or orientation differs from the values stored with it. The service
 * instance supplies the device overrides, and the chosen one stays in the static block, where the
 * computation picks it up. Queries therefore also work without an instance, using the platform's
 * values when no override is set.
 */
#include "ui/safearea/SafeAreaUtility.h"

#include <cmath>

#include "engine/core/StaticState.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "ui/safearea/SafeAreaDevice.h"

engine::FirstInstance<SafeAreaUtility> SafeAreaUtility::s_Instance;

namespace {

// Everything computed sits in one struct, so that ResetStatics can forget it with a single
// assignment. A new field is reset the same way as long as it has a default here.
struct Statics {
    const SafeAreaDevice* currentDevice = nullptr;
    bool initialized = false;
    bool initializedFirst = false;
    bool deviceOverrideInitialized = false;
    int knownWidth = 0;
    int knownHeight = 0;
    platform::ScreenOrientation knownOrientation = platform::ScreenOrientation::Portrait;
    int top = 0, bottom = 0, left = 0, right = 0;
    int tightTop = 0, tightBottom = 0, tightLeft = 0, tightRight = 0;
};

// A local static is built on first use, so it is ready even for a call made while other statics
// are still being initialised.
Statics& S() {
    static Statics s;
    return s;
}

const bool kResetRegistered =
    engine::StaticState::Register("SafeAreaUtility", [] { SafeAreaUtility::ResetStatics(); });

}  // namespace

// For example 2.5 becomes 2 and 3.5 becomes 4.
int SafeAreaUtility::RoundInset(float value) {
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode: halves to even
}

SafeAreaUtility::SafeAreaChanged& SafeAreaUtility::OnSafeAreaChanged() {
    static SafeAreaChanged e;
    return e;
}

// Clearing initializedFirst as well makes the next computation count as the first again, so it
// raises no event. Handlers are dropped too and must be added anew.
void SafeAreaUtility::ResetStatics() {
    S() = Statics{};
    OnSafeAreaChanged().Clear();
}

const SafeAreaDevice* SafeAreaUtility::CurrentSafeAreaDevice() {
    return S().currentDevice;
}

engine::Rect SafeAreaUtility::GetSafeArea(const SafeAreaDevice* device) {
    if (device) return device->GetSafeArea();
    return platform::Platform::Device().SafeArea();
}

std::vector<engine::Rect> SafeAreaUtility::GetCutouts(const SafeAreaDevice* device) {
    if (device) return device->Cutouts;
    return platform::Platform::Device().Cutouts();
}

void SafeAreaUtility::InitializeSafeArea() {
    Statics& s = S();
    if (s.initialized) return;
    const platform::Device& device = platform::Platform::Device();
    const int w = device.ScreenWidth();
    const int h = device.ScreenHeight();
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);

    const engine::Rect safe = GetSafeArea(s.currentDevice);
    // The origin is bottom-left, so the bottom and left insets are the rect's own minimums, while
    // top and right are measured back from the screen size.
    s.top = RoundInset(H - safe.yMax());
    s.bottom = RoundInset(safe.yMin());
    s.left = RoundInset(safe.xMin());
    s.right = RoundInset(W - safe.xMax());

    // The loop only ever raises these values, so they have to start from zero on each computation.
    s.tightTop = s.tightBottom = s.tightLeft = s.tightRight = 0;
    for (const engine::Rect& c : GetCutouts(s.currentDevice)) {
        // A cut-out counts for an edge only when it lies wholly beyond the safe area on that side,
        // and the deepest one wins. With height 2400, a safe top at 2300 and a cut-out starting at
        // 2310, the tight inset is 90 while the plain one is 100. One starting at 2290 reaches
        // into the safe area and is passed over.
        if (c.yMin() >= safe.yMax() && H - c.yMin() > static_cast<float>(s.tightTop))
            s.tightTop = RoundInset(H - c.yMin());
        if (c.yMax() <= safe.yMin() && c.yMax() > static_cast<float>(s.tightBottom))
            s.tightBottom = RoundInset(c.yMax());
        if (c.xMin() >= safe.xMax() && W - c.xMin() > static_cast<float>(s.tightRight))
            s.tightRight = RoundInset(W - c.xMin());
        if (c.xMax() <= safe.xMin() && c.xMax() > static_cast<float>(s.tightLeft))
            s.tightLeft = RoundInset(c.xMax());
    }

    s.knownWidth = w;
    s.knownHeight = h;
    s.knownOrientation = device.Orientation();
    // Set before the event is raised: a handler that queries an inset comes back into this
    // function and must find the cache valid, or it would compute and raise the event again
    // without end.
    s.initialized = true;
    if (s.initializedFirst) OnSafeAreaChanged().Invoke();
    s.initializedFirst = true;
}

void SafeAreaUtility::ResetSafeArea() {
    S().initialized = false;
    InitializeSafeArea();
}

// The flag is cleared even without a service, so one that awakes later still does its own lookup.
void SafeAreaUtility::ResetDeviceOverride() {
    S().deviceOverrideInitialized = false;
    if (SafeAreaUtility* service = s_Instance.get()) service->InitializeDeviceOverride();
}

void SafeAreaUtility::InitializeDeviceOverride() {
    Statics& s = S();
    if (s.deviceOverrideInitialized) return;
    s.deviceOverrideInitialized = true;
    if (m_DeviceOverrides.empty()) return;
    const platform::Device& device = platform::Platform::Device();
    const std::string& model = device.Model();
    const platform::ScreenOrientation orientation = device.Orientation();
    // The first match in list order wins, so of two entries with the same model and orientation
    // the later one is not reached.
    for (const SafeAreaDevice* d : m_DeviceOverrides) {
        if (!d || d->Orientation != orientation || d->ModelNames.empty()) continue;
        for (const std::string& name : d->ModelNames) {
            if (name.empty() || name != model) continue;
            s.currentDevice = d;
            // Insets already computed came from the earlier source and are redone now. If none
            // were computed yet, the first query will use the new device by itself.
            if (s.initialized) ResetSafeArea();
            return;
        }
    }
}

SafeAreaUtility* SafeAreaUtility::CreateInstance(const engine::DataRegistry& data) {
    if (SafeAreaUtility* live = s_Instance.get()) return live;
    engine::GameObject* go = engine::GameObject::Create("Safe Area");
    go->SetActive(false);
    auto* service = go->AddComponent<SafeAreaUtility>();
    // The list must be filled before the object is activated, because Awake looks up the override.
    // With an empty list that lookup would set its done flag and match nothing.
    service->m_DeviceOverrides = SafeAreaDevice::All(data);
    go->SetActive(true);
    return service;
}

void SafeAreaUtility::Awake() {
    // An instance that is not kept must not touch the shared override state.
    if (!s_Instance.Keep(this)) return;
    InitializeDeviceOverride();
}

void SafeAreaUtility::Update() {
    if (s_Instance.get() != this) return;
    Statics& s = S();
    const platform::Device& device = platform::Platform::Device();
    if (device.ScreenWidth() == s.knownWidth && device.ScreenHeight() == s.knownHeight &&
        device.Orientation() == s.knownOrientation)
        return;
    // Overrides are matched by orientation, so the lookup is repeated before the insets are
    // computed. A change of size alone skips it.
    if (device.Orientation() != s.knownOrientation) {
        s.deviceOverrideInitialized = false;
        InitializeDeviceOverride();
    }
    ResetSafeArea();
}

void SafeAreaUtility::OnDestroy() {
    s_Instance.Release(this);
}

// Each query fills the cache if needed and then reads one field. It does not compare the screen
// with the known size; noticing a change is left to Update.
#define KLONDERS_SAFE_AREA_QUERY(Name, field) \
    int SafeAreaUtility::Name() {             \
        InitializeSafeArea();                 \
        return S().field;                     \
    }
KLONDERS_SAFE_AREA_QUERY(ScreenWidth, knownWidth)
KLONDERS_SAFE_AREA_QUERY(ScreenHeight, knownHeight)
KLONDERS_SAFE_AREA_QUERY(UnsafeSizeTop, top)
KLONDERS_SAFE_AREA_QUERY(UnsafeSizeBottom, bottom)
KLONDERS_SAFE_AREA_QUERY(UnsafeSizeLeft, left)
KLONDERS_SAFE_AREA_QUERY(UnsafeSizeRight, right)
KLONDERS_SAFE_AREA_QUERY(TightUnsafeSizeTop, tightTop)
KLONDERS_SAFE_AREA_QUERY(TightUnsafeSizeBottom, tightBottom)
KLONDERS_SAFE_AREA_QUERY(TightUnsafeSizeLeft, tightLeft)
KLONDERS_SAFE_AREA_QUERY(TightUnsafeSizeRight, tightRight)
#undef KLONDERS_SAFE_AREA_QUERY

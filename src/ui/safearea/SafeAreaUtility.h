#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/util/Math.h"
#include "platform/DeviceProfile.h"

struct SafeAreaDevice;
namespace engine {
class DataRegistry;
}

// How many pixels of each screen edge are unsafe: the plain inset of the safe area, and the tight
// inset that counts only the cut-outs lying wholly outside it. The platform's device reports the
// screen, safe area, cut-outs and model string; a SafeAreaDevice whose model name matches
// overrides the safe area and cut-outs. Insets are computed once per screen size and orientation.
class SafeAreaUtility : public engine::Component {
public:
    using SafeAreaChanged = engine::Event<>;

    // Set in the scene; empty means the platform's values are used.
    std::vector<const SafeAreaDevice*> m_DeviceOverrides;

    static engine::FirstInstance<SafeAreaUtility> s_Instance;

    // The service as a scene makes it: a persistent object "Safe Area" whose overrides are every
    // SafeAreaDevice of the design data. Returns the live service (an earlier one when present).
    static SafeAreaUtility* CreateInstance(const engine::DataRegistry& data);

    static int ScreenWidth();
    static int ScreenHeight();
    static int UnsafeSizeTop();
    static int UnsafeSizeBottom();
    static int UnsafeSizeLeft();
    static int UnsafeSizeRight();
    static int TightUnsafeSizeTop();
    static int TightUnsafeSizeBottom();
    static int TightUnsafeSizeLeft();
    static int TightUnsafeSizeRight();

    // Raised after every recomputation except the first; handlers run in the order added.
    static SafeAreaChanged& OnSafeAreaChanged();

    // The platform's safe area and cut-outs when `device` is null, else the device's.
    static engine::Rect GetSafeArea(const SafeAreaDevice* device);
    static std::vector<engine::Rect> GetCutouts(const SafeAreaDevice* device);
    static const SafeAreaDevice* CurrentSafeAreaDevice();

    static void ResetSafeArea();
    // Picks the override again from the live service's list (nothing without a service).
    static void ResetDeviceOverride();

    // Forgets every computed value and the override (the data wipe and tests).
    static void ResetStatics();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // R(x) of the insets: the nearest integer, halves to the even neighbour.
    static int RoundInset(float value);

private:
    static void InitializeSafeArea();
    void InitializeDeviceOverride();
};

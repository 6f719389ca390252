/*
 * Builds device records from the design data and turns their edge insets into a safe rectangle.
 * Register gives the registry a reader for kType, and All fetches the finished records under the
 * same key. Both GetSafeArea forms share one formula, since the one returning a value calls the
 * one that fills a reference.
 */
#include "ui/safearea/SafeAreaDevice.h"

#include "engine/data/DataRegistry.h"
#include "engine/data/EnumNames.h"

namespace {

inline constexpr auto kOrientationNames = engine::MakeEnumNames<platform::ScreenOrientation>(
    "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight");

}  // namespace

engine::Rect SafeAreaDevice::GetSafeArea() const {
    engine::Rect r;
    return GetSafeArea(r);
}

engine::Rect& SafeAreaDevice::GetSafeArea(engine::Rect& rect) const {
    // Takes the insets off each side: 1080 x 2400 with 100 unsafe at the top and 60 at the bottom
    // gives x 0, y 60, width 1080, height 2240.
    rect = engine::Rect(static_cast<float>(UnsafeAreaLeft), static_cast<float>(UnsafeAreaBottom),
                        static_cast<float>(Width - UnsafeAreaLeft - UnsafeAreaRight),
                        static_cast<float>(Height - UnsafeAreaTop - UnsafeAreaBottom));
    return rect;
}

void SafeAreaDevice::Register(engine::DataRegistry& data) {
    data.RegisterType<SafeAreaDevice>(kType, "safe_area_devices.json", "devices", [](engine::DataReader& r) {
        r.OnlyFields({"id", "displayName", "orientation", "modelNames", "width", "height", "unsafeAreaTop",
                      "unsafeAreaBottom", "unsafeAreaLeft", "unsafeAreaRight", "cutouts"});
        SafeAreaDevice d;
        d.id = r.RecordId();
        // Falls back to the id, so the id has to be read first.
        d.DisplayName = r.OptString("displayName", d.id);
        d.Orientation = r.OptEnum("orientation", kOrientationNames, platform::ScreenOrientation::Portrait);
        d.ModelNames = r.StringList("modelNames");
        d.Width = r.Int("width", 1);
        d.Height = r.Int("height", 1);
        // Width and Height must be read before the insets, because their values are passed to
        // these reads.
        d.UnsafeAreaTop = r.OptInt("unsafeAreaTop", 0, 0, d.Height);
        d.UnsafeAreaBottom = r.OptInt("unsafeAreaBottom", 0, 0, d.Height);
        d.UnsafeAreaLeft = r.OptInt("unsafeAreaLeft", 0, 0, d.Width);
        d.UnsafeAreaRight = r.OptInt("unsafeAreaRight", 0, 0, d.Width);
        for (engine::DataReader& c : r.OptList("cutouts")) {
            const engine::Vector2 at = c.Vector2Field("position");
            const engine::Vector2 size = c.Vector2Field("size");
            d.Cutouts.emplace_back(at.x, at.y, size.x, size.y);
        }
        return d;
    });
}

std::vector<const SafeAreaDevice*> SafeAreaDevice::All(const engine::DataRegistry& data) {
    return data.All<SafeAreaDevice>(kType);
}

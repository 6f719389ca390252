/*
 * Checks how a device's safe rectangle and cut-outs become pixel insets, and how adjusters then
 * shift rectangles by them. The device, the engine's screen size and the measured insets are all
 * static state, so the fixture's helpers install a device, size the screen to match and reset the
 * safe area, in that order, before anything is measured. Override tests put a list of known models
 * on top of what the platform reports. Adjuster tests go one step further and follow the insets,
 * in pixels or in canvas units, to a rectangle's position and size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataRegistry.h"
#include "platform/FakeDevice.h"
#include "platform/Platform.h"
#include "support/engine/UiTestFixture.h"
#include "ui/safearea/SafeAreaAdjuster.h"
#include "ui/safearea/SafeAreaDevice.h"
#include "ui/safearea/SafeAreaUtility.h"

namespace {

using engine::Vector2;
using A = SafeAreaAdjustment;

// Pixel insets in a fixed order: the four plain sides, then the four tight ones. Expected values
// are written as positional lists, so {90, 48, 0, 0, 70, 0, 0, 0} means top 90, bottom 48 and
// tight top 70. Reordering the fields would silently change what each such list says.
struct Insets {
    int top, bottom, left, right, tightTop, tightBottom, tightLeft, tightRight;
    bool operator==(const Insets&) const = default;
};

// Takes all eight static queries at one moment so that a test can compare them in one expectation.
// The calls must stay in the field order of Insets: all are plain ints, so two swapped calls would
// still compile.
Insets Measured() {
    return {SafeAreaUtility::UnsafeSizeTop(),       SafeAreaUtility::UnsafeSizeBottom(),
            SafeAreaUtility::UnsafeSizeLeft(),      SafeAreaUtility::UnsafeSizeRight(),
            SafeAreaUtility::TightUnsafeSizeTop(),  SafeAreaUtility::TightUnsafeSizeBottom(),
            SafeAreaUtility::TightUnsafeSizeLeft(), SafeAreaUtility::TightUnsafeSizeRight()};
}

// GoogleTest prints a failed comparison through this operator. It has to sit in the same namespace
// as Insets to be found.
std::ostream& operator<<(std::ostream& os, const Insets& i) {
    return os << "top " << i.top << " bottom " << i.bottom << " left " << i.left << " right " << i.right
              << " tight " << i.tightTop << "/" << i.tightBottom << "/" << i.tightLeft << "/" << i.tightRight;
}

class SafeAreaTest : public UiFixture {
protected:
    void SetUp() override {
        // Every test begins on the "phone" profile, whose insets are all zero; the model override
        // test relies on that and installs no device of its own.
        UiFixture::SetUp();
        platform::Platform::Reset();
        UseProfile("phone");
    }
    void TearDown() override {
        // The fixture is torn down while the test's device is still installed; only then does the
        // platform go back to its defaults.
        UiFixture::TearDown();
        platform::Platform::Reset();
    }

    // The device as the app's --device option picks it, and the engine's screen to match.
    platform::Device& UseProfile(const std::string& name) {
        // The name must be one that Find knows, since its result is dereferenced on the spot.
        auto device = std::make_unique<platform::FakeDevice>("", *platform::DeviceProfile::Find(name));
        // The reference is taken before ownership moves to the platform. The device itself stays
        // where it is, so the reference holds until another device is installed.
        platform::Device& d = *device;
        platform::Platform::SetDevice(std::move(device));
        // Screen and device agree before the reset, so nothing is worked out from a new device and
        // an old screen size.
        engine::Screen::SetSize(d.ScreenWidth(), d.ScreenHeight());
        SafeAreaUtility::ResetSafeArea();
        return d;
    }
    // A fake profile: screen, safe area and cut-outs as a platform might report them.
    platform::Device& UseScreen(int w, int h, engine::Rect safe, std::vector<engine::Rect> cutouts) {
        platform::DeviceProfile p{"test", "Test Model", w, h, safe, std::move(cutouts)};
        auto device = std::make_unique<platform::FakeDevice>("", p);
        platform::Device& d = *device;
        platform::Platform::SetDevice(std::move(device));
        engine::Screen::SetSize(w, h);
        SafeAreaUtility::ResetSafeArea();
        return d;
    }

    // The service as a scene makes it: the override list is set before it wakes.
    static SafeAreaUtility* MakeService(std::vector<const SafeAreaDevice*> overrides) {
        auto* go = engine::GameObject::Create("Safe Area");
        // While the object is inactive the added component does not wake; the SetActive(true)
        // below wakes it with the list already in place.
        go->SetActive(false);
        auto* service = go->AddComponent<SafeAreaUtility>();
        service->m_DeviceOverrides = std::move(overrides);
        go->SetActive(true);
        // The service may already have been destroyed during that activation, as happens to a
        // second one. A caller that expects this should ask only alive().
        return service;
    }

    // Makes a 300 by 400 rectangle at (100, 200) whose rules are in place before the adjuster
    // wakes. Every expected position and size in the adjuster tests starts from these four
    // numbers: a top inset of 90 taken off y gives 110. With exact set to false, insets are
    // applied as raw pixels.
    static SafeAreaAdjuster* MakeAdjuster(engine::Transform* parent, std::vector<SafeAreaAdjustment> rules,
                                          bool exact = true) {
        auto* rt = MakeRect("Adjusted", parent, {100, 200}, {300, 400});
        rt->gameObject()->SetActive(false);
        auto* adjuster = rt->gameObject()->AddComponent<SafeAreaAdjuster>();
        adjuster->m_Adjustments = std::move(rules);
        adjuster->m_ExactMode = exact;
        rt->gameObject()->SetActive(true);
        return adjuster;
    }
};

TEST_F(SafeAreaTest, PlainAndTightInsetsOfEachDeviceProfile) {
    struct Case {
        const char* profile;
        Insets expected;
    } cases[] = {
        {"phone", {0, 0, 0, 0, 0, 0, 0, 0}},
        // Notch 300 wide over the top 90 px, the safe area stopping below it.
        {"notched", {90, 0, 0, 0, 90, 0, 0, 0}},
        // Status bar to 2310 with a 70 px camera hole in it, gesture bar of 48 (not a cut-out).
        {"punchhole", {90, 48, 0, 0, 70, 0, 0, 0}},
        {"tablet", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The profiles run one after another in the same test, so a stale inset from the previous row
    // would show up here, for instance 90 from "notched" in the tablet row.
    for (const Case& c : cases) {
        UseProfile(c.profile);
        EXPECT_EQ(Measured(), c.expected) << c.profile;
        EXPECT_EQ(SafeAreaUtility::ScreenHeight(), engine::Screen::height()) << c.profile;
    }
}

TEST_F(SafeAreaTest, TightInsetsCountOnlyCutoutsWhollyOutsideAndRoundHalvesToEven) {
    // Rectangles start at the bottom left, so this one leaves 2340 - 2250 = 90 px at the top. The
    // cut-out below begins at 2200, inside the safe area, and so gives no tight inset although it
    // reaches the screen's edge.
    const engine::Rect safe{0, 0, 1080, 2250};
    // Straddling the safe area's top edge: no tight top.
    UseScreen(1080, 2340, safe, {{390, 2200, 300, 140}});
    EXPECT_EQ(SafeAreaUtility::TightUnsafeSizeTop(), 0);
    EXPECT_EQ(SafeAreaUtility::UnsafeSizeTop(), 90);

    // Left of a safe area starting at 100: right edge 80.4 gives 80; right of one ending at 980:
    // left edge 1000 gives 80. The deepest of two cut-outs at one edge counts.
    UseScreen(1080, 2340, {100, 0, 880, 2250},
              {{0, 500, 80.4f, 200}, {1000, 500, 80, 200}, {390, 2300, 300, 40}, {390, 2250, 300, 90}});
    // The two top cut-outs are 2340 - 2300 = 40 and 2340 - 2250 = 90 deep, so 90 wins. The deeper
    // one starts exactly on the safe area's edge, which still counts as outside.
    EXPECT_EQ(Measured(), (Insets{90, 0, 100, 100, 90, 0, 80, 80}));

    // Insets of 2.5 and 3.5 pixels.
    UseScreen(1080, 2340, {2.5f, 3.5f, 1080 - 2.5f - 3.5f, 2340 - 3.5f - 2.5f}, {});
    // Left and top are 2.5 and become 2; right and bottom are 3.5 and become 4. Rounding halves
    // upwards would give 3 for the first pair.
    EXPECT_EQ(Measured(), (Insets{2, 4, 2, 4, 0, 0, 0, 0}));
}

TEST_F(SafeAreaTest, AModelOverrideReplacesWhatThePlatformReportsOnlyOnAnExactMatch) {
    // Differs from the device's model name only in letter case. Its top of 300, which the
    // landscape entry copies, makes a wrong pick visible in the measured insets.
    SafeAreaDevice wrongCase;
    wrongCase.ModelNames = {"desktop phone 1080x1920"};
    wrongCase.Width = 1080;
    wrongCase.Height = 1920;
    wrongCase.UnsafeAreaTop = 300;
    SafeAreaDevice landscape = wrongCase;
    landscape.ModelNames = {"Desktop Phone 1080x1920"};
    landscape.Orientation = platform::ScreenOrientation::LandscapeLeft;
    SafeAreaDevice phone;
    phone.ModelNames = {"", "Other", "Desktop Phone 1080x1920"};
    phone.Width = 1080;
    phone.Height = 1920;
    phone.UnsafeAreaTop = 80;
    phone.UnsafeAreaBottom = 30;
    phone.Cutouts = {{440, 1840, 200, 80}};

    // The platform reports nothing for this phone; the override knows its notch.
    EXPECT_EQ(Measured(), (Insets{0, 0, 0, 0, 0, 0, 0, 0}));
    // The usable entry comes last, so the search has to pass over a null, a name that differs in
    // case and an entry for another orientation before it gets there.
    MakeService({nullptr, &wrongCase, &landscape, &phone});
    EXPECT_EQ(SafeAreaUtility::CurrentSafeAreaDevice(), &phone);
    EXPECT_EQ(Measured(), (Insets{80, 30, 0, 0, 80, 0, 0, 0}));
    // The bottom inset lifts the rectangle to y 30, and 1920 - 80 - 30 leaves a height of 1810.
    EXPECT_EQ(phone.GetSafeArea(), engine::Rect(0, 30, 1080, 1810));

    // A second service goes at once and changes nothing.
    auto* second = MakeService({&wrongCase});
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(SafeAreaUtility::CurrentSafeAreaDevice(), &phone);
}

TEST_F(SafeAreaTest, DesignDataOverridesLoadAndReportBadFields) {
    engine::DataRegistry data;
    SafeAreaDevice::Register(data);
    EXPECT_TRUE(data.Load(engine::DataRegistry::DesignDataDir()).Empty());
    const auto all = SafeAreaDevice::All(data);
    ASSERT_FALSE(all.empty());
    for (const SafeAreaDevice* d : all) {
        EXPECT_FALSE(d->ModelNames.empty()) << d->id;
        const engine::Rect safe = d->GetSafeArea();
        // Insets that together use up the whole screen would leave a width or height of zero or
        // less.
        EXPECT_GT(safe.width, 0) << d->id;
        EXPECT_GT(safe.height, 0) << d->id;
    }
    // A phone the data knows, reporting no safe area of its own.
    UseScreen(1080, 2340, {0, 0, 1080, 2340}, {});
    // A copy is edited and handed back with only the model changed; size and safe area stay those
    // of UseScreen above, so any inset measured later comes from the override data.
    platform::DeviceProfile known = platform::Platform::Device().Profile();
    known.model = "KL Notch X1";
    platform::Platform::Device().SetProfile(known);
    SafeAreaUtility* service = SafeAreaUtility::CreateInstance(data);
    EXPECT_EQ(SafeAreaUtility::CreateInstance(data), service);
    EXPECT_EQ(Measured(), (Insets{96, 24, 0, 0, 96, 0, 0, 0}));

    engine::DataRegistry broken;
    SafeAreaDevice::Register(broken);
    // One entry carries four different mistakes: a missing height, an unknown orientation, a
    // negative inset and a field that does not exist. Each must be reported under its own name, so
    // loading may not stop at the first.
    const engine::DataErrors errors = broken.LoadFromTexts(
        {{"safe_area_devices.json",
          R"({"devices": [{"id": "x", "modelNames": ["X"], "width": 1080, "orientation": "Sideways",
                            "unsafeAreaTop": -4, "notchHeight": 3}]})"}});
    for (const char* field : {"height", "orientation", "unsafeAreaTop", "notchHeight"})
        EXPECT_TRUE(errors.Has("safe_area_devices.json", "x", field)) << field << "\n" << errors.Message();
}

TEST_F(SafeAreaTest, RotationRecomputesOnceAndEveryAdjusterReappliesFromItsBackup) {
    platform::Device& device = UseProfile("notched");
    MakeService({});
    engine::Canvas* canvas = MakeCanvas();
    SafeAreaAdjuster* left = MakeAdjuster(
        canvas->transform(), {{true, A::Target::PositionX, A::Action::Plus, A::Area::LeftArea}}, false);
    SafeAreaAdjuster* top = MakeAdjuster(
        canvas->transform(), {{true, A::Target::PositionY, A::Action::Minus, A::Area::TopArea}}, false);
    Step();
    EXPECT_EQ(left->m_RectTransform->anchoredPosition(), (Vector2{100, 200}));
    EXPECT_EQ(top->m_RectTransform->anchoredPosition(), (Vector2{100, 110}));

    int changes = 0;
    SafeAreaUtility::OnSafeAreaChanged().Add([&] { ++changes; });
    device.SetOrientation(platform::ScreenOrientation::LandscapeLeft);  // the notch goes to the left
    // Three frames, not one, so that a change raised again on later frames would push the count
    // past 1.
    Step(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SafeAreaUtility::ScreenWidth(), 2340);
    EXPECT_EQ(Measured(), (Insets{0, 0, 90, 0, 0, 0, 90, 0}));
    // The left rule adds the new 90 to the backed-up 100. The top rule now subtracts 0 from its
    // backup of 200; working from the adjusted 110 would have left it there.
    EXPECT_EQ(left->m_RectTransform->anchoredPosition(), (Vector2{190, 200}));
    EXPECT_EQ(top->m_RectTransform->anchoredPosition(), (Vector2{100, 200}));

    // Off restores; on again applies once, not on top of the first adjustment.
    left->SetEnabled(false);
    EXPECT_EQ(left->m_RectTransform->anchoredPosition(), (Vector2{100, 200}));
    left->SetEnabled(true);
    EXPECT_EQ(left->m_RectTransform->anchoredPosition(), (Vector2{190, 200}));
    // With the device unchanged, the reset still raises the event, and does so before returning,
    // as no frame is stepped. The position stays at 190 because the rule starts from the backup;
    // stacking would give 280.
    SafeAreaUtility::ResetSafeArea();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(left->m_RectTransform->anchoredPosition(), (Vector2{190, 200}));
}

TEST_F(SafeAreaTest, ExactModeConvertsPixelsToCanvasUnitsAndRulesAddUp) {
    UseProfile("notched");  // 1080 x 2340, top inset 90
    engine::Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {500, 1080};
    scaler->matchWidthOrHeight = 1;  // the canvas is 1080 units high
    // The scaler needs a frame to size the canvas before an adjuster converts by it.
    Step();
    ASSERT_NEAR(engine::RectTransform::From(canvas->transform())->rect().height, 1080, 0.01f);

    SafeAreaAdjuster* a = MakeAdjuster(canvas->transform(),
                                       {{true, A::Target::PositionY, A::Action::Minus, A::Area::TopArea},
                                        {true, A::Target::Height, A::Action::Minus, A::Area::TightTopArea},
                                        {false, A::Target::Width, A::Action::Plus, A::Area::TopArea},
                                        {true, A::Target::TopAnchor, A::Action::Plus, A::Area::BottomArea}});
    engine::RectTransform* rt = a->m_RectTransform.get();
    // The canvas shows 2340 pixels as 1080 units, so 90 px come to about 41.54 units: y goes from
    // 200 to 158.46 and the height from 400 to 358.46. The height rule uses the tight top, which
    // is also 90 on this profile.
    const float units = 90.0f * 1080.0f / 2340.0f;  // 41.54
    EXPECT_NEAR(rt->anchoredPosition().y, 200 - units, 0.01f);
    EXPECT_NEAR(rt->sizeDelta().y, 400 - units, 0.01f);
    // The width rule is switched off, so the 300 stays exact.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 300);

    // Without a canvas scaler above, pixels are applied as they are.
    auto* loose = engine::GameObject::CreateWith<engine::RectTransform>("Loose");
    SafeAreaAdjuster* b =
        MakeAdjuster(loose->transform(), {{true, A::Target::PositionY, A::Action::Minus, A::Area::TopArea}});
    EXPECT_FLOAT_EQ(b->m_RectTransform->anchoredPosition().y, 110);
}

}  // namespace

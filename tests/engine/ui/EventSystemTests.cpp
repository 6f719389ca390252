/*
 * Drives touches through the event system and checks which objects receive enter, exit, down, up,
 * click and drag calls, and in what order. The fixture's Down, Move, Up and Tap feed the pointer
 * at screen points made by At, and the small components here count or log what arrives. A test
 * builds its objects and then calls Step before the first touch, so the raycasts have a current
 * draw list to search. Other tests ask Canvas::RaycastTop directly or run click lists from code,
 * with no pointer involved.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectMask2D.h"
#include "support/engine/UiTestFixture.h"

using namespace engine;

namespace {

// Screen point of a rect placed at `p` on a centred 1080 x 1920 canvas at scale 1.
Vector2 At(Vector2 p) {
    // The canvas centre is the screen point (540, 960), half of each side, so a rect at (-200, 0)
    // is touched at (340, 960).
    return {540 + p.x, 960 + p.y};
}

// Lives in the test body and is reached by pointer from the listener, so it has to outlive the
// last click on its button.
struct Clicks {
    int count = 0;
};

// The Image gives the object an area to hit and the Button on the same object reacts. The listener
// keeps the raw clicks pointer, which must not be null once the button is clicked.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Clicks* clicks) {
    Image* img = UiFixture::MakeImage(name, parent, pos, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++clicks->count; });
    return b;
}

// Records the pointer events its object receives.
struct PointerLog : Component,
                    IPointerEnterHandler,
                    IPointerExitHandler,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler {
    // Has to be set before the first event reaches the object, as Add uses it unchecked.
    CallLog* log = nullptr;
    // Entries read as object.event, for example "outer.enter", so one log shared by several
    // objects still shows who was called and in what order.
    void Add(const char* what) { log->Add(gameObject()->name() + "." + what); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
};

// Logs the drag phases without an object name. It has no pointer handlers, so presses and clicks
// pass it by. The log must be set before the first drag.
struct DragLog : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    CallLog* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->Add("begin"); }
    void OnDrag(PointerEventData&) override { log->Add("drag"); }
    void OnEndDrag(PointerEventData&) override { log->Add("end"); }
};

// Receiver for calls by name: Hit counts its calls, and HitWith keeps the last number passed, so a
// test can see that the argument arrived.
struct Target : Component {
    int hits = 0;
    int last = 0;
    void Hit() { ++hits; }
    void HitWith(int v) { last = v; }
    // Ties the strings to the methods. A persistent call holds just the name, so a method left out
    // here could not be found by it.
    KLONDERS_METHODS(Target, Component, {"Hit", &Target::Hit}, {"HitWith", &Target::HitWith})
};

}  // namespace

class EventSystemTest : public UiFixture {};

// Plays each path as a press, moves and a release, and counts clicks on both buttons. Only the
// button that took the press may click, and only if the release is over it.
TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverTheButtonPressed) {
    Canvas* canvas = MakeCanvas();
    Clicks a, b;
    MakeButton("A", canvas->transform(), {-200, 0}, {300, 200}, &a);
    MakeButton("B", canvas->transform(), {200, 0}, {300, 200}, &b);
    Step();

    struct Case {
        const char* name;
        // Needs at least two points, since the first is the press and the last the release.
        std::vector<Vector2> path;  // down, moves..., up
        int clicksA, clicksB;
    };
    // A covers x from -350 to -50 and B from 50 to 350, so overA moved by 20 is still on A. The
    // empty point is 500 up, well above both.
    const Vector2 overA = At({-200, 0}), overB = At({200, 0}), empty = At({0, 500});
    const Case cases[] = {
        {"tap on A", {overA, overA}, 1, 0},
        {"down on A, up on B", {overA, overB}, 0, 0},
        {"down on A, out to B and back, up on A", {overA, overB, overA + Vector2(20, 0)}, 1, 0},
        {"down on empty, up on A", {empty, overA}, 0, 0},
        {"down on A, up on empty", {overA, empty}, 0, 0},
    };
    for (const auto& c : cases) {
        // Both counters are shared by the cases, so they start again from zero.
        a.count = b.count = 0;
        Down(c.path.front());
        // Only the points between first and last are moves. A path of two points skips the loop;
        // the path of three moves once, to B.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) Move(c.path[i]);
        Up(c.path.back());
        EXPECT_EQ(a.count, c.clicksA) << c.name;
        EXPECT_EQ(b.count, c.clicksB) << c.name;
    }
    // A cancelled touch never clicks.
    a.count = 0;
    Down(overA);
    // The id must be that of the finger Down pressed with, or the cancel would not concern this
    // press.
    InputSource::PushTouch(1, overA, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(a.count, 0);
}

// Changes one group step by step over the same buttons. Blocking raycasts decides what the pointer
// hits, while interactable decides whether the hit button reacts.
TEST_F(EventSystemTest, CanvasGroupsDecideWhatTheClickReaches) {
    Canvas* canvas = MakeCanvas();
    Clicks under, inside;
    MakeButton("under", canvas->transform(), {0, 0}, {400, 400}, &under);
    Image* cover = MakeImage("cover", canvas->transform(), {0, 0}, {600, 600});
    auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
    // Spans y from 200 to 300, above the 400 tall button underneath, so a tap at 250 can reach
    // inner or the cover but not under.
    Button* inner = MakeButton("inner", cover->transform(), {0, 250}, {100, 100}, &inside);
    Step();

    Tap(At({0, 0}));  // the cover catches the pointer, nothing under it is clicked
    EXPECT_EQ(under.count, 0);

    group->SetBlocksRaycasts(false);  // the click passes through the cover and its children
    Tap(At({0, 0}));
    // With the cover let through there is nothing else at this point, so just the tap at the
    // centre adds to under.
    Tap(At({0, 250}));
    EXPECT_EQ(under.count, 1);
    EXPECT_EQ(inside.count, 0);

    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);  // still catches the pointer, but the button inside stops reacting
    Tap(At({0, 250}));
    // The cover still blocks, so under stays at 1 although nothing inside the cover reacts.
    Tap(At({0, 0}));
    EXPECT_EQ(inside.count, 0);
    EXPECT_EQ(under.count, 1);
    EXPECT_FALSE(inner->IsInteractable());

    // A nested group that ignores its parents is interactable again.
    inner->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    Tap(At({0, 250}));
    EXPECT_EQ(inside.count, 1);

    // Alpha multiplies down the tree.
    group->SetAlpha(0.5f);
    // The parent's alpha counts again only once the nested group stops ignoring it: 0.5 times 0.5
    // gives 0.25.
    inner->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(false);
    inner->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->transform()), 0.25f);
    // EffectiveAlpha was read from the groups without a frame in between. The draw list gets the
    // new alpha with this Step.
    Step();
    const Graphic* innerImage = inner->GetComponent<Image>();
    for (const auto& e : Canvas::elements()) {
        if (e.graphic == innerImage) {
            EXPECT_FLOAT_EQ(e.groupAlpha, 0.25f);
        }
    }
}

// Covers a system that is off before the touch starts and one switched off during a press. Neither
// may click, not even when it is back on at the release.
TEST_F(EventSystemTest, SwitchedOffEventSystemStopsClicksWhileTouchesStillArrive) {
    Canvas* canvas = MakeCanvas();
    Clicks clicks;
    Button* button = MakeButton("button", canvas->transform(), {0, 0}, {300, 300}, &clicks);
    Step();
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);

    es->SetEnabled(false);
    InputSource::PushTouch(1, At({0, 0}), TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);  // game code still sees the finger
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(es->IsPointerOverGameObject(1));
    // Lifts the finger while the system is still off, so the press below begins as a new touch.
    Up(At({0, 0}));
    EXPECT_EQ(clicks.count, 0);

    // Switched off during a press: the press ends there, with no click on release.
    es->SetEnabled(true);
    Down(At({0, 0}));
    EXPECT_TRUE(button->isPointerDown());
    es->SetEnabled(false);
    EXPECT_FALSE(button->isPointerDown());
    // On again before the release, so the system does see the finger lift. The missing click then
    // shows that the press was dropped, not merely that nobody listened.
    es->SetEnabled(true);
    Up(At({0, 0}));
    EXPECT_EQ(clicks.count, 0);

    Tap(At({0, 0}));
    EXPECT_EQ(clicks.count, 1);
}

// The UI input lock switches the event system off from inside a handler: the pointer being
// processed is finished once, on data that outlives the switch-off.
TEST_F(EventSystemTest, AHandlerSwitchingTheSystemOffEndsItsOwnPointerOnce) {
    Canvas* canvas = MakeCanvas();
    CallLog log;
    Image* img = UiFixture::MakeImage("button", canvas->transform(), {0, 0}, {300, 300});
    // Added before the Button and before OffOnDown, so the log has its entry for an event by the
    // time one of them switches the system off.
    auto* events = img->gameObject()->AddComponent<PointerLog>();
    events->log = &log;
    auto* button = img->gameObject()->AddComponent<Button>();
    Step();
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);

    // Off in the click.
    button->onClick.AddListener([es] { es->SetEnabled(false); });
    Tap(At({0, 0}));
    // The exit appears once: switching off inside the click finishes the pointer, and the rest of
    // the release must not finish it again.
    EXPECT_EQ(log.Joined(), "button.enter button.down button.up button.click button.exit");
    es->SetEnabled(true);
    // The listener would switch the system off again on the next click.
    button->onClick.RemoveAllListeners();

    // Off in the press: released there, without a click.
    struct OffOnDown : Component, IPointerDownHandler {
        EventSystem* es = nullptr;
        void OnPointerDown(PointerEventData&) override { es->SetEnabled(false); }
    };
    log.Clear();
    auto* off = img->gameObject()->AddComponent<OffOnDown>();
    // Must be set before the press, since the handler uses it unchecked.
    off->es = es;
    Down(At({0, 0}));
    // The press already ended inside OnPointerDown, so this release adds nothing: up and exit
    // stand once each in the log.
    Up(At({0, 0}));
    EXPECT_EQ(log.Joined(), "button.enter button.down button.up button.exit");
    // Disabled so that it no longer gets the press, which lets the last tap run through to a
    // click.
    off->SetEnabled(false);
    es->SetEnabled(true);

    Clicks clicks;
    button->onClick.AddListener([&clicks] { ++clicks.count; });
    Tap(At({0, 0}));
    EXPECT_EQ(clicks.count, 1);
}

// An event goes to the closest object at or above the hit one that handles it, while enter and
// exit go to each handler on the way up.
TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterExitEveryLevel) {
    CallLog log;
    Canvas* canvas = MakeCanvas();
    Image* outer = MakeImage("outer", canvas->transform(), {0, 0}, {400, 400});
    // Only outer handles events at first, so its name is on every entry although the icon is what
    // the pointer hits.
    outer->gameObject()->AddComponent<PointerLog>()->log = &log;
    Image* middle = MakeImage("middle", outer->transform(), {0, 0}, {200, 200});
    Image* icon = MakeImage("icon", middle->transform(), {0, 0}, {50, 50});  // no handlers of its own
    (void)icon;
    Step();

    Tap(At({0, 0}));  // the icon is hit; down, up and click bubble to outer
    EXPECT_EQ(log.Joined(), "outer.enter outer.down outer.up outer.click outer.exit");

    log.Clear();
    middle->gameObject()->AddComponent<PointerLog>()->log = &log;
    Down(At({0, 0}));
    // (150, 150) is outside middle, which reaches to 100, but inside outer, which reaches to 200.
    Move(At({150, 150}));  // from middle's icon to outer only: middle exits, outer stays entered
    Up(At({150, 150}));
    // The up goes to middle, which took the press, although the pointer has left it. No click
    // follows, as the release is over outer.
    EXPECT_EQ(log.Joined(), "middle.enter outer.enter middle.down middle.exit middle.up outer.exit");
}

// The row takes presses and the list behind it takes drags. Once the pointer has moved past the
// threshold, the press on the row is given up for the drag.
TEST_F(EventSystemTest, DragPastTheThresholdTakesThePressAway) {
    CallLog log;
    Canvas* canvas = MakeCanvas();
    Image* list = MakeImage("list", canvas->transform(), {0, 0}, {600, 600});
    list->gameObject()->AddComponent<DragLog>()->log = &log;
    Clicks clicks;
    Button* button = MakeButton("row", list->transform(), {0, 0}, {500, 100}, &clicks);
    // Set here so that the moves of 6 and 30 pixels fall on either side of a known limit.
    EventSystem::current()->SetPixelDragThreshold(10);
    Step();

    Down(At({0, 0}));
    Move(At({0, 6}));  // under the threshold
    Up(At({0, 6}));
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(log.Joined(), "");

    Down(At({0, 0}));
    Move(At({0, 30}));
    EXPECT_FALSE(button->isPointerDown());  // the drag took the press away
    Move(At({0, 60}));
    Up(At({0, 60}));
    EXPECT_EQ(clicks.count, 1);
    // The move to 30 gives both begin and the first drag, the move to 60 the second drag, and the
    // release the end.
    EXPECT_EQ(log.Joined(), "begin drag drag end");
}

// Puts overlapping images at one point and changes one sorting rule at a time. A Step follows each
// change, so the raycast sees the new order.
TEST_F(EventSystemTest, DrawOrderPicksTheTopmostTarget) {
    Canvas* back = MakeCanvas("back");
    Canvas* front = MakeCanvas("front");
    Image* b = MakeImage("b", back->transform(), {0, 0}, {200, 200});
    Image* f = MakeImage("f", front->transform(), {0, 0}, {200, 200});
    Step();
    EXPECT_EQ(Canvas::RaycastTop(At({0, 0})).graphic, f);  // same order: the later enabled canvas
    back->SetSortingOrder(5);
    Step();
    EXPECT_EQ(Canvas::RaycastTop(At({0, 0})).graphic, b);
    // The order of 5 no longer helps: the render mode is compared before the sorting order.
    back->SetRenderMode(RenderMode::ScreenSpaceCamera);  // camera canvases lie under overlays
    Step();
    EXPECT_EQ(Canvas::RaycastTop(At({0, 0})).graphic, f);

    // Inside a canvas the later sibling is on top, and a nested canvas may sort itself.
    Image* first = MakeImage("first", front->transform(), {0, 0}, {100, 100});
    Image* second = MakeImage("second", front->transform(), {0, 0}, {100, 100});
    Step();
    EXPECT_EQ(Canvas::RaycastTop(At({0, 0})).graphic, second);
    // Puts second beneath both f and first, so the nested canvas below has something to overrule.
    second->transform()->SetAsFirstSibling();
    Step();
    EXPECT_EQ(Canvas::RaycastTop(At({0, 0})).graphic, first);
    auto* nested = second->gameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    // Order 1 lifts second above the rest of front, which was left at its default order, in spite
    // of its place as first sibling.
    nested->SetSortingOrder(1);
    Step();
    EXPECT_EQ(Canvas::RaycastTop(At({0, 0})).graphic, second);
    EXPECT_GT(second->depth(), first->depth());
    EXPECT_EQ(Canvas::RaycastTop(At({0, 0})).canvas, nested);

    std::vector<RaycastResult> all;
    Canvas::RaycastAll(At({0, 0}), all);
    ASSERT_EQ(all.size(), 4u);
    // Results run from top to bottom: second, first and f, then b on the camera canvas.
    EXPECT_EQ(all.back().graphic, b);
    // The images reach at most 100 from the centre, so 150 up hits nothing and the result has a
    // null object.
    EXPECT_EQ(Canvas::RaycastTop(At({0, 150})).gameObject, nullptr);
}

// A graphic catches the pointer only inside its mask and only while it is a raycast target;
// otherwise the pointer reaches what lies beneath.
TEST_F(EventSystemTest, MasksClipPointersAndRaycastTargetOffLetsThemThrough) {
    Canvas* canvas = MakeCanvas();
    Image* under = MakeImage("under", canvas->transform(), {0, 0}, {1000, 1000});
    RectTransform* view = MakeRect("view", canvas->transform(), {0, 0}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    Image* wide = MakeImage("wide", view, {0, 0}, {800, 100});
    Step();
    EXPECT_EQ(Canvas::RaycastTop(At({50, 0})).graphic, wide);
    // The wide image reaches x 400, but the mask cuts it at 100, so the point at 300 falls
    // through.
    EXPECT_EQ(Canvas::RaycastTop(At({300, 0})).graphic, under);  // outside the mask
    wide->SetRaycastTarget(false);
    // No Step in between: switching the raycast target off must count for the very next raycast.
    EXPECT_EQ(Canvas::RaycastTop(At({50, 0})).graphic, under);
}

// Finger 1 is on the panel, finger 2 beside it, and finger 3 never touches the screen, so it must
// read as not over anything.
TEST_F(EventSystemTest, PointerOverUiIsKnownPerFinger) {
    Canvas* canvas = MakeCanvas();
    MakeImage("panel", canvas->transform(), {0, 0}, {300, 300});
    Step();
    EventSystem* es = EventSystem::current();
    // Both touches are pushed before one Step, so they begin in the same frame and are told apart
    // by id alone.
    InputSource::PushTouch(1, At({0, 0}), TouchPhase::Began);
    InputSource::PushTouch(2, At({0, 600}), TouchPhase::Began);
    Step();
    EXPECT_TRUE(es->IsPointerOverGameObject(1));
    EXPECT_FALSE(es->IsPointerOverGameObject(2));
    EXPECT_FALSE(es->IsPointerOverGameObject(3));
    Up(At({0, 0}), 1);  // still known in the frame the finger lifts
    EXPECT_TRUE(es->IsPointerOverGameObject(1));
    Step();
    EXPECT_FALSE(es->IsPointerOverGameObject(1));
}

// Persistent calls are held by target and method name and go along with a copy; listeners added at
// run time stay with the original.
TEST_F(EventSystemTest, ClickListsCallNamedMethodsAndListenersAndCopiesKeepOnlyTheBound) {
    Canvas* canvas = MakeCanvas();
    auto* target = GameObject::Create("target")->AddComponent<Target>();
    Clicks runtime;
    Button* button = MakeButton("button", canvas->transform(), {0, 0}, {300, 300}, &runtime);
    button->onClick.AddPersistentCall(Ref<Object>(target), "Hit");
    button->onClick.AddPersistentCall(Ref<Object>(target), "HitWith", MethodArg{7});
    button->onClick.AddPersistentCall(Ref<Object>(target->gameObject()), "Hit");  // by message to the object
    Step();
    Tap(At({0, 0}));
    // Hit runs twice per click, once on the component and once by message to its object. Each
    // later run of the list therefore adds 2.
    EXPECT_EQ(target->hits, 2);
    EXPECT_EQ(target->last, 7);
    EXPECT_EQ(runtime.count, 1);

    // Pressed from code, and not while not interactable.
    button->Press();
    // Press runs the whole click list without a pointer, so the run-time listener also reaches 2
    // here.
    EXPECT_EQ(target->hits, 4);
    button->SetInteractable(false);
    button->Press();
    EXPECT_EQ(target->hits, 4);
    button->SetInteractable(true);

    Button* copy = Object::Instantiate(button, canvas->transform());
    EXPECT_EQ(copy->onClick.GetPersistentEventCount(), 3);
    EXPECT_EQ(copy->onClick.listenerCount(), 0);
    copy->Press();
    // The target stands outside the copied button, so the copy's calls arrive at the same Target.
    EXPECT_EQ(target->hits, 6);
    EXPECT_EQ(runtime.count, 2);  // the copy has no runtime listener
    // Clear drops the persistent calls too, which leaves Press with nothing to run.
    copy->onClick.Clear();
    copy->Press();
    EXPECT_EQ(target->hits, 6);
}

// An EventTrigger sits over a list that handles drags. It claims the drag before the list does,
// and its press lives on through it.
TEST_F(EventSystemTest, EventTriggerRunsItsEntriesAndTakesDrags) {
    CallLog log;
    Canvas* canvas = MakeCanvas();
    Image* list = MakeImage("list", canvas->transform(), {0, 0}, {600, 600});
    list->gameObject()->AddComponent<DragLog>()->log = &log;
    Image* item = MakeImage("item", list->transform(), {0, 0}, {200, 200});
    auto* trigger = item->gameObject()->AddComponent<EventTrigger>();
    // The pair spelled out first sets the element type of the list, and the bare braces after it
    // convert to that type.
    for (auto [type, name] : {std::pair{EventTriggerType::PointerDown, "down"},
                              {EventTriggerType::PointerUp, "up"},
                              {EventTriggerType::PointerClick, "click"},
                              {EventTriggerType::BeginDrag, "item-begin"}}) {
        // The listener runs after this loop pass has ended, so it keeps its own string by value.
        // The log is held by reference and has to outlive the taps.
        std::string n = name;
        trigger->GetOrAddEntry(type).callback.AddListener([&log, n](PointerEventData&) { log.Add(n); });
    }
    Step();
    Tap(At({0, 0}));
    EXPECT_EQ(log.Joined(), "down up click");
    log.Clear();
    Down(At({0, 0}));
    // A move of 50 starts the drag but stays on the item, which reaches to 100, so the release can
    // still click.
    Move(At({0, 50}));
    Up(At({0, 50}));
    // The list above never sees the drag; the trigger took both press and drag, so it still clicks.
    EXPECT_EQ(log.Joined(), "down item-begin up click");

    // Game code can press an element itself.
    log.Clear();
    PointerEventData data;
    // Calls the handler on this object directly, without a raycast or a press, so default event
    // data is enough and just the click entry runs.
    ExecuteEvents::Execute<IPointerClickHandler>(item->gameObject(), data,
                                                 &IPointerClickHandler::OnPointerClick);
    EXPECT_EQ(log.Joined(), "click");
}

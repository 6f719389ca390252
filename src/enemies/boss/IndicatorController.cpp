/*
 * Turns warning records into shapes on the floor. The readers convert a record into an
 * IndicatorData whose shape is a template name; CreateIndicator instantiates that template, places
 * it, hands it the behaviours, the caster and this controller's transform, and switches it on,
 * after which the Indicator runs by itself. RegisterTemplates has to run before the first warning
 * is created. MovePoint::GetPosition serves both the placing here and the later movement of the
 * shape.
 */
#include "enemies/boss/IndicatorController.h"

#include <string>

#include "combat/feedback/BlackMask.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/KlonderInPlay.h"
#include "enemies/boss/Indicator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kWarningSortingOrder = 905;  // over the dimmer (900), so a dimmed move still shows its warning
const std::vector<std::string_view> kShapes{"CIRCLE", "BOX", "ARROW"};
// In this list and the two below, a name's position is cast straight to the matching enum, so the
// order must follow the enumerators. kShapes is free of this, as its index just picks the name
// again.
const std::vector<std::string_view> kPointTypes{"STATIC", "DYNAMIC"};
const std::vector<std::string_view> kBehaviourTypes{"STATIC", "SIZED", "MOVING", "ROTATING"};
const std::vector<std::string_view> kMoveTypes{"P2P", "FOLLOWING"};

engine::SpriteRenderer* Sprite(GameObject* go, const char* sprite, engine::SpriteDrawMode mode) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->drawMode = mode;
    r->sortingOrder = kWarningSortingOrder;
    return r;
}

GameObject* BuildShape(const char* name, const char* sprite) {
    GameObject* go = GameObject::Create(name);
    Sprite(go, sprite, engine::SpriteDrawMode::Simple);
    auto* shape = go->AddComponent<Indicator>();
    // A size of 1 by 1 makes the wanted size equal the scale: a startSize of 2 by 3 scales the
    // sprite by 2 and 3.
    shape->unscaledSize = {1.0f, 1.0f, 1.0f};
    return go;
}

// The root carries the component but no sprite. Tail and head are its children, so rotating the
// root turns both, while ArrowIndicator::SetSize can stretch the tail and move the head
// separately.
GameObject* BuildArrow() {
    GameObject* go = GameObject::Create("Arrow Warning");
    auto* arrow = go->AddComponent<ArrowIndicator>();
    GameObject* tail = GameObject::Create("Tail");
    tail->transform()->SetParent(go->transform(), false);
    arrow->tailBodyRenderer = Sprite(tail, "warning_arrow_tail", engine::SpriteDrawMode::Tiled);
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetParent(go->transform(), false);
    Sprite(head, "warning_arrow_head", engine::SpriteDrawMode::Simple);
    arrow->headTransform = head->transform();
    arrow->unscaledHeadSize = {0.3f, 0.3f};
    return go;
}

IndicatorController::MovePoint ReadPoint(const engine::DataReader& r) {
    IndicatorController::MovePoint p;
    p.type = static_cast<IndicatorController::MovePoint::Type>(r.OptEnum("type", kPointTypes, 0));
    p.clamped = r.OptBool("clamped", false);
    p.position = r.OptVector3("position", {});
    p.relevant = r.OptBool("relevant", false);
    p.isFacingRelevant = r.OptBool("isFacingRelevant", false);
    p.targetsPlayer = r.OptBool("targetsPlayer", false);
    // Checked while reading, so a point that could never be resolved is reported with its record
    // and not first noticed when a warning is shown.
    if (!p.CanResolve())
        r.Error("targetsPlayer",
                "a DYNAMIC point must follow the player (a record cannot name a target object)");
    return p;
}

IndicatorController::Behaviour ReadBehaviour(const engine::DataReader& r) {
    using B = IndicatorController::Behaviour;
    B b;
    b.type = static_cast<B::Type>(r.Enum("type", kBehaviourTypes));
    b.delay = r.OptFloat("delay", 0.0f, 0.0f);
    b.startSize = r.OptVector2("startSize", {1.0f, 1.0f});
    // The key's presence counts, not its value: a startRotation of zero turns the shape to zero,
    // while a missing one leaves the template's rotation alone.
    b.setsRotation = r.Has("startRotation");
    b.startRotation = r.OptVector3("startRotation", {});
    b.isRotationFacingRelevant = r.OptBool("isRotationFacingRelevant", false);
    // Here too presence decides. A missing duration lets the behaviour run until the shape is
    // destroyed, but a duration of 0 ends it on the first frame after the delay.
    b.timed = r.Has("duration");
    b.duration = r.OptFloat("duration", 0.0f, 0.0f);
    // Falls back to the start size, so a SIZED behaviour without an endSize keeps its size.
    b.endSize = r.OptVector2("endSize", b.startSize);
    b.sizingDuration = r.OptFloat("sizingDuration", 0.0f, 0.0f);
    // The move object is read for MOVING alone; other types keep the default moveBehaviour, which
    // their routine does not use.
    if (b.type == B::Type::MOVING) {
        const engine::DataReader m = r.Object("move");
        b.moveBehaviour.type =
            static_cast<IndicatorController::MovingBehaviour::Type>(m.OptEnum("type", kMoveTypes, 0));
        b.moveBehaviour.moveSpeed = m.Float("moveSpeed", 0.0f);
        b.moveBehaviour.startPoint = ReadPoint(m.Object("startPoint"));
        b.moveBehaviour.endPoint = ReadPoint(m.Object("endPoint"));
        b.moveBehaviour.endOnDestinationReach = m.OptBool("endOnDestinationReach", false);
    }
    return b;
}

}  // namespace

// --- Points ---------------------------------------------------------------------------------------

Vector3 IndicatorController::MovePoint::GetPosition(const engine::Transform* main, Vector3 fallback,
                                                    const Character* character) const {
    // The klonder in play comes first when the point targets the player, then the target object.
    // With neither, the caller's fallback is returned, which both the creation and the movement
    // code set to a current position.
    if (type == Type::DYNAMIC) {
        if (targetsPlayer)
            if (Character* klonder = KlonderInPlay::Get()) return klonder->transform()->position();
        if (GameObject* target = targetObject.get()) return target->transform()->position();
        engine::Log::WarningOnce("IndicatorController.point",
                                 "IndicatorController: a DYNAMIC point has neither a klonder in play nor a "
                                 "target object; it stays where it is");
        return fallback;
    }
    // A point that is not relevant holds world coordinates and ignores main, the caster and the
    // facing.
    if (!relevant) return position;
    if (!main) return fallback;
    Vector3 offset = position;
    // Only x is mirrored for a flipped caster: offset (2, 0) from a main at (5, 1) gives (3, 1)
    // instead of (7, 1).
    if (isFacingRelevant && character && character->isFlipped) offset.x = -offset.x;
    return main->position() + offset;
}

// --- Shapes -----------------------------------------------------------------------------------------

Indicator* IndicatorController::CreateIndicator(int index) {
    // An index out of range and an empty slot are treated alike: a warning is logged and null
    // returned, so a caller that uses the shape must test it.
    if (index < 0 || index >= static_cast<int>(indicatorsData.size()) ||
        !indicatorsData[static_cast<std::size_t>(index)]) {
        engine::Log::Warning("IndicatorController: " + name() + " has no warning " + std::to_string(index) +
                             " (it has " + std::to_string(indicatorsData.size()) + ")");
        return nullptr;
    }
    return CreateIndicator(*indicatorsData[static_cast<std::size_t>(index)]);
}

Indicator* IndicatorController::CreateIndicator(const IndicatorData& data) {
    // The point is resolved against this controller, whose own position is the fallback, so a
    // warning without a target appears where the controller stands.
    const Vector3 at = data.startPoint.GetPosition(transform(), transform()->position(), caster.get());
    GameObject* go = data.indicator ? engine::Object::Instantiate(data.indicator) : nullptr;
    Indicator* shape = go ? go->GetComponent<Indicator>() : nullptr;
    // Covers a missing template as well as one without an Indicator. In the second case an object
    // already exists and is destroyed, so it does not linger in the scene.
    if (!shape) {
        engine::Log::Warning("IndicatorController: warning \"" + data.id + "\" has no shape template \"" +
                             data.indicator.name + "\"");
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    // Only x and y are taken from the point; the shape starts at z 0 whatever the depth of the
    // fighter it was resolved from.
    go->transform()->SetPosition({at.x, at.y, 0.0f});
    shape->behaviours = data.behaviours;
    shape->referenceTransform = transform();
    shape->caster = caster;
    indicators.emplace_back(shape);
    // Comes after the fields are filled, because Indicator::Start goes straight to the behaviours
    // and would destroy a shape that has none.
    go->SetActive(true);
    shape->OnStart();
    engine::Log::Info("IndicatorController: " + (caster ? caster->name() : name()) + " warns with \"" +
                      data.id + "\"");
    return shape;
}

// Drops the returned shape, so a bad index shows up in the log alone.
void IndicatorController::CreateIndicatorEvent(int index) {
    CreateIndicator(index);
}

void IndicatorController::DimArea(float duration) {
    BlackMask::Show(0.83f, duration);
}

void IndicatorController::DestroyIndicators() {
    // A shape that has finished its behaviours has already destroyed itself, so each reference is
    // tested before use.
    for (const engine::Ref<Indicator>& shape : indicators)
        if (shape) engine::Object::Destroy(shape->gameObject());
}

// Registration and record reading both build the name here, which keeps them in step: "ARROW"
// gives "enemies/indicator_arrow". Only the letters A to Z are changed, independent of the locale.
std::string IndicatorController::ShapeTemplateName(std::string_view shape) {
    std::string lower;
    for (char c : shape) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return "enemies/indicator_" + lower;
}

// Hands over functions that build the shapes, not finished objects. A new shape needs an entry
// here and its name in kShapes, or records cannot select it.
void IndicatorController::RegisterTemplates() {
    engine::Templates::Register(ShapeTemplateName("CIRCLE"),
                                [] { return BuildShape("Circle Warning", "warning_circle"); });
    engine::Templates::Register(ShapeTemplateName("BOX"),
                                [] { return BuildShape("Box Warning", "warning_box"); });
    engine::Templates::Register(ShapeTemplateName("ARROW"), &BuildArrow);
}

// --- Design data ------------------------------------------------------------------------------------

const IndicatorController::IndicatorData* IndicatorController::IndicatorData::Find(
    std::string_view id, const engine::DataRegistry& data) {
    return data.Find<IndicatorData>(kType, id);
}

void IndicatorController::IndicatorData::Register(engine::DataRegistry& data) {
    // Shares its data file with the boss records but reads another section. No link function is
    // given, because the template is held by name and looked up when a warning is created.
    data.RegisterType<IndicatorData>(kType, "combat/bosses.json", "indicators", [](engine::DataReader& r) {
        IndicatorData d;
        d.id = r.RecordId();
        d.indicator =
            engine::Template(ShapeTemplateName(kShapes[static_cast<std::size_t>(r.Enum("shape", kShapes))]));
        d.startPoint = ReadPoint(r.Object("startPoint"));
        for (engine::DataReader& b : r.List("behaviours", 1)) d.behaviours.push_back(ReadBehaviour(b));
        return d;
    });
}

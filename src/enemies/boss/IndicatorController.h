#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
class GameObject;
class Transform;
}  // namespace engine

class Character;
class Indicator;

// Lays a boss's attack warnings on the floor: each warning is a shape (an Indicator template)
// placed at its start point that plays a list of timed behaviours, then removes itself.
class IndicatorController : public engine::Component {
public:
    struct MovePoint {
        enum class Type { STATIC = 0, DYNAMIC = 1 };
        Type type = Type::STATIC;
        bool clamped = false;  // carried, not acted on
        engine::Vector3 position;
        bool relevant = false;          // the position is an offset from the boss
        bool isFacingRelevant = false;  // mirror the offset's x for a boss facing left
        engine::Ref<engine::GameObject> targetObject;
        bool targetsPlayer = false;

        // DYNAMIC: the klonder in play when targetsPlayer and there is one, else targetObject;
        // STATIC: the point, or the offset from `main` (the fallback without one).
        engine::Vector3 GetPosition(const engine::Transform* main, engine::Vector3 fallback,
                                    const Character* character) const;
        // Whether a DYNAMIC point has something to follow.
        bool CanResolve() const { return type == Type::STATIC || targetsPlayer || targetObject; }
    };

    struct MovingBehaviour {
        enum class Type { P2P = 0, FOLLOWING = 1 };
        Type type = Type::P2P;  // carried; every move chases its end point
        float moveSpeed = 0.0f;
        MovePoint startPoint;
        MovePoint endPoint;
        bool endOnDestinationReach = false;  // carried, not acted on
    };

    struct Behaviour {
        enum class Type { STATIC = 0, SIZED = 1, MOVING = 2, ROTATING = 3 };
        float delay = 0.0f;
        engine::Vector2 startSize;
        bool setsRotation = false;
        engine::Vector3 startRotation;
        bool isRotationFacingRelevant = false;
        bool timed = false;
        float duration = 0.0f;
        Type type = Type::STATIC;
        engine::Vector2 endSize;
        float sizingDuration = 0.0f;
        MovingBehaviour moveBehaviour;
    };

    // Design data (type "indicatorData", data/combat/bosses.json, section "indicators"):
    //   { "id": "chief_slam", "shape": "CIRCLE", "startPoint": { "type": "STATIC", "position": [1.5, 0, 0],
    //     "relevant": true, "isFacingRelevant": true },
    //     "behaviours": [ { "type": "SIZED", "delay": 0.2, "startSize": [0.5, 0.3], "endSize": [2.5, 1.5],
    //                       "sizingDuration": 0.6, "timed": true, "duration": 0.8 } ] }
    // shape: CIRCLE, BOX or ARROW (the built-in shapes). A DYNAMIC point must follow the player:
    // a record cannot name a scene object, so one that does not is refused.
    struct IndicatorData {
        static constexpr const char* kType = "indicatorData";
        std::string id;
        engine::Template indicator;
        MovePoint startPoint;
        std::vector<Behaviour> behaviours;

        static const IndicatorData* Find(std::string_view id, const engine::DataRegistry& data);
        static void Register(engine::DataRegistry& data);
    };

    engine::Ref<Character> caster;
    std::vector<const IndicatorData*> indicatorsData;
    std::vector<engine::Ref<Indicator>> indicators;

    // None for an index outside indicatorsData (logged).
    Indicator* CreateIndicator(int index);
    Indicator* CreateIndicator(const IndicatorData& data);
    void DestroyIndicators();
    // The animation event's form of CreateIndicator(index).
    void CreateIndicatorEvent(int index);
    // The special clip's dimming of the play area for `duration` seconds, at the bosses' 0.83.
    void DimArea(float duration);

    // The built-in shapes as templates ("enemies/indicator_circle", "_box", "_arrow").
    static void RegisterTemplates();
    static std::string ShapeTemplateName(std::string_view shape);

    KLONDERS_METHODS(IndicatorController, engine::Component,
                     {"CreateIndicator", &IndicatorController::CreateIndicatorEvent},
                     {"DestroyIndicators", &IndicatorController::DestroyIndicators},
                     {"DimArea", &IndicatorController::DimArea})
};

#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "ui/effects/Pool.h"

namespace engine {
class DataRegistry;
}
class OnHitEffect;

// The single pool of hit sparks; the first template offered is the one it copies.
class OnHitEffectsPool : public Pool {
public:
    // The last one created.
    static inline engine::NewestInstance<OnHitEffectsPool> instance;

    // The spark kinds built from design data, by record id (see Build).
    std::map<std::string, engine::Ref<OnHitEffect>, std::less<>> templates;

    // Later templates are ignored.
    void SetOriginalObject(engine::GameObject* originalObject) override;
    // The template of a spark kind; none for an unknown id.
    const OnHitEffect* Template(std::string_view id) const;

    // A pool in the scene being built, holding one switched-off template per "hitSpark" record.
    static OnHitEffectsPool* Build(const engine::DataRegistry& data);

    void Awake() override;
};

#pragma once
#include <vector>

#include "combat/feedback/DamageTextType.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class DataRegistry;
}
class DamageText;
class Pool;

// Hands out pooled damage numbers: critical ones from their own pool, the rest coloured by type.
class DamageTextManager : public engine::Component {
public:
    // The first one created.
    static inline engine::FirstInstance<DamageTextManager> instance;

    std::vector<engine::Ref<DamageText>> damageTexts;  // templates by DamageTextType
    engine::Ref<Pool> normalDamagePool;
    engine::Ref<Pool> criticalDamagePool;

    // None when the pool has no template or cannot make one.
    DamageText* GetDamageText(DamageTextType type);

    // A manager with a template per type of the design data and its two pools, in the scene
    // being built.
    static DamageTextManager* Build(const engine::DataRegistry& data);

    void Awake() override;
    void Start() override;
};

#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class DamageText;
class Pool;
enum class DamageTextType;

// Hands out pooled damage numbers: critical ones from their own pool, the rest coloured by type.
class DamageTextManager : public engine::Component {
public:
    // The first one created.
    static inline engine::Ref<DamageTextManager> instance;

    std::vector<engine::Ref<DamageText>> damageTexts;  // templates by DamageTextType
    engine::Ref<Pool> normalDamagePool;
    engine::Ref<Pool> criticalDamagePool;

    // None when the pool has no template or cannot make one.
    DamageText* GetDamageText(DamageTextType type);

    void Awake() override;
    void Start() override;
};

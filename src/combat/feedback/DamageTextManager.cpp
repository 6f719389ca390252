/*
 * Builds the scene object that owns the damage number templates and their two pools, then hands
 * out numbers from those pools. Build creates templates and pools from the design data, Start
 * gives each pool its template, and GetDamageText takes from the pool that fits the type. Requests
 * belong after Start, because the pools get their templates only there.
 */
#include "combat/feedback/DamageTextManager.h"

#include "combat/feedback/DamageText.h"
#include "combat/feedback/DamageTextData.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "ui/effects/Pool.h"

namespace {

// Enum values serve as indexes into damageTexts, so NORMAL is slot 0 and CRITICAL slot 3.
constexpr auto kNormal = static_cast<std::size_t>(DamageTextType::NORMAL);
constexpr auto kCritical = static_cast<std::size_t>(DamageTextType::CRITICAL);

DamageText* Take(Pool* pool) {
    if (!pool) return nullptr;
    PooledObject* pooled = pool->GetObject();
    // The cast of a null pointer is null, so a pool that gives nothing yields null with nothing to
    // release.
    auto* text = dynamic_cast<DamageText*>(pooled);
    // Something else in the pool cannot show a number; hand it back rather than lose it.
    if (pooled && !text) pool->Release(pooled);
    return text;
}

}  // namespace

DamageText* DamageTextManager::GetDamageText(DamageTextType type) {
    if (type == DamageTextType::CRITICAL) return Take(criticalDamagePool.get());
    DamageText* text = Take(normalDamagePool.get());
    // All types but CRITICAL share one pool, so an object last shown as HP_HEAL may come back as
    // WEAK and has to be coloured on every take.
    if (text) text->SetColorByType(type);
    return text;
}

void DamageTextManager::Awake() {
    instance.Claim(this, engine::LaterCopy::Ignored);
}

void DamageTextManager::Start() {
    auto templateAt = [this](std::size_t index) -> engine::GameObject* {
        return index < damageTexts.size() && damageTexts[index] ? damageTexts[index]->gameObject() : nullptr;
    };
    if (normalDamagePool) normalDamagePool->SetOriginalObject(templateAt(kNormal));
    if (criticalDamagePool) criticalDamagePool->SetOriginalObject(templateAt(kCritical));
}

DamageTextManager* DamageTextManager::Build(const engine::DataRegistry& data) {
    engine::GameObject* root = engine::GameObject::Create("Damage Text Manager");
    auto* manager = root->AddComponent<DamageTextManager>();
    manager->damageTexts.resize(DamageTextData::kTypeCount);
    for (int type = 0; type < DamageTextData::kTypeCount; ++type) {
        const DamageTextData* record = DamageTextData::ForType(type, data);
        // A type without a record leaves a null at its index, so the later templates keep their
        // places.
        if (!record) continue;
        DamageText* text = record->Build();
        text->transform()->SetParent(root->transform(), false);
        manager->damageTexts[static_cast<std::size_t>(type)] = text;
    }
    // A missing template is only logged; the manager is still returned, and Start then passes null
    // to that pool.
    if (!manager->damageTexts[kNormal] || !manager->damageTexts[kCritical])
        engine::Log::Error("Damage Text Manager: the design data lacks the NORMAL or CRITICAL number");
    auto makePool = [root](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(root->transform(), false);
        return go->AddComponent<Pool>();
    };
    manager->normalDamagePool = makePool("Normal Damage Pool");
    manager->criticalDamagePool = makePool("Critical Damage Pool");
    return manager;
}

/*
 * Keeps one full-screen tint and colours it on request. SetEffectColor uses the live instance, or
 * first instantiates the template by name, registering the default builder if no template has that
 * name. The default template puts the image under an overlay canvas of its own, which gives the
 * tint its own sorting order.
 */
#include "ui/overlays/FadeEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

engine::NewestInstance<FadeEffect> FadeEffect::instance;

void FadeEffect::Awake() {
    instance.Claim(this);
}

engine::GameObject* FadeEffect::BuildDefaultTemplate() {
    auto* root = engine::GameObject::CreateWith<engine::RectTransform>(FADE_EFFECT_RESOURCES_PATH);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    root->AddComponent<engine::CanvasScaler>();

    auto* tint = engine::GameObject::CreateWith<engine::RectTransform>("Image Effect");
    auto* rect = static_cast<engine::RectTransform*>(tint->transform());
    rect->SetParent(root->transform(), false);
    engine::RectPlacement full;
    // Anchors at opposite corners with a zero size delta make the image as large as its parent: on
    // a 1920 by 1080 canvas it is 1920 by 1080, and it follows later size changes.
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    rect->SetPlacement(full);
    auto* image = tint->AddComponent<engine::Image>();
    image->SetColor({0, 0, 0, 0});
    image->SetRaycastTarget(false);

    root->AddComponent<FadeEffect>()->imageEffect = image;
    return root;
}

void FadeEffect::SetEffectColor(engine::Color color) {
    if (!instance) {
        // The test keeps a template the game registered under this name from being replaced.
        if (!engine::Templates::Has(FADE_EFFECT_RESOURCES_PATH))
            engine::Templates::Register(FADE_EFFECT_RESOURCES_PATH, &FadeEffect::BuildDefaultTemplate);
        engine::GameObject* made = engine::Object::Instantiate(FADE_EFFECT_RESOURCES_PATH);
        FadeEffect* effect = made ? made->GetComponentInChildren<FadeEffect>(true) : nullptr;
        if (!effect) {
            engine::Log::WarningOnce("FadeEffect.template",
                                     std::string("FadeEffect: the \"") + FADE_EFFECT_RESOURCES_PATH +
                                         "\" template has no FadeEffect; the screen is not tinted");
            // Without this, repeated calls with an unsuitable template would each leave another
            // object in the scene.
            if (made) engine::Object::Destroy(made);
            return;
        }
        // Set here as well as through Awake, so the colour below reaches the new tint even if
        // Awake has not claimed it.
        instance = effect;
    }
    if (instance->imageEffect) instance->imageEffect->SetColor(color);
}

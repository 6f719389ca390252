/*
 * Builds one switched-off template for each kind of touch mark and, per gesture, copies the
 * matching one under the newest spawner. The static Create functions hand Spawn a member pointer
 * that selects the template; the copy then gets the touch record through Show, which places it and
 * switches it on. Until a spawner exists these calls do nothing.
 */
#include "player/input/GestureResponseController.h"

#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "player/input/SwipeResponse.h"
#include "player/input/TapResponse.h"
#include "player/input/TouchMark.h"
#include "player/input/TouchRecord.h"

namespace {

// A copy of the template's object under the spawner, shown with the record.
template <class TMark>
void Spawn(const engine::Ref<TMark> GestureResponseController::*field, const TouchRecord& record) {
    GestureResponseController* spawner = GestureResponseController::instance.get();
    const TMark* original = spawner ? (spawner->*field).get() : nullptr;
    // The camera is asked for before copying because Show returns early without one and leaves the
    // copy inactive, where its clip would not run to remove it.
    if (!original || !MarkCamera()) return;
    // The parent is the spawner itself: a copy under the inactive template holder would stay
    // hidden even after Show.
    engine::GameObject* copy =
        engine::Object::Instantiate(original->gameObject(), spawner->transform(), false);
    if (auto* mark = copy ? copy->GetComponent<TMark>() : nullptr) mark->Show(record);
}

engine::SpriteRenderer* MarkSprite(const std::string& name, engine::Transform* parent, const char* sprite) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->sortingLayerName = "Effects";
    return renderer;
}

template <class TMark>
TMark* MarkTemplate(const std::string& name, engine::Transform* parent, float startScale) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    // Switched off before the components go on, so the clip does not start on the template while
    // its sprite list is still empty.
    go->SetActive(false);
    auto* mark = go->AddComponent<TMark>();
    go->AddComponent<TouchMark>()->startScale = startScale;
    return mark;
}

}  // namespace

GestureResponseController* GestureResponseController::BuildSpawner() {
    engine::GameObject* root = engine::GameObject::Create("Gesture Response Controller");
    auto* spawner = root->AddComponent<GestureResponseController>();
    engine::GameObject* templates = engine::GameObject::Create("Touch Mark Templates");
    templates->transform()->SetParent(root->transform(), false);
    templates->SetActive(false);

    // The attack mark lands up to 0.15 world units from the touch on each axis, the tap mark up to
    // 0.05. The member pointer says which field receives the template.
    for (auto [field, name, sprite, spread] :
         {std::tuple{&GestureResponseController::tapGestureResponse, "Tap Mark", "tap_mark", 0.05f},
          std::tuple{&GestureResponseController::attackGestureResponse, "Attack Mark", "attack_mark",
                     0.15f}}) {
        auto* tap = MarkTemplate<TapResponse>(name, templates->transform(), 0.6f);
        tap->minRandom = {-spread, -spread};
        tap->maxRandom = {spread, spread};
        tap->minRotation = -30.0f;
        tap->maxRotation = 30.0f;
        tap->GetComponent<TouchMark>()->sprites.emplace_back(
            MarkSprite(std::string(name) + " Sprite", tap->transform(), sprite));
        spawner->*field = tap;
    }
    // A start scale of 1 cancels the pop: scaling the arrow would pull its head away from the
    // point where the finger lifted.
    auto* swipe = MarkTemplate<SwipeResponse>("Swipe Arrow", templates->transform(), 1.0f);
    engine::SpriteRenderer* body = MarkSprite("Swipe Arrow Body", swipe->transform(), "swipe_arrow_body");
    body->drawMode = engine::SpriteDrawMode::Sliced;
    // Only the height of 0.2 lasts; ScaleBody replaces the width for each flick.
    body->SetSize({1.0f, 0.2f});
    engine::SpriteRenderer* head = MarkSprite("Swipe Arrow Head", swipe->transform(), "swipe_arrow_head");
    swipe->body = body;
    swipe->head = head->transform();
    swipe->GetComponent<TouchMark>()->sprites = {body, head};
    spawner->swipeGestureResponse = swipe;
    return spawner;
}

void GestureResponseController::CreateTouchEffect(const TouchRecord& record) {
    Spawn(&GestureResponseController::tapGestureResponse, record);
}

void GestureResponseController::CreateAttackEffect(const TouchRecord& record) {
    Spawn(&GestureResponseController::attackGestureResponse, record);
}

void GestureResponseController::CreateSwipe(const TouchRecord& record) {
    Spawn(&GestureResponseController::swipeGestureResponse, record);
}

void GestureResponseController::OnDestroy() {
    instance.Release(this);
}

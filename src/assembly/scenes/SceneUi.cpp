#include "assembly/scenes/SceneUi.h"

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/LocalizedText.h"

namespace SceneUi {

engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    go->AddComponent<engine::CanvasScaler>();
    return canvas;
}

engine::RectTransform* MakeStretched(const std::string& name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    engine::RectPlacement p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    p.sizeDelta = {0, 0};
    rt->SetPlacement(p);
    return rt;
}

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    engine::RectPlacement p;
    p.anchorMin = anchor;
    p.anchorMax = anchor;
    p.anchoredPosition = position;
    p.sizeDelta = size;
    rt->SetPlacement(p);
    return rt;
}

engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, const std::string& text, int fontSize,
                        engine::Color color) {
    return AddLabel(MakeRect(name, parent, anchor, position, size), text, fontSize, color);
}

engine::Text* AddLabel(engine::RectTransform* rect, const std::string& text, int fontSize,
                       engine::Color color) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* AddImage(engine::RectTransform* rect, engine::Color color, bool raycastTarget) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

engine::Text* AddTermLabel(engine::RectTransform* rect, const std::string& term, int fontSize,
                           engine::Color color) {
    engine::Text* text = AddLabel(rect, "", fontSize, color);
    rect->gameObject()->AddComponent<LocalizedText>()->SetTerm(term);
    return text;
}

}  // namespace SceneUi

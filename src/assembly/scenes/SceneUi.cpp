/*
 * Builds UI objects in code, so a scene can be put together from rects, labels, images and scroll
 * views without an asset. MakeRect and MakeStretched create a child object and place it; AddLabel
 * and AddImage put a graphic on a rect that exists already; the scroll and carousel builders
 * combine these with a mask and a ScrollRect. Nothing is kept here between calls: the new objects
 * belong to their parent, and the returned pointer is the part a caller fills or adjusts next.
 * Raycast flags matter throughout, as they decide which object receives a press or drag.
 */
#include "assembly/scenes/SceneUi.h"

#include "engine/core/Component.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/safearea/SafeAreaAdjuster.h"
#include "ui/safearea/SafeAreaUtility.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/PagedScrollView.h"

namespace SceneUi {

engine::RectTransform* AddScrollingColumn(engine::RectTransform* view, const std::string& name, float width,
                                          float top, float spacing) {
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // The y axis points up, so a `top` of 40 becomes an anchored y of -40. The height starts at 0
    // because the size fitter below sets it.
    engine::RectTransform* content = MakeRect(name, view, {0.5f, 1}, {0, -top}, {width, 0});
    // With the pivot on the top edge the column grows downwards only; a centred pivot would push
    // half of the new height above the view.
    content->SetPivot({0.5f, 1});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    // The layout places the rows but leaves their sizes alone, so a row needs its own height
    // before it is added. Three rows of 100 with a spacing of 10 make the fitted column 320 high.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = false;
    return content;
}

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
    // The cast is unchecked; it holds because CreateWith made the object with a RectTransform as
    // its transform.
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // Parented before it is placed, since anchors are fractions of the parent's rect.
    rt->SetParent(parent, false);
    engine::RectPlacement p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    // The size delta is added to the span between the anchors. With anchors at opposite corners,
    // zero means exactly the parent's size, also after the parent is resized.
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
    // Both anchors on one point span nothing, so the size delta is the rect's real size whatever
    // the parent measures.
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
    // Text lets presses through to the graphic behind it; otherwise a button's caption would take
    // the touches meant for its image.
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* AddImage(engine::RectTransform* rect, engine::Color color, bool raycastTarget) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

void KeepInSafeArea(engine::RectTransform* rect, SafeEdge edge, bool stretched) {
    SafeAreaUtility::CreateInstance(engine::DataRegistry::Main());
    using A = SafeAreaAdjustment;
    // A fixed-size rect moves away from its edge, so the sign depends on the side: with an inset
    // of 80, a top rect at y -100 goes to -180 and a bottom one at 100 goes to 180. A stretched
    // rect changes an anchor instead and keeps its position.
    const auto rule = [stretched](bool top) {
        A r;
        r.area = top ? A::Area::TopArea : A::Area::BottomArea;
        if (stretched) {
            r.target = top ? A::Target::TopAnchor : A::Target::BottomAnchor;
            r.action = A::Action::Plus;
        } else {
            r.target = A::Target::PositionY;
            r.action = top ? A::Action::Minus : A::Action::Plus;
        }
        return r;
    };
    // One adjuster a rect: a second would undo the first when it restores its own backup.
    auto* adjuster = rect->gameObject()->AddComponent<SafeAreaAdjuster>();
    // Each test excludes the opposite edge, so TopAndBottom passes both and gets two rules in the
    // one adjuster.
    if (edge != SafeEdge::Bottom) adjuster->m_Adjustments.push_back(rule(true));
    if (edge != SafeEdge::Top) adjuster->m_Adjustments.push_back(rule(false));
    // The component was added before it had rules, so one that is already active has to adjust
    // again now. On an inactive object nothing is adjusted here.
    if (adjuster->isActiveAndEnabled()) adjuster->Adjust();
}

void FitReference(engine::Canvas* canvas) {
    // Expand takes the smaller of the two scale factors. A 1536 x 2048 screen gives 1.42 and 1.07,
    // so the canvas measures 1440 x 1920 units. A canvas without a scaler is left as it is.
    if (auto* scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>())
        scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
}

engine::Text* AddTermLabel(engine::RectTransform* rect, const std::string& term, int fontSize,
                           engine::Color color) {
    // The text starts empty because LocalizedText, on the same object, supplies it from the term.
    engine::Text* text = AddLabel(rect, "", fontSize, color);
    rect->gameObject()->AddComponent<LocalizedText>()->SetTerm(term);
    return text;
}

engine::RectTransform* MakeVerticalScroll(engine::RectTransform* view, const std::string& contentName) {
    // Fully clear but still a raycast target, so a drag that starts in a gap between the children
    // reaches the scroll view.
    AddImage(view, {0, 0, 0, 0}, true);
    view->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* content = MakeRect(contentName, view, {0.5f, 1}, {0, 0}, {0, 0});
    // MakeRect anchors to a single point; spreading the anchors over the top edge makes the width
    // follow the view. The height stays 0, so the caller has to size the content or add a fitter.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    return content;
}

PagedScrollView* MakePagedCarousel(const std::string& name, const std::string& pages,
                                   engine::Transform* parent, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 page, bool catchDrags) {
    engine::RectTransform* view = MakeRect(name, parent, anchor, position, page);
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Without this graphic a drag can only start on something inside the pages that takes
    // raycasts.
    if (catchDrags) AddImage(view, {0, 0, 0, 0.01f}, true);
    engine::RectTransform* content = MakeRect(name + " Content", view, {0, 0.5f}, {0, 0}, page);
    content->SetPivot({0, 0.5f});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->vertical = false;
    // The content is just one page wide, the same as the view, so a clamped or elastic scroll
    // would hold it in place or pull it back.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    auto* paged = view->gameObject()->AddComponent<PagedScrollView>();
    paged->mainContent = content;
    paged->pageSize = page;
    paged->scrollRect = scroll;
    // The three containers start at the same spot on the content's left edge; nothing here spreads
    // them out.
    paged->frontPageContainer = MakeRect(pages + " Front Page", content, {0, 0.5f}, {0, 0}, page);
    paged->leftPageContainer = MakeRect(pages + " Left Page", content, {0, 0.5f}, {0, 0}, page);
    paged->rightPageContainer = MakeRect(pages + " Right Page", content, {0, 0.5f}, {0, 0}, page);
    return paged;
}

}  // namespace SceneUi

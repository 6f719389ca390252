#include "assembly/scenes/KlonderScreens.h"

#include <algorithm>

#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "hub/CharacterGridListMenu.h"
#include "hub/CharacterScreenNew.h"
#include "ui/widgets/LoopingScrollViewController.h"

namespace Scenes {

namespace {

using Type = CharacterButton::CharacterButtonType;

const engine::Color kTileColor{0.16f, 0.22f, 0.34f, 1};
const engine::Color kDotColor{0.9f, 0.15f, 0.15f, 1};
constexpr int kPerRow = 3;
constexpr float kRowSpacing = 30;

}  // namespace

CharacterButton* BuildCharacterTile(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 position, Type type) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, parent, anchor, position, kKlonderTileSize);
    auto* tile = rect->gameObject()->AddComponent<CharacterButton>();
    tile->buttonType = type;
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = SceneUi::AddImage(rect, kTileColor, true);
    engine::Ref<CharacterButton> tileRef = tile;
    button->onClick.AddListener([tileRef] {
        if (tileRef) tileRef->OnClick();
    });
    // The visuals on one child, which the entrance clip scales in.
    engine::RectTransform* body = SceneUi::MakeStretched(name + " Body", rect);
    tile->borderImage =
        SceneUi::AddImage(SceneUi::MakeRect(name + " Border", body, {0.5f, 1}, {0, -12}, {280, 12}),
                          engine::Color::white(), false);
    tile->avatarImage =
        SceneUi::AddImage(SceneUi::MakeRect(name + " Portrait", body, {0.5f, 0.5f}, {0, 40}, {240, 200}),
                          engine::Color::white(), false);
    tile->typeImage = SceneUi::AddImage(SceneUi::MakeRect(name + " Type", body, {0, 1}, {40, -50}, {60, 60}),
                                        engine::Color::white(), false);
    tile->characterNameText =
        SceneUi::MakeLabel(name + " Name", body, {0.5f, 0}, {0, 100}, {290, 50}, "", 34);
    tile->levelText =
        SceneUi::MakeLabel(name + " Level", body, {0.5f, 0}, {0, 45}, {290, 50}, "", 32, {1, 0.85f, 0.3f, 1});
    engine::RectTransform* dot = SceneUi::MakeRect(name + " Notif", body, {1, 1}, {-24, -24}, {36, 36});
    SceneUi::AddImage(dot, kDotColor, false);
    tile->notif = dot->gameObject();
    dot->gameObject()->SetActive(false);
    if (type != Type::FIGHTER_SCREEN) {
        engine::RectTransform* away = SceneUi::MakeStretched(name + " Away Panel", rect);
        SceneUi::AddImage(away, {0, 0, 0, 0.7f}, true);  // swallows the tap over the tile
        SceneUi::AddTermLabel(SceneUi::MakeStretched(name + " Away Label", away), "ON_DISPATCH", 34);
        tile->dispatchPanel = away->gameObject();
        away->gameObject()->SetActive(false);
        engine::RectTransform* rate =
            SceneUi::MakeRect(name + " Rate Panel", rect, {0.5f, 1}, {0, -60}, {200, 60});
        SceneUi::AddImage(rate, {0, 0, 0, 0.6f}, false);
        tile->successRateText = SceneUi::AddLabel(SceneUi::MakeStretched(name + " Rate", rate), "", 36);
        tile->successRatePanel = rate->gameObject();
        rate->gameObject()->SetActive(false);
    }
    return tile;
}

CharacterGridListMenu* BuildCharacterGrid(const std::string& name, engine::Transform* parent, float top,
                                          const std::string& tilePrefix, Type type,
                                          CharacterScreenNew* entrance) {
    engine::RectTransform* view = SceneUi::MakeStretched(name, parent);
    view->SetOffsetMax({0, -top});
    view->SetOffsetMin({0, 40});
    SceneUi::KeepInSafeArea(view, SceneUi::SafeEdge::TopAndBottom, true);
    SceneUi::AddImage(view, {0, 0, 0, 0}, true);
    view->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* content = SceneUi::MakeRect(name + " Content", view, {0.5f, 1}, {0, 0}, {0, 0});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;

    auto* grid = view->gameObject()->AddComponent<CharacterGridListMenu>();
    auto* looping = view->gameObject()->AddComponent<LoopingScrollViewController>();
    looping->scrollRect = scroll;
    looping->itemSpacing = kRowSpacing;
    looping->topBorder = kRowSpacing;
    looping->botBorder = kRowSpacing;
    const int roster = static_cast<int>(SceneData::Main().klonders.size());
    const int rows = std::max(1, (roster + kPerRow - 1) / kPerRow);
    looping->itemCount = rows;
    grid->loopingScrollViewController = looping;
    grid->characterScreenNew = entrance;
    grid->characterPerSlot = kPerRow;
    for (int r = 0; r <= rows; ++r) {
        engine::RectTransform* row = SceneUi::MakeRect(name + " Row " + std::to_string(r + 1), content,
                                                       {0.5f, 1}, {0, 0}, {1000, kKlonderTileSize.y});
        row->SetPivot({0.5f, 1});
        auto* slot = row->gameObject()->AddComponent<CharacterScreenSlotItem>();
        for (int j = 0; j < kPerRow; ++j) {
            const int k = r * kPerRow + j;
            CharacterButton* tile = BuildCharacterTile(tilePrefix + std::to_string(k + 1), row, {0.5f, 0.5f},
                                                       {(j - 1) * (kKlonderTileSize.x + 30), 0}, type);
            slot->characterButtons.push_back(tile);
            engine::ClipPlayer* clip = nullptr;
            if (entrance) {
                // On the tile's body, a child of the tile, where the recycling finds it.
                engine::Transform* body = tile->transform()->Find(tile->gameObject()->name() + " Body");
                clip = body->gameObject()->AddComponent<engine::ClipPlayer>();
                clip->playAutomatically = false;
                if (clip->AddClip("klonder_tile_entrance"))
                    clip->clip = clip->GetClip("klonder_tile_entrance");
            }
            slot->animations.push_back(clip);
        }
        looping->slots.push_back(row);
    }
    if (entrance) entrance->scrollviewContent = content;
    return grid;
}

}  // namespace Scenes

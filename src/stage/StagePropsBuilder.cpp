/*
 * Turns a stage's prop records into objects. The constructor first builds a hidden template for
 * each item kind, so that BuildSection can resolve item ids for boxes, placed items, spawners and
 * the drop placer. Each prop then gets the parts its kind needs under the section's root. Boxes
 * are collected along the way, because the drop placer made at the end takes the whole list.
 */
#include "stage/StagePropsBuilder.h"

#include <vector>

#include "combat/projectiles/ThrownItem.h"
#include "combat/props/Breakable.h"
#include "combat/props/Item.h"
#include "combat/props/StageHazzard.h"
#include "enemies/kinds/HazzardProximity.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "stage/BreakableDropPlacer.h"
#include "stage/HazzardSpike.h"
#include "stage/HealingItem.h"
#include "stage/ItemsSpawner.h"
#include "stage/StageObstacle.h"

namespace {

using Data = StageSceneData;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The position is set after parenting, so the record's coordinates are the prop's final place
// rather than an offset from the parent.
GameObject* Prop(const std::string& name, engine::Transform* parent, Vector2 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(Vector3(position.x, position.y, 0.0f));
    return go;
}

void AddLook(GameObject* go, Vector2 size, engine::Color color, int order = 0,
             const std::string& spriteId = "white_square") {
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    // An item kind without a sprite id still shows, as a plain square in its own colour.
    sprite->SetSprite(spriteId.empty() ? "white_square" : spriteId);
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    sprite->SetSize(size);
    sprite->color = color;
    sprite->sortingOrder = order;
}

// The prop's clips (data/animation/stage_props.json); without its controller it keeps its first look.
engine::Animator* AddAnimator(GameObject* go, const char* controllerId) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (!animator->SetController(controllerId))
        engine::Log::Error(std::string("StagePropsBuilder: no \"") + controllerId + "\" controller");
    return animator;
}

engine::BoxCollider2D* AddBox(GameObject* go, Vector2 size, bool trigger) {
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

}  // namespace

StagePropsBuilder::StagePropsBuilder(const StageSceneData& data) {
    if (data.items.empty()) return;
    // Being under a switched-off holder keeps the templates from running or showing, without
    // switching each one off. If an id occurs twice, the later kind takes its place in the map.
    GameObject* holder = GameObject::Create("Stage Item Templates");
    holder->SetActive(false);
    for (const Data::ItemKind& kind : data.items) templates_[kind.id] = BuildItem(kind, holder->transform());
}

const Item* StagePropsBuilder::Template(const std::string& itemId) const {
    auto it = templates_.find(itemId);
    return it == templates_.end() ? nullptr : it->second;
}

Item* StagePropsBuilder::BuildItem(const Data::ItemKind& kind, engine::Transform* parent) {
    GameObject* go = GameObject::Create(kind.label);
    if (parent) go->transform()->SetParent(parent, false);
    AddBox(go, kind.size, true);
    AddLook(go, kind.size, kind.color, 1, kind.sprite);
    AddAnimator(go, "stage_item");
    Item* item = kind.heal ? go->AddComponent<HealingItem>() : go->AddComponent<Item>();
    if (auto* heal = dynamic_cast<HealingItem*>(item)) {
        heal->healPercent = kind.healPercent;
        heal->pickable = false;  // used on touch
    }
    item->durability = kind.durability;
    // This points into the record instead of copying it, as do the thrown values below, so the
    // ItemKind must outlive the item.
    item->hitValues = &kind.swing;
    // The holder's hand shows the same look in every paperdoll state.
    if (const engine::Sprite* look =
            kind.sprite.empty() ? nullptr : engine::SpriteRegistry::Find(kind.sprite))
        item->sprites.assign(10, look);
    auto* flight = go->AddComponent<ThrownItem>();
    flight->hitValues = &kind.thrown;
    // A thrown item strikes enemies alone, whereas spikes and hazards list the player as well.
    flight->hitTags = {"Enemy"};
    flight->throwDistance = kind.throwDistance;
    flight->throwDuration = kind.throwDuration;
    // The flight part waits switched off, since an item lying on the ground is not in the air.
    flight->SetEnabled(false);
    return item;
}

void StagePropsBuilder::BuildSection(const Data::Section& section, engine::Transform* root) {
    std::vector<engine::Ref<Breakable>> boxes;
    int number = 0;
    for (const Data::Prop& p : section.props) {
        // One counter serves the numbered props of every kind, so a box that follows two spikes is
        // named "Box 3". Names stay distinct within a section, but a kind's own numbers may have
        // gaps.
        const std::string n = " " + std::to_string(++number);
        switch (p.kind) {
            case Data::PropKind::SPIKES: {
                GameObject* go = Prop("Spikes" + n, root, p.position);
                AddBox(go, p.size, true);
                AddLook(go, p.size, engine::Color::white(), -1, "prop_spikes_off");
                // A kinematic body gives the trigger a body for contact events while gravity and
                // forces leave the spikes in place.
                go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
                AddAnimator(go, "stage_spikes");
                auto* spike = go->AddComponent<HazzardSpike>();
                spike->hitTags = {"Player", "Enemy"};
                spike->onDuration = p.onDuration;
                spike->offDuration = p.offDuration;
                spike->delay = p.delay;
                break;
            }
            case Data::PropKind::BOX: {
                GameObject* go = Prop("Box" + n, root, p.position);
                // Boxes and crates are solid and on the Obstacle layer, unlike the trigger regions
                // of spikes and hazards.
                go->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
                AddBox(go, p.size, false);
                AddLook(go, p.size, engine::Color::white(), 0, "prop_box");
                AddAnimator(go, "stage_box");
                auto* box = go->AddComponent<Breakable>();
                // An id without a template leaves the box's drop as it was. The cast only
                // satisfies the field's type: the template is shared by everything that names this
                // id, so it must not be changed through the box.
                if (const Item* drop = Template(p.item)) box->dropItem = const_cast<Item*>(drop);
                boxes.emplace_back(box);
                break;
            }
            case Data::PropKind::ITEM: {
                Item::Place(Template(p.item), Vector3(p.position.x, p.position.y, 0.0f),
                            engine::Quaternion::identity(), root);
                break;
            }
            case Data::PropKind::OBSTACLE: {
                GameObject* go = Prop("Crate" + n, root, p.position);
                go->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
                // The body and the box go on before StageObstacle, whose Awake looks both up on
                // its own object. Being kinematic, the crate moves by the velocity StageObstacle
                // sets, not by being shoved.
                auto* rb = go->AddComponent<engine::Rigidbody2D>();
                rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
                AddBox(go, p.size, false);
                AddLook(go, p.size, engine::Color::white(), 0, "prop_crate");
                go->AddComponent<StageObstacle>();
                break;
            }
            case Data::PropKind::OBSTACLE_REMOVER: {
                GameObject* go = Prop("Obstacle Remover" + n, root, p.position);
                AddBox(go, p.size, true);
                go->AddComponent<ObstacleDestroyer>();
                break;
            }
            case Data::PropKind::ITEMS_SPAWNER: {
                auto* spawner = Prop("Items Spawner", root, p.position)->AddComponent<ItemsSpawner>();
                // Unknown ids are dropped here, so the spawner's list holds no empty entries.
                for (const std::string& id : p.items)
                    if (const Item* t = Template(id)) spawner->items.push_back(t);
                spawner->spawnThreshold = p.spawnThreshold;
                break;
            }
            case Data::PropKind::HAZARD: {
                GameObject* go = Prop("Hazard" + n, root, p.position);
                AddBox(go, p.size, true);
                AddLook(go, p.size, engine::Color::white(), -1, "prop_hazard_idle");
                go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
                // The animator is kept so that it can be handed to the hazard directly below.
                engine::Animator* animator = AddAnimator(go, "stage_hazard");
                auto* hazard = go->AddComponent<StageHazzard>();
                hazard->hitTags = {"Player", "Enemy"};
                hazard->animator = animator;
                hazard->delay = p.delay;
                break;
            }
            case Data::PropKind::MINE: {
                // The mine's template is registered on first need and then reused by later mines
                // and sections.
                if (!engine::Templates::Has(HazzardProximity::kTemplateName))
                    HazzardProximity::RegisterTemplate();
                if (GameObject* mine = engine::Object::Instantiate(
                        engine::Template(HazzardProximity::kTemplateName),
                        Vector3(p.position.x, p.position.y, 0.0f), engine::Quaternion::identity(), root))
                    mine->SetName("Proximity Mine" + n);
                break;
            }
        }
    }
    // This has to follow the loop, when the box list is complete. Unknown ids are skipped, while
    // an id listed twice gives two entries. A section with placed items but no boxes still gets a
    // placer, with an empty box list.
    if (!section.placedItems.empty()) {
        auto* placer = Prop("Drop Placer", root, {})->AddComponent<BreakableDropPlacer>();
        placer->breakablesList = boxes;
        for (const std::string& id : section.placedItems)
            if (const Item* t = Template(id)) placer->itemsToPlace.emplace_back(const_cast<Item*>(t));
    }
}

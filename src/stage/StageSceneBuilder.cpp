/*
 * Builds a whole stage scene from one data record, found by scene name. Build sets up the fight
 * services, coins and dialogue, then creates the sections switched off, fills each with areas, an
 * exit and props, and adds the backgrounds and finally the Stage that lists the sections. The
 * sections all exist before the first is filled, because an exit points at the section after its
 * own. One enemy counter runs through the whole scene, so numbers do not start over in a new area
 * or wave.
 */
#include "stage/StageSceneBuilder.h"

#include "stage/StagePropsBuilder.h"

#include "combat/bounds/AreaBounds.h"
#include "combat/bounds/CameraAreaBounds.h"
#include "combat/bounds/CameraBoundsController.h"
#include "combat/fighter/Character.h"
#include "economy/CoinMagnet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "stage/ArenaScene.h"
#include "stage/Coin.h"
#include "stage/CoinData.h"
#include "stage/FighterBuilder.h"
#include "stage/GauntletStageObjective.h"
#include "stage/GauntletWaveObjective.h"
#include "stage/ParallaxController.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/SectionTransitioner.h"
#include "stage/Stage.h"
#include "stage/StageDropManager.h"
#include "stage/StageSceneData.h"
#include "tutorial/Activator.h"
#include "tutorial/DialogueManager.h"
#include "tutorial/TutorialAreaAnalyticsEvent.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Data = StageSceneData;

namespace {

Vector3 At(Vector2 p) {
    return {p.x, p.y, 0.0f};
}

GameObject* Child(const std::string& name, engine::Transform* parent, Vector2 position) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    // Set after parenting, as a scene position: an area and its gauntlet are both given the same
    // region centre and so coincide, where an offset would count it twice.
    go->transform()->SetPosition(At(position));
    return go;
}

engine::BoxCollider2D* AddRegion(GameObject* go, Vector2 size) {
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
}

// Returns null for a fighter id without an enemy record, and callers must test for it.
GameObject* SpawnEnemy(const Data::EnemyPlacement& e, engine::Transform* parent, int number) {
    const FighterData* data = FighterBuilder::Find(e.fighter, FighterData::Kind::ENEMY);
    if (!data) return nullptr;
    FighterParts parts =
        FighterBuilder::BuildEnemy(*data, e.fighter + " " + std::to_string(number), At(e.position));
    // The body was built at its scene position, and passing true keeps it there when it joins the
    // parent.
    parts.body->transform()->SetParent(parent, true);
    if (auto* enemy = dynamic_cast<Enemy*>(parts.character)) enemy->addLevel = e.addLevel;
    parts.character->Flip(e.facing == Data::Facing::LEFT);
    return parts.body;
}

// The tutorial's analytics steps of an area: when it opens, its level start, then its name for
// the area's completion (and a defeat in it) to report.
void AddTutorialAreaSteps(GameObject* area, const std::string& name) {
    auto* activator = area->AddComponent<Tutorial::Activator>();
    for (const bool start : {true, false}) {
        auto* step = area->AddComponent<TutorialAreaAnalyticsEvent>();
        step->areaName = name;
        step->levelStart = start;
        activator->onEnableEvents.emplace_back(step);
    }
}

// Makes one area with its trigger, play area, enemies and waves, and collects what has to be
// beaten in objectives. The enemy counter is passed by reference so that it carries on into the
// next area.
SectionArea* BuildArea(const Data::Area& a, int index, engine::Transform* section, int& enemyNumber) {
    GameObject* go = Child("Area " + std::to_string(index + 1), section, a.region.center);
    // Every area but the first waits switched off for the one before it.
    if (index > 0) go->SetActive(false);
    auto* area = go->AddComponent<SectionArea>();
    area->myCollider = AddRegion(go, a.region.size);
    area->isBossSection = a.boss;
    if (!a.tutorialArea.empty()) AddTutorialAreaSteps(go, a.tutorialArea);

    // The play area has its own size and centre, apart from the trigger region above, so it needs
    // a child object; that child starts switched off.
    GameObject* boundsObject = Child("Play Area", go->transform(), a.bounds.center);
    boundsObject->SetActive(false);
    auto* bounds = boundsObject->AddComponent<AreaBounds>();
    bounds->bounds = AddRegion(boundsObject, a.bounds.size);
    area->bounds = bounds;

    // An enemy that could not be built is left out of the objectives, where it would be an entry
    // with no fighter behind it. Its number is used up all the same: if the second of three is
    // unknown, the others are 1 and 3.
    for (const Data::EnemyPlacement& e : a.enemies)
        if (GameObject* enemy = SpawnEnemy(e, go->transform(), ++enemyNumber))
            area->objectives.emplace_back(enemy);
    // The waves enter the area's objectives as a single entry, the gauntlet, next to the enemies
    // placed directly. The enemies of a wave are listed in that wave alone.
    if (!a.waves.empty()) {
        GameObject* gauntletObject = Child("Gauntlet", go->transform(), a.region.center);
        auto* gauntlet = gauntletObject->AddComponent<GauntletStageObjective>();
        for (std::size_t w = 0; w < a.waves.size(); ++w) {
            GameObject* waveObject =
                Child("Wave " + std::to_string(w + 1), gauntletObject->transform(), a.region.center);
            // Enemies are built under their wave's object, so keeping it off holds them back until
            // the wave is switched on.
            waveObject->SetActive(false);
            auto* wave = waveObject->AddComponent<GauntletWaveObjective>();
            for (const Data::EnemyPlacement& e : a.waves[w])
                if (GameObject* enemy = SpawnEnemy(e, waveObject->transform(), ++enemyNumber)) {
                    // Reuses the objective part an enemy already carries and adds one only when it
                    // is missing, so that the enemy does not end up with two.
                    SectionObjective* objective = enemy->GetComponent<SectionObjective>();
                    wave->waveObjectives.emplace_back(objective ? objective
                                                                : enemy->AddComponent<SectionObjective>());
                }
            gauntlet->waves.emplace_back(wave);
        }
        area->objectives.emplace_back(gauntletObject);
    }
    return area;
}

void BuildExit(const Data::Exit& exit, Section* from, Section* to) {
    GameObject* go = Child("Exit", from->transform(), exit.position);
    // The sign is a child of this object, so it stays hidden too while the exit is off.
    go->SetActive(false);
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    AddRegion(go, exit.size);
    auto* t = go->AddComponent<SectionTransitioner>();
    t->currentSection = from;
    t->nextSection = to;
    // At most one of the two flags is set; a signal other than ENTER or EXIT leaves both false.
    t->isEnter = exit.signal == Data::Signal::ENTER;
    t->isExit = exit.signal == Data::Signal::EXIT;
    // The cast carries the bare number over, so the record's direction values must match those of
    // SectionTransitioner::Direction.
    t->desiredDirection = static_cast<SectionTransitioner::Direction>(exit.direction);
    GameObject* arrow = Child("Exit Sign", go->transform(), exit.position);
    auto* sprite = arrow->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("white_square");
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    sprite->SetSize(exit.size);
    sprite->color = {1.0f, 0.85f, 0.2f, 0.5f};
    t->indicator = arrow;
    from->transitioner = t;
}

void BuildBackgrounds(const Data& data, engine::Transform* view) {
    if (data.backgrounds.empty()) return;
    GameObject* root = GameObject::Create("Backgrounds");
    auto* parallax = root->AddComponent<ParallaxController>();
    parallax->referenceView = view;
    for (std::size_t i = 0; i < data.backgrounds.size(); ++i) {
        const Data::Background& b = data.backgrounds[i];
        GameObject* go = Child("Background " + std::to_string(i + 1), root->transform(), b.center);
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("white_square");
        // Tiled repeats the sprite across the layer's size instead of stretching it.
        sprite->drawMode = engine::SpriteDrawMode::Tiled;
        sprite->SetSize(b.size);
        sprite->color = b.color;
        sprite->sortingOrder = b.order;
        ParallaxController::ParallaxObject layer;
        layer.intensity = b.parallax;
        // The layer's offset is the same centre its object was placed at, so the two have to
        // change together.
        layer.offset = b.center;
        layer.transform = go->transform();
        parallax->objects.push_back(layer);
    }
}

// The drop manager with the coin template, and the magnet that sits on the current klonder.
void BuildCoins() {
    const CoinData* coin = CoinData::Find();
    if (!coin) engine::Log::Warning("Stage: no coin record (data/coins.json); enemies drop no coins");
    auto* drops = GameObject::Create("Stage Drop Manager")->AddComponent<StageDropManager>();
    // Without a coin record the template stays empty. The drop manager still accepts requests and
    // counts them down, but spawns nothing.
    if (coin) drops->coinTemplate = Coin::BuildTemplate(*coin);
    GameObject* magnet = GameObject::Create("Coin Magnet");
    magnet->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* trigger = magnet->AddComponent<engine::CircleCollider2D>();
    // A missing record falls back to the radius a default CoinData holds, so the magnet still has
    // a usable trigger.
    trigger->SetRadius(coin ? coin->magnetRadius : CoinData{}.magnetRadius);
    trigger->SetIsTrigger(true);
    magnet->AddComponent<CoinMagnet>();
}

}  // namespace

bool StageSceneBuilder::HasScene(const std::string& sceneName) {
    return engine::DataRegistry::Main().Contains(Data::kType, sceneName);
}

void StageSceneBuilder::BuildScene(const std::string& sceneName) {
    const Data* data = engine::DataRegistry::Main().Find<Data>(Data::kType, sceneName);
    if (!data) {
        engine::Log::Error("Stage: no stage scene record \"" + sceneName + "\" (data/stages/)");
        return;
    }
    Build(*data);
}

void StageSceneBuilder::Build(const Data& data) {
    // A record without sections starts the player at the origin, and the services are still built.
    const Vector2 start = data.sections.empty() ? Vector2{} : data.sections.front().playerStart;
    ArenaScene services;
    services.BuildFightServices(start);
    services.camera->orthographicSize = data.cameraSize;
    BuildCoins();
    GameObject::Create("Dialogue Manager")->AddComponent<DialogueManager>();

    GameObject* stageObject = GameObject::Create("Stage");
    // Sections wait switched off: the stage switches the first on when it starts.
    std::vector<Section*> sections;
    for (std::size_t i = 0; i < data.sections.size(); ++i) {
        GameObject* go = GameObject::Create("Section " + std::to_string(i + 1));
        go->SetActive(false);
        sections.push_back(go->AddComponent<Section>());
    }
    int enemyNumber = 0;
    // Made once for the whole scene, so the sections share one set of item templates.
    StagePropsBuilder props(data);
    for (std::size_t i = 0; i < data.sections.size(); ++i) {
        const Data::Section& s = data.sections[i];
        Section* section = sections[i];
        engine::Transform* root = section->transform();
        section->playerStartPoint = Child("Player Start", root, s.playerStart)->transform();
        GameObject* cameraArea = Child("Camera Area", root, s.cameraArea.center);
        cameraArea->AddComponent<CameraAreaBounds>()->bounds = AddRegion(cameraArea, s.cameraArea.size);
        // Reset for each section, so the chain of areas stays inside it. With three areas, the
        // first leads to the second, the second to the third, and the third has no next area.
        SectionArea* previous = nullptr;
        for (std::size_t a = 0; a < s.areas.size(); ++a) {
            SectionArea* area = BuildArea(s.areas[a], static_cast<int>(a), root, enemyNumber);
            if (previous) previous->nextArea = area;
            section->areas.emplace_back(area);
            previous = area;
        }
        // The last section gets no exit even when its record has one, as there is no section to
        // lead to.
        if (s.hasExit && i + 1 < sections.size()) BuildExit(s.exit, section, sections[i + 1]);
        // Props hang from the section's root and not from an area, so they do not wait for a later
        // area to be switched on.
        props.BuildSection(s, root);
    }
    // The backgrounds stand outside the sections and follow the camera rig, so switching sections
    // does not switch them.
    BuildBackgrounds(data, services.cameraRig->transform());
    // Added once the sections are filled. Its list is set only after AddComponent returns, so
    // nothing that runs during that call can rely on it. The order is play order, taken from the
    // record.
    Stage* stage = stageObject->AddComponent<Stage>();
    for (Section* section : sections) stage->sections.emplace_back(section);
}

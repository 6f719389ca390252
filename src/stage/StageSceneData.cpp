/*
 * Turns a stage scene's JSON record into StageSceneData and checks it in two steps. Parse descends
 * from scene to section to area to enemy, filling the structs and reporting faults on the reader
 * they were found with, then checks what spans sections, such as item names and exits. Link runs
 * with the registry at hand and checks what depends on other records: the kind of each enemy's
 * fighter and the stage record that plays the scene. Register hands both functions to the
 * registry.
 */
#include "stage/StageSceneData.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "combat/fighter/FighterData.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "hub/Campaign.h"
#include "stage/CoinData.h"

namespace {

using Data = StageSceneData;

// Names are listed in the order of the enum's values (LEFT 0, RIGHT 1); keep the two in step when
// adding one.
constexpr auto kFacingNames = engine::MakeEnumNames<Data::Facing>("LEFT", "RIGHT");
constexpr auto kSignalNames = engine::MakeEnumNames<Data::Signal>("GENERIC", "ENTER", "EXIT");
// Exit::direction is a plain int, so this is a list and not an enum table: a name's place in it is
// the number stored. RIGHT is fourth and gives 3, the default in Exit.
const std::vector<std::string_view> kDirectionNames{"UP", "DOWN", "LEFT", "RIGHT"};

// A missing rectangle is reported and comes back with its default values, so positions later
// tested against it may be reported as well.
Data::Rect ReadRect(const engine::DataReader& r, std::string_view key) {
    Data::Rect rect;
    if (!r.Has(key)) {
        r.Error(key, "is missing: every area needs its region and its play-area bounds");
        return rect;
    }
    const engine::DataReader o = r.Object(key);
    o.OnlyFields({"center", "size"});
    rect.center = o.Vector2Field("center");
    rect.size = o.Vector2Field("size");
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) o.Error("size", "must be above 0 on both axes");
    return rect;
}

// The edges count as inside. A rectangle with centre (-4, 0) and size (10, 6) covers x from -9 to
// 1 and y from -3 to 3, so (1, 3) passes and (1.1, 0) does not.
bool Inside(engine::Vector2 p, const Data::Rect& r) {
    return std::fabs(p.x - r.center.x) <= r.size.x / 2 && std::fabs(p.y - r.center.y) <= r.size.y / 2;
}

std::string Describe(engine::Vector2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

std::string Describe(const Data::Rect& r) {
    return "centre " + Describe(r.center) + ", size " + Describe(r.size);
}

// A fighter or a goal out of its area's play bounds can never be reached: the stage could not
// be won.
void CheckInside(const engine::DataReader& r, std::string_view key, engine::Vector2 p,
                 const Data::Rect& bounds, const char* what) {
    if (!Inside(p, bounds)) r.Error(key, Describe(p) + " is outside " + what + " (" + Describe(bounds) + ")");
}

// Positions share one coordinate space with the area's bounds and are not offsets from the area's
// centre, which is why the two can be compared directly.
Data::EnemyPlacement ReadEnemy(const engine::DataReader& r, const Data::Rect& bounds) {
    r.OnlyFields({"fighter", "position", "facing", "addLevel"});
    Data::EnemyPlacement e;
    // Only the id is kept. Whether that fighter is of kind ENEMY waits for Link, which can look
    // the record up.
    e.fighter = r.Ref("fighter", FighterData::kType).id;
    e.position = r.Vector2Field("position");
    CheckInside(r, "position", e.position, bounds, "its area's play bounds");
    e.facing = r.OptEnum("facing", kFacingNames, e.facing);
    e.addLevel = r.OptInt("addLevel", 0, 0, 100);
    return e;
}

Data::Area ReadArea(const engine::DataReader& r) {
    r.OnlyFields({"region", "bounds", "boss", "tutorialArea", "enemies", "waves"});
    Data::Area a;
    a.region = ReadRect(r, "region");
    // The bounds have to be read before the enemies and waves below, since every placement is
    // tested against them.
    a.bounds = ReadRect(r, "bounds");
    a.boss = r.OptBool("boss", false);
    a.tutorialArea = r.OptString("tutorialArea", "");
    for (const engine::DataReader& e : r.OptList("enemies")) a.enemies.push_back(ReadEnemy(e, a.bounds));
    for (const engine::DataReader& w : r.OptList("waves")) {
        std::vector<Data::EnemyPlacement> wave;
        w.OnlyFields({"enemies"});
        // A wave needs at least one enemy, while the area's own list may stay empty if there is a
        // wave. Wave enemies obey the same play bounds as the others.
        for (const engine::DataReader& e : w.List("enemies", 1)) wave.push_back(ReadEnemy(e, a.bounds));
        a.waves.push_back(std::move(wave));
    }
    if (a.enemies.empty() && a.waves.empty())
        r.Error("enemies", "an area needs an enemy or a wave (nothing would complete it)");
    return a;
}

// Same order as PropKind's values, from SPIKES at 0 to HAZARD at 7.
constexpr auto kPropNames = engine::MakeEnumNames<Data::PropKind>(
    "SPIKES", "BOX", "ITEM", "OBSTACLE", "OBSTACLE_REMOVER", "ITEMS_SPAWNER", "MINE", "HAZARD");

Data::Prop ReadProp(const engine::DataReader& r) {
    r.OnlyFields({"kind", "position", "size", "onDuration", "offDuration", "delay", "item", "items",
                  "spawnThreshold"});
    Data::Prop p;
    p.kind = r.Enum("kind", kPropNames);
    // The fallbacks here are the initialisers of Prop itself, so a default is changed in the
    // header and not in this reader.
    p.position = r.OptVector2("position", p.position);
    p.size = r.OptVector2("size", p.size);
    // A negative time would switch a spike faster than the frames run.
    p.onDuration = r.OptFloat("onDuration", p.onDuration, 0.0f);
    p.offDuration = r.OptFloat("offDuration", p.offDuration, 0.0f);
    p.delay = r.OptFloat("delay", p.delay, 0.0f);
    p.item = r.OptString("item", "");
    // Only a spawner reads these two fields, and it must list at least one item. For other kinds
    // the items stay empty, so Parse has no spawner names to look up for them.
    if (p.kind == Data::PropKind::ITEMS_SPAWNER) {
        p.items = r.StringList("items", 1);
        p.spawnThreshold = r.OptInt("spawnThreshold", p.spawnThreshold, 1);
    }
    // A BOX may leave its item out, since an empty box can still receive one of the section's
    // placedItems. An ITEM prop is nothing but its item, so it must name one.
    if (p.kind == Data::PropKind::ITEM && p.item.empty()) r.Error("item", "an ITEM prop names its item");
    // A mine is the enemies' own shape: only its place is the stage's.
    if (p.kind == Data::PropKind::MINE)
        for (const char* field : {"size", "item", "onDuration", "offDuration", "delay"})
            if (r.Has(field)) r.Error(field, "a MINE prop takes only its position");
    return p;
}

// Builds the values of a swing or a throw. Both carry the item's record id, and the attack type
// tells them apart.
AttackHitValues ReadItemAttack(const engine::DataReader& item, std::string_view key, AttackType type) {
    AttackHitValues v;
    v.id = item.RecordId();
    v.attackType = type;
    v.attackHitSize = {1.2f, 1.0f};
    v.powerPercentage = 100;
    // An item without this block still gets a usable attack: a 1.2 by 1.0 hit box at 100 percent
    // power. With a block, each omitted field keeps its default, so one giving only power 150
    // keeps that hit box.
    if (!item.Has(key)) return v;
    const engine::DataReader r = item.Object(key);
    r.OnlyFields({"size", "forward", "height", "power"});
    v.attackHitSize = r.OptVector2("size", v.attackHitSize);
    v.rightFacingOffset = r.OptFloat("forward", 0.0f);
    v.heightOffset = r.OptFloat("height", 0.0f);
    v.powerPercentage = r.OptInt("power", v.powerPercentage, 0);
    return v;
}

// Reads one pick-up. The swing and throw values are filled in for a healing item too, so nothing
// here depends on the heal flag.
Data::ItemKind ReadItemKind(const engine::DataReader& r) {
    r.OnlyFields({"id", "label", "sprite", "color", "size", "durability", "heal", "healPercent", "swing",
                  "throw", "throwDistance", "throwDuration"});
    Data::ItemKind k;
    k.id = r.String("id");
    k.label = r.OptString("label", k.id);
    k.sprite = r.OptString("sprite", "");
    // The sprite must be read first because the fallback colour depends on it: white for an item
    // with a sprite, the header's light grey for one drawn as a plain box.
    k.color = r.OptColor("color", k.sprite.empty() ? k.color : engine::Color::white());
    k.size = r.OptVector2("size", k.size);
    k.durability = r.OptFloat("durability", k.durability, 1.0f);
    k.heal = r.OptBool("heal", false);
    // A fraction and not a number out of 100: 0.5 gives back half of the total HP.
    k.healPercent = r.OptFloat("healPercent", k.healPercent, 0.0f, 1.0f);
    k.swing = ReadItemAttack(r, "swing", AttackType::ITEM);
    k.thrown = ReadItemAttack(r, "throw", AttackType::ITEM_THROW);
    k.throwDistance = r.OptFloat("throwDistance", k.throwDistance, 0.0f);
    // The lower limit keeps a throw from having a duration of zero.
    k.throwDuration = r.OptFloat("throwDuration", k.throwDuration, 0.01f);
    return k;
}

Data::Section ReadSection(const engine::DataReader& r) {
    r.OnlyFields({"playerStart", "cameraArea", "areas", "exit", "props", "placedItems"});
    Data::Section s;
    s.playerStart = r.Vector2Field("playerStart");
    s.cameraArea = ReadRect(r, "cameraArea");
    for (const engine::DataReader& a : r.List("areas", 1)) s.areas.push_back(ReadArea(a));
    // The player starts in one of the section's areas, and its exit lies in one.
    auto inSomeArea = [&](engine::Vector2 p) {
        // With no areas there is nothing to test against. The list read above already asks for at
        // least one, so the start and exit are not reported on top of that.
        return s.areas.empty() || std::any_of(s.areas.begin(), s.areas.end(),
                                              [&](const Data::Area& a) { return Inside(p, a.bounds); });
    };
    if (!inSomeArea(s.playerStart))
        r.Error("playerStart",
                Describe(s.playerStart) + " is outside the play bounds of every area of its section");
    if (r.Has("exit")) {
        const engine::DataReader e = r.Object("exit");
        e.OnlyFields({"position", "size", "direction", "signal"});
        // Set only when the record has an exit block. Parse relies on this flag to find sections
        // that lead nowhere; the last section may go without.
        s.hasExit = true;
        s.exit.position = e.Vector2Field("position");
        s.exit.size = e.OptVector2("size", s.exit.size);
        s.exit.direction = e.OptEnum("direction", kDirectionNames, s.exit.direction);
        s.exit.signal = e.OptEnum("signal", kSignalNames, s.exit.signal);
        if (!inSomeArea(s.exit.position))
            e.Error("position",
                    Describe(s.exit.position) + " is outside the play bounds of every area of its section");
    }
    for (const engine::DataReader& p : r.OptList("props")) s.props.push_back(ReadProp(p));
    if (r.Has("placedItems")) s.placedItems = r.StringList("placedItems");
    return s;
}

// Reads the items before the sections, but looks item names up only once both are complete, so the
// error can give the section's index.
Data Parse(engine::DataReader& r) {
    r.OnlyFields({"id", "cameraSize", "backgrounds", "sections", "items"});
    Data d;
    d.id = r.RecordId();
    // The camera size must lie between 1 and 50.
    d.cameraSize = r.OptFloat("cameraSize", d.cameraSize, 1.0f, 50.0f);
    for (const engine::DataReader& b : r.OptList("backgrounds")) {
        b.OnlyFields({"color", "center", "size", "parallax", "order"});
        Data::Background bg;
        bg.color = b.OptColor("color", bg.color);
        bg.center = b.OptVector2("center", bg.center);
        bg.size = b.OptVector2("size", bg.size);
        bg.parallax = b.OptVector2("parallax", bg.parallax);
        bg.order = b.OptInt("order", bg.order);
        d.backgrounds.push_back(bg);
    }
    for (const engine::DataReader& item : r.OptList("items")) d.items.push_back(ReadItemKind(item));
    const std::vector<engine::DataReader> sections = r.List("sections", 1);
    for (const engine::DataReader& s : sections) d.sections.push_back(ReadSection(s));
    // Every item a prop names is one of the scene's.
    for (std::size_t i = 0; i < d.sections.size(); ++i) {
        // Gives the error its place, as in: sections[1].props.item: no item "pipe".
        const std::string where = "sections[" + std::to_string(i) + "]";
        // An empty id means that the prop holds no item, which is allowed, so it is passed over.
        auto check = [&](const std::string& id, const std::string& field) {
            if (!id.empty() && !d.FindItem(id))
                r.Error("sections", where + "." + field + ": no item \"" + id + "\"");
        };
        for (const Data::Prop& p : d.sections[i].props) {
            check(p.item, "props.item");
            for (const std::string& id : p.items) check(id, "props.items");
        }
        for (const std::string& id : d.sections[i].placedItems) check(id, "placedItems");
    }
    // Stops before the last section: with three sections it tests 0 and 1. Adding to i, rather
    // than subtracting from the unsigned size, keeps an empty list from wrapping round to a huge
    // count.
    for (std::size_t i = 0; i + 1 < d.sections.size(); ++i)
        if (!d.sections[i].hasExit)
            r.Error("sections", "section " + std::to_string(i) + " needs an exit to the next section");
    return d;
}

// Whether a difficulty record of stages.json plays this scene (the other way round, a record
// naming a scene with no file, is the stage records' own check).
bool NamedByAStageRecord(const std::string& scene, const engine::DataRegistry& registry) {
    // One difficulty is enough: a scene named only by a stage's hard level counts as played.
    for (const StageData* stage : registry.All<StageData>(Campaign::kStageType))
        for (const StageLevelInfo* level :
             {&stage->info.easyLevel, &stage->info.mediumLevel, &stage->info.hardLevel})
            if (level->stageSceneName == scene) return true;
    return false;
}

// Only enemies may stand in a stage as objectives; a scene no stage plays is a stray file.
void Link(Data& d, engine::DataLinkContext& ctx) {
    // The test is left out when the stage record type is not registered, as there would be no
    // records to compare the scene with.
    if (ctx.registry().IsRegistered(Campaign::kStageType) && !NamedByAStageRecord(d.id, ctx.registry()))
        ctx.Error("id", "no stage record of stages.json names the scene \"" + d.id + "\"");
    // Reports a fighter that exists but has another kind. An id that finds no record passes
    // through here without a message.
    auto check = [&](const Data::EnemyPlacement& e) {
        const auto* fighter = ctx.registry().Find<FighterData>(FighterData::kType, e.fighter);
        if (fighter && fighter->kind != FighterData::Kind::ENEMY)
            ctx.Error("fighter", "\"" + e.fighter + "\" is not an enemy");
    };
    for (const Data::Section& s : d.sections)
        for (const Data::Area& a : s.areas) {
            // Wave enemies are held apart from the area's own list, so both have to be walked.
            for (const auto& e : a.enemies) check(e);
            for (const auto& w : a.waves)
                for (const auto& e : w) check(e);
        }
}

}  // namespace

// The first match wins, so a later item with the same id is never returned. The pointer leads into
// the items vector: it must not be kept past a change to that vector or the end of the scene data.
// An unknown id gives null.
const StageSceneData::ItemKind* StageSceneData::FindItem(const std::string& itemId) const {
    for (const ItemKind& k : items)
        if (k.id == itemId) return &k;
    return nullptr;
}

// Also registers the coin type, so a caller setting up stage scenes gets both from this one call.
void StageSceneData::Register(engine::DataRegistry& registry) {
    registry.RegisterType<StageSceneData>(kType, "stages", "stageScenes", Parse, Link);
    // The coins its enemies drop.
    CoinData::Register(registry);
}

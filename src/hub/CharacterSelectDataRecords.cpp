/*
 * Turns the klonder design file into registry records and those into live roster objects.
 * ParseKlonder reads an entry on its own and keeps its references as ids; LinkKlonder then
 * resolves the fighter and the moves through the registry and reports mismatches; MakeRoster
 * copies the linked records and attaches items and stage. Register hands the parse and link
 * functions to the registry, so it has to run before the data is loaded. MakeRoster has to come
 * after linking, or the copies would lack their package and moves.
 */
#include "hub/CharacterSelectDataRecords.h"

#include "combat/fighter/FighterData.h"
#include "core/items/TokenItem.h"
#include "economy/ItemCatalogue.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "hub/Campaign.h"
#include "player/UnlockablePlayerMoves.h"

namespace {

// Optional fields fall back to the initial values of CharacterSelectData, such as level 1 and cap
// 10, which are passed in as the defaults. References to other records are kept as ids until
// LinkKlonder can look them up.
KlonderRecord ParseKlonder(engine::DataReader& r) {
    r.OnlyFields({"id", "characterName", "character", "largePortrait", "lockedLargePortrait", "miniPortrait",
                  "lockedMiniPortrait", "tansan", "orb", "startingLevel", "startingLevelCap",
                  "unlockTansansRequirement", "unlockCoinsRequirement", "requiredStage", "unlockableMoves",
                  "burstName", "package", "alwaysUnlocked", "simulationCharacter"});
    KlonderRecord k;
    CharacterSelectData& c = k.klonder;
    c.data.id = r.Int("id", 0);
    c.data.characterName = r.String("characterName");
    // The character defaults to the one the name term spells, as the shipped roster names them.
    if (r.Has("character"))
        c.characterName = r.Enum("character", Character::kCharacterNames);
    else if (auto named = Character::kCharacterNames.Parse(c.data.characterName))
        c.characterName = *named;
    else
        r.Error("character", "needed: \"" + c.data.characterName + "\" names no klonder character");
    c.largePortrait = r.OptRef("largePortrait", engine::SpriteRegistry::kType).id;
    c.lockedLargePortrait = r.OptRef("lockedLargePortrait", engine::SpriteRegistry::kType).id;
    c.miniPortrait = r.OptRef("miniPortrait", engine::SpriteRegistry::kType).id;
    c.lockedMiniPortrait = r.OptRef("lockedMiniPortrait", engine::SpriteRegistry::kType).id;
    c.simulationCharacter = r.OptRef("simulationCharacter", engine::SpriteRegistry::kType).id;
    c.startingLevel = r.OptInt("startingLevel", c.startingLevel, 1);
    c.startingLevelCap = r.OptInt("startingLevelCap", c.startingLevelCap, 1);
    c.unlockTansansRequirement = r.OptInt("unlockTansansRequirement", 0, 0);
    c.unlockCoinsRequirement = r.OptInt("unlockCoinsRequirement", 0, 0);
    c.burstName = r.OptString("burstName", c.burstName);
    c.alwaysUnlocked = r.OptBool("alwaysUnlocked", c.alwaysUnlocked);
    k.tansan = engine::DataReader::Number(r.OptRef("tansan", ItemCatalogue::kType));
    k.orb = engine::DataReader::Number(r.OptRef("orb", ItemCatalogue::kType));
    k.requiredStage = r.OptRef("requiredStage", Campaign::kStageType).id;
    k.packageId = r.OptRef("package", FighterData::kType).id;
    k.movesId = r.OptRef("unlockableMoves", UnlockablePlayerMovesData::kType).id;
    // Equal values pass: a start at 10 of 10 is accepted, 11 of 10 is an error.
    if (c.startingLevel > c.startingLevelCap) r.Error("startingLevel", "is above startingLevelCap");
    // Seeds the live record, so a copy made from this design stands at its starting level and cap
    // even before LoadData has run.
    c.data.currentLevel = c.startingLevel;
    c.data.currentLevelCap = c.startingLevelCap;
    return k;
}

// Errors are reported and linking goes on, so one pass can name several problems of the same
// klonder.
void LinkKlonder(KlonderRecord& k, engine::DataLinkContext& ctx) {
    // The registry is searched by the id written as text. An id that finds no record raises
    // nothing here; an item of another currency type does.
    auto check = [&](const char* field, int id, InventoryItem::CurrencyType type) {
        const auto* item = ctx.registry().Find<ItemRecord>(ItemCatalogue::kType, std::to_string(id));
        if (item && item->currencyType != type)
            ctx.Error(field, "item " + std::to_string(id) + " has the wrong currency type");
    };
    check("tansan", k.tansan, InventoryItem::CurrencyType::TANSAN);
    check("orb", k.orb, InventoryItem::CurrencyType::ORB);
    // Every klonder plays a fighter and carries its tutorial moves; a registry without fighters or
    // moves (the scene flow's own slice) cannot tell.
    if (k.packageId.empty() && ctx.registry().IsRegistered(FighterData::kType))
        ctx.Error("package", "is missing: every klonder needs the fighter it plays");
    if (k.movesId.empty() && ctx.registry().IsRegistered(UnlockablePlayerMovesData::kType))
        ctx.Error("unlockableMoves", "is missing: every klonder needs the moves the tutorial unlocks");
    if (!k.packageId.empty()) {
        const FighterData* fighter = ctx.registry().Find<FighterData>(FighterData::kType, k.packageId);
        // At most one of these two errors is given: the character is compared only when the
        // fighter's kind is right.
        if (fighter && fighter->kind != FighterData::Kind::PLAYER)
            ctx.Error("package", "fighter \"" + k.packageId + "\" is not a klonder");
        else if (fighter && fighter->characterName != k.klonder.characterName)
            ctx.Error("package", "fighter \"" + k.packageId + "\" is another character");
        // Assigned even after an error above, and null when the lookup finds nothing. The klonder
        // keeps a bare pointer, so the fighter record must outlive it.
        k.klonder.package = fighter;
    }
    if (!k.movesId.empty())
        if (const auto* moves =
                ctx.registry().Find<UnlockablePlayerMovesData>(UnlockablePlayerMovesData::kType, k.movesId))
            k.klonder.unlockableMoves = moves->Moves();
}

KlonderRosterRecord ParseRoster(engine::DataReader& r) {
    r.OnlyFields({"startingKlonder", "levelCap", "costCurves"});
    KlonderRosterRecord roster;
    roster.startingKlonder = engine::DataReader::Number(r.Ref("startingKlonder", KlonderRecords::kType));
    roster.levelCap = r.OptInt("levelCap", roster.levelCap, 1);
    // Without curves every upgrade costs the curve defaults; a roster that names them names all four.
    if (!r.Has("costCurves")) return roster;
    const engine::DataReader curves = r.Object("costCurves");
    curves.OnlyFields({"levelUpCostGrowthCurve", "capUpCostGrowthCurve", "tansanCostCurve", "orbCostCurve"});
    KlonderCostCurves& c = roster.costCurves;
    c.levelUpCostGrowthCurve = StatsGrowthCurve::Read(curves.Object("levelUpCostGrowthCurve"));
    c.capUpCostGrowthCurve = StatsGrowthCurve::Read(curves.Object("capUpCostGrowthCurve"));
    c.tansanCostCurve = StatsGrowthCurve::Read(curves.Object("tansanCostCurve"));
    c.orbCostCurve = StatsGrowthCurve::Read(curves.Object("orbCostCurve"));
    return roster;
}

}  // namespace

void KlonderRecords::Register(engine::DataRegistry& registry) {
    // One file serves two types: the entries under "klonders" become numbered records with a link
    // step, and the roster-wide settings become a single record, which has nothing to link.
    registry.RegisterNumberedType<KlonderRecord>(kType, "klonders.json", "klonders", ParseKlonder,
                                                 LinkKlonder);
    registry.RegisterFileType<KlonderRosterRecord>(kRosterType, "klonders.json", kRosterId, ParseRoster);
}

std::vector<std::unique_ptr<CharacterSelectData>> KlonderRecords::MakeRoster(
    const engine::DataRegistry& registry, const std::function<InventoryItem*(int)>& findItem,
    const std::function<const StageInfo*(const std::string&)>& findStage) {
    std::vector<std::unique_ptr<CharacterSelectData>> roster;
    for (const KlonderRecord* design : registry.All<KlonderRecord>(kType)) {
        // A copy, so levels and caps gained in play change this klonder and leave the design
        // record as it was parsed.
        auto klonder = std::make_unique<CharacterSelectData>(design->klonder);
        // An empty finder is tested first, since calling an empty std::function throws.
        klonder->tansan = findItem ? findItem(design->tansan) : nullptr;
        klonder->orb = findItem ? findItem(design->orb) : nullptr;
        if (!design->requiredStage.empty() && findStage)
            klonder->requiredStage = findStage(design->requiredStage);
        // The cast gives null for no item and for one that is not a TokenItem. The link is made
        // before the push, which leaves `klonder` null; the pointer stays good because the move
        // hands over ownership and not the object. It lasts only as long as the roster entry.
        if (auto* token = dynamic_cast<TokenItem*>(klonder->tansan)) token->characterData = klonder.get();
        roster.push_back(std::move(klonder));
    }
    return roster;
}

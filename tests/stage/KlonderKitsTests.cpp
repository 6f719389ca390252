// Every klonder of the roster plays a kit: the fighter its record names builds in the Arena setup
// named after it, and its burst, pressed with a full meter, starts its special and sees it end
// with nothing logged amiss.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "combat/fighter/FighterData.h"
#include "combat/vitals/Vital.h"
#include "economy/ItemCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "hub/Campaign.h"
#include "hub/CharacterSelectDataRecords.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "stage/SpecialAttackButton.h"
#include "support/ArenaFixture.h"
#include "support/DesignDataFiles.h"

namespace {

struct KitCase {
    Character::CharacterName character;
    const char* setup;  // its data/arena.json setup
    // The special itself (or what it calls) lands on the setup's enemies as they stand; not asked
    // of the bee, whose run lays its pupae where the player steers it, nor of the dog general,
    // whose burst is a body to fight in.
    bool burstHits;
};
void PrintTo(const KitCase& c, std::ostream* os) {
    *os << c.setup;
}

// The shipped roster, read the way the hub reads it.
const std::vector<const KlonderRecord*>& Roster() {
    static engine::DataRegistry registry;
    static std::vector<const KlonderRecord*> roster;
    if (roster.empty()) {
        ArenaScene::RegisterTypes(registry);
        ItemCatalogue::Register(registry);
        Campaign::RegisterStages(registry);
        KlonderRecords::Register(registry);
        auto files = DesignDataFiles();
        // The title's routes are the start-up's records, not the hub's.
        files["stages.json"] = std::regex_replace(
            files["stages.json"], std::regex(R"re("(ftuxStage|firstLevelStage)": "[^"]*",)re"), "");
        const engine::DataErrors errors = registry.LoadFromTexts(files);
        EXPECT_TRUE(errors.Empty()) << errors.Message();
        roster = registry.All<KlonderRecord>(KlonderRecords::kType);
        engine::Log::ClearEntries();  // what the partial load said is no fight's business
    }
    return roster;
}

class KlonderKitTest : public ArenaFixture, public ::testing::WithParamInterface<KitCase> {
protected:
    ArenaOptions Options() const override {
        const ArenaSetupData* setup = ArenaSetupData::Find(GetParam().setup);
        return setup ? setup->options : ArenaOptions{};
    }
    // HP the setup's enemies have lost, the fallen counting their whole bar.
    int EnemyHpLost() const {
        int lost = 0;
        for (std::size_t i = 0; i < arena.Enemies().size(); ++i)
            lost += arena.EnemyExists(static_cast<int>(i))
                        ? static_cast<int>(arena.Enemies()[i].hp->total - arena.Enemies()[i].hp->current)
                        : 100000;
        return lost;
    }
};

TEST_P(KlonderKitTest, ItsPackageBuildsAndItsBurstRunsInTheArena) {
    const KitCase& c = GetParam();
    const KlonderRecord* record = nullptr;
    for (const KlonderRecord* k : Roster())
        if (k->klonder.characterName == c.character) record = k;
    ASSERT_NE(record, nullptr);
    const FighterData* package = record->klonder.package;
    ASSERT_NE(package, nullptr) << "every klonder plays a fighter";
    EXPECT_FALSE(record->klonder.unlockableMoves.movesData.empty()) << "and carries its tutorial moves";
    ASSERT_NE(ArenaSetupData::Find(c.setup), nullptr);
    ASSERT_EQ(Options().team.front(), package->id) << "the setup plays the roster's fighter";

    const ArenaFighter klonder = arena.ActiveKlonder();
    ASSERT_NE(klonder.player(), nullptr) << "the package builds";
    EXPECT_EQ(klonder.player()->characterName, c.character);
    ASSERT_GE(klonder.energy()->current, klonder.energy()->total) << "the setup fills the meter";
    auto* button = engine::GameObject::Create("Burst")->AddComponent<SpecialAttackButton>();
    button->burstFullEffects = engine::GameObject::Create("Glow");
    Step();
    const int lostBefore = EnemyHpLost();
    button->OnClick();
    EXPECT_EQ(klonder.energy()->currentInt(), 0) << "the burst spends the meter";
    ASSERT_TRUE(StepUntil([&] { return klonder.action->isSpecialAttackMode; }, 60)) << "its special starts";
    ASSERT_TRUE(StepUntil([&] { return !klonder.action->isSpecialAttackMode; }, 900)) << "and ends";
    Step(120);  // what the special left behind (pupae, fans, cats) has its time
    if (c.burstHits) {
        EXPECT_GT(EnemyHpLost(), lostBefore) << "the burst lands";
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

using Name = Character::CharacterName;
INSTANTIATE_TEST_SUITE_P(
    Roster, KlonderKitTest,
    ::testing::Values(KitCase{Name::TAVRIN, "tavrin", true}, KitCase{Name::MAYOR, "mayor", true},
                      KitCase{Name::CHOWKAT, "chowkat", false}, KitCase{Name::CRIZY, "crizy", true},
                      KitCase{Name::TAONG_G, "taong_g", true}, KitCase{Name::D3000, "d3000", true},
                      KitCase{Name::GEN_BANTAY, "genbantay", false}, KitCase{Name::GIRLY, "girly", true}),
    [](const auto& info) { return std::string(info.param.setup); });

TEST(KlonderKits, TheRosterIsTheEightKlondersEachWithAKit) {
    std::vector<Name> names;
    for (const KlonderRecord* k : Roster()) {
        names.push_back(k->klonder.characterName);
        EXPECT_NE(k->klonder.package, nullptr) << k->klonder.data.characterName;
    }
    EXPECT_EQ(names, (std::vector<Name>{Name::TAVRIN, Name::MAYOR, Name::CHOWKAT, Name::CRIZY, Name::TAONG_G,
                                        Name::D3000, Name::GEN_BANTAY, Name::GIRLY}));
}

}  // namespace

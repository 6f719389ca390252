// One opening of a loot jar: 20 token draws from a non-replacing 40-row token table (each row
// weighed by whether its klonder is unlocked), 3 pet-food draws and
// 2 orb draws, with the warning line every draw writes. The anchor makes the same draws with the
// standard library's weighted distribution and nothing else.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Anchors.h"
#include "core/items/TokenItem.h"
#include "economy/LootJar.h"
#include "engine/util/Log.h"
#include "hub/CharacterSelectData.h"
#include "platform/Platform.h"

namespace {

struct JarSetup {
    std::vector<std::unique_ptr<InventoryItem>> items;
    std::vector<std::unique_ptr<CharacterSelectData>> klonders;
    LootJar jar;

    JarSetup() {
        engine::Log::SetEchoToStderr(false);
        platform::Platform::InstallTestDoubles("/tmp");
        for (int i = 0; i < 40; ++i) {
            auto klonder = std::make_unique<CharacterSelectData>();
            klonder->data.id = i;
            klonder->data.unlocked = i % 3 == 0;
            auto token = std::make_unique<TokenItem>();
            token->id = 100 + i;
            token->name = "Token " + std::to_string(i);
            token->currencyType = InventoryItem::CurrencyType::TANSAN;
            token->characterData = klonder.get();
            jar.tokens.dropRates.push_back(
                {token.get(), 1, 5.0f + static_cast<float>(i % 7), i % 4 ? -1 : 2, ""});
            items.push_back(std::move(token));
            klonders.push_back(std::move(klonder));
        }
        for (int i = 0; i < 18; ++i) {
            auto item = std::make_unique<InventoryItem>();
            item->id = 200 + i;
            item->name = "Material " + std::to_string(i);
            (i < 10 ? jar.petFoods : jar.orbs)
                .dropRates.push_back({item.get(), 1, 10.0f + static_cast<float>(i), -1, ""});
            items.push_back(std::move(item));
        }
        jar.tokenCount = 20;
        jar.petFoodCount = 3;
        jar.orbCount = 2;
    }
};

void BM_LootJarOpening(benchmark::State& state) {
    JarSetup setup;
    for (auto _ : state) {
        auto loots = setup.jar.GetLoots(0, 0, 0);
        benchmark::DoNotOptimize(loots.data());
        engine::Log::ClearEntries();  // the recording sink would grow without end
    }
}
BENCHMARK(BM_LootJarOpening);

void BM_RawWeightedDraws(benchmark::State& state) {
    std::vector<double> tokens, pets, orbs;
    for (int i = 0; i < 40; ++i) tokens.push_back(5.0 + i % 7);
    for (int i = 0; i < 18; ++i) (i < 10 ? pets : orbs).push_back(10.0 + i);
    std::mt19937 rng(1);
    for (auto _ : state) {
        std::discrete_distribution<int> t(tokens.begin(), tokens.end()), p(pets.begin(), pets.end()),
            o(orbs.begin(), orbs.end());
        int sum = 0;
        for (int i = 0; i < 20; ++i) sum += t(rng);
        for (int i = 0; i < 3; ++i) sum += p(rng);
        for (int i = 0; i < 2; ++i) sum += o(rng);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawWeightedDraws);

const bool kAnchored = bench::Compare("BM_LootJarOpening", "BM_RawWeightedDraws");

}  // namespace

BENCH_ANCHORED_MAIN()

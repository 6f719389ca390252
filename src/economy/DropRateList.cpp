/*
 * Draws weighted random items from a table. GetRandomItems first fills the working rows, whole or
 * as a random subset, then sets the ceiling from them, and only then draws once per requested
 * item; GetRandomRatedItem relies on both steps having run. CombinedDropRateList joins several
 * tables into one that is drawn the same way.
 */
#include "economy/DropRateList.h"

#include <cstdint>
#include <string>

#include "core/items/InventoryItem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/DateTime.h"
#include "services/RemoteConfigManager.h"

bool DropRate::IsActive() const {
    return RemoteConfigManager::IsActive(remoteKey);
}

bool RemoteItemDrop::IsActive() const {
    return RemoteConfigManager::IsActive(remoteKey);
}

namespace {
// The log line's time, written out once a second: an opening draws dozens of times.
const std::string& DrawTimeText() {
    static std::int64_t second = -1;
    static std::string text;
    const platform::DateTime now = platform::Clock::Now();
    const std::int64_t s = now.ticks / platform::TimeSpan::TicksPerSecond;
    if (s != second) {
        second = s;
        text = now.ToString();
    }
    return text;
}
}  // namespace

float DropRandomUpTo(float max) {
    return engine::Random::Range(0.0f, max);
}

float DropRateList::GetTotalDropRate() const {
    float total = 0;
    for (const auto& d : dropRates) total += d.dropRate;
    return total;
}

void DropRateList::SetTotalAsMaxRate() {
    maxDropRate = GetTotalDropRate();
}

void DropRateList::SetCustomDropRate() {
    customDropRate.clear();
    if (maxDropType <= 0) {
        customDropRate = dropRates;
        return;
    }
    // An empty table has no index to draw.
    if (dropRates.empty()) return;
    std::vector<int> picked;
    for (int attempt = 0; attempt < maxDropType; ++attempt) {
        const int index = engine::Random::Range(0, static_cast<int>(dropRates.size()));
        bool seen = false;
        for (int p : picked) seen = seen || p == index;
        // So maxDropType is an upper bound: with 3 attempts picking rows 4, 4 and 1, the subset
        // has two rows.
        if (seen) continue;  // the attempt still counts
        picked.push_back(index);
        customDropRate.push_back(dropRates[static_cast<std::size_t>(index)]);
    }
}

void DropRateList::SetCustomMaxDropRate() {
    // A subset, or a table whose rows run out, takes the sum of its working weights as ceiling, so
    // a draw stays within them. A replacing whole table keeps maxDropRate and with it the chance
    // of nothing.
    if (maxDropType > 0 || availableNonReplacing) {
        customMaxDropRate = 0;
        for (const auto& d : customDropRate) customMaxDropRate += d.dropRate;
    } else {
        customMaxDropRate = maxDropRate;
    }
}

std::vector<ItemAmountPair::Ptr> DropRateList::GetRandomItems(int totalItemCount) {
    SetCustomDropRate();
    SetCustomMaxDropRate();
    std::vector<ItemAmountPair::Ptr> result;
    for (int i = 0; i < totalItemCount; ++i) {
        ItemAmountPair::Ptr drawn = GetRandomRatedItem();
        if (!drawn) continue;
        bool merged = false;
        for (auto& pair : result) {
            if (pair->inventoryItem != drawn->inventoryItem) continue;
            pair->amount += drawn->amount;
            merged = true;
            break;
        }
        if (!merged) result.push_back(drawn);
    }
    // Copies the pointers, not the pairs: a caller that changes an amount in the result changes it
    // here too.
    lootedItems = result;
    return result;
}

ItemAmountPair::Ptr DropRateList::GetRandomRatedItem() {
    const float r = engine::Random::Range(0.0f, customMaxDropRate);
    float sum = 0;
    int candidate = -1;
    for (std::size_t i = 0; i < customDropRate.size(); ++i) {
        const DropRate& row = customDropRate[i];
        sum += row.dropRate;
        // With weights 50 and 30 and a ceiling of 100, r = 60 passes the first row (sum 50) and
        // takes the second (sum 80), while r = 90 passes both and gives nothing.
        if (r > sum) continue;
        // A used-up row does not end the search: the sum has already reached r, so the next row
        // still available takes the draw.
        if (!availableNonReplacing || row.available == -1 || row.available >= 1) {
            candidate = static_cast<int>(i);
            break;
        }
    }
    engine::Log::Warning("Loot index " + std::to_string(candidate) + " " + DrawTimeText());
    if (candidate < 0) return nullptr;
    DropRate& row = customDropRate[static_cast<std::size_t>(candidate)];
    auto pair = ItemAmountPair::Make(row.inventoryItem, row.amount);
    if (availableNonReplacing && row.available != -1) {
        --row.available;
        if (row.available < 1) {
            row.dropRate = 0;
            // Takes the spent row's weight out of the ceiling: of 50 and 30 with the first used
            // up, 30 remains. With the old ceiling, later draws could land beyond the rows left.
            SetCustomMaxDropRate();
        }
    }
    return pair;
}

float CombinedDropRateList::GetTotalDropRate() const {
    float total = 0;
    for (const auto& list : dropRateLists) total += list.totalDropRate();
    return total;
}

void CombinedDropRateList::AppendLists() {
    // Starting afresh keeps a second call from doubling the rows. Rows and ceilings alone carry
    // over; availableNonReplacing and maxDropType stay at their defaults whatever the source lists
    // had set.
    newDropRateList = DropRateList();
    // The default of 100 would otherwise be added to the lists' ceilings.
    newDropRateList.maxDropRate = 0;
    for (const auto& list : dropRateLists) {
        newDropRateList.dropRates.insert(newDropRateList.dropRates.end(), list.dropRates.begin(),
                                         list.dropRates.end());
        newDropRateList.maxDropRate += list.maxDropRate;
    }
}

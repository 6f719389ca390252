#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "engine/util/Random.h"

class InventoryItem;

// One row of a weighted drop table: a draw of this row gives `amount` of `inventoryItem`.
// A value record: tables copy their rows.
struct DropRate {
    InventoryItem* inventoryItem = nullptr;
    int amount = 0;
    float dropRate = 0;  // the row's weight
    int available = -1;  // draws left in a non-replacing table; -1 = unlimited
    std::string remoteKey;

    // On with no key; with a key only while the remote value is exactly 1.
    bool IsActive() const;
};

// A fixed extra drop switched by a remote key (the draws' remote drops).
struct RemoteItemDrop {
    ItemAmountPair itemAmountPair;
    std::string remoteKey;

    bool IsActive() const;
};

// A weighted drop table: design data inside its owner (a loot jar, a dispatch or auto-loot asset),
// or built at run time by its owner. Weights are relative; with the default ceiling of 100 they
// read as percentages, and weights summing below the ceiling leave a band that gives nothing.
//
// Every call draws from its own copy of the rows: counts spent and weights zeroed in a
// non-replacing call never reach the table, so the design record gives the same odds every call.
class DropRateList {
public:
    std::vector<DropRate> dropRates;
    bool availableNonReplacing = false;            // draws honour each row's `available`
    std::vector<ItemAmountPair::Ptr> lootedItems;  // the result of the last GetRandomItems
    float maxDropRate = 100;                       // ceiling of replacing whole-table draws
    int maxDropType = -1;                          // random row picks forming one call's subset; <= 0: all
    std::vector<DropRate> customDropRate;          // working rows of the current call
    float customMaxDropRate = 0;                   // ceiling of the current call

    // Makes `totalItemCount` draws; equal items merge into the pair of their first draw, in the
    // order items first came up. Also kept in lootedItems.
    std::vector<ItemAmountPair::Ptr> GetRandomItems(int totalItemCount);

    // The ceiling becomes the sum of the weights, so a replacing draw always gives a row.
    void SetTotalAsMaxRate();
    float GetTotalDropRate() const;
    float totalDropRate() const { return GetTotalDropRate(); }

    // The steps of a call.
    void SetCustomDropRate();
    void SetCustomMaxDropRate();
    // One draw from the working rows; nullptr for nothing. Logs "Loot index N <time>" (warning).
    ItemAmountPair::Ptr GetRandomRatedItem();
};

// A weighted pick of any object (the premium shop's daily featured offer). Entries are never
// used up.
template <typename T>
class GenericDropRateList {
public:
    struct GenericDropRate {
        T* obj = nullptr;
        float rate = 0;
    };
    std::vector<GenericDropRate> dropRates;
    float maxRate = 0;

    void AddRate(T* obj, float rate) { dropRates.push_back({obj, rate}); }
    void SetTotalAsMaxRate() {
        maxRate = 0;
        for (const auto& d : dropRates) maxRate += d.rate;
    }
    void SetMaxRate(float rate) { maxRate = rate; }
    // The first entry whose running sum reaches r in [0, maxRate]; nullptr beyond the total.
    T* GetRandomDrop() const { return DropAt(RandomUpTo(maxRate)); }
    // The same from another generator than the engine's.
    T* GetRandomDrop(engine::RandomSource& random) const { return DropAt(random.NextFloat01() * maxRate); }
    T* DropAt(float r) const {
        float sum = 0;
        for (const auto& d : dropRates) {
            sum += d.rate;
            if (r <= sum) return d.obj;
        }
        return nullptr;
    }

private:
    static float RandomUpTo(float max);
};

// Several tables joined into one (rows in list order; ceiling the sum of the lists' ceilings).
class CombinedDropRateList {
public:
    std::vector<DropRateList> dropRateLists;
    DropRateList newDropRateList;

    float GetTotalDropRate() const;
    float totalDropRate() const { return GetTotalDropRate(); }
    void AppendLists();
};

float DropRandomUpTo(float max);

template <typename T>
float GenericDropRateList<T>::RandomUpTo(float max) {
    return DropRandomUpTo(max);
}

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/items/InventoryItem.h"
#include "platform/DateTime.h"
#include "platform/KeyValueStore.h"

// A fresh save: an in-memory key-value store, an empty temporary data folder, the clock held
// at a fixed local time, an empty log, a reset engine and no manager instances.
class FoundFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::MemoryKeyValueStore& Store();
    // Engine frames (the wall clock does not move with them).
    static void Step(int frames = 1, float dt = 1.0f / 60.0f);
    const std::string& DataPath() const { return dataPath_; }
    // Writes raw bytes into a data-folder file (creating its folder).
    void WriteRawFile(const std::string& relative, const std::string& bytes);

    static platform::DateTime Noon() { return platform::DateTime(2026, 3, 10, 12, 0, 0); }
    // A settings object (no values file) with energy switched on or off.
    static void SetEnergyOn(bool on);

private:
    std::string dataPath_;
};

// A small catalogue: gems 0, coins 1, energy 2 (SCRIPTED 0), a token 10 and an orb 20.
struct FoundCatalogue {
    FoundCatalogue();
    std::vector<InventoryItem*> List() const;

    std::vector<std::unique_ptr<InventoryItem>> owned;
    InventoryItem* gems;
    InventoryItem* coins;
    InventoryItem* energy;
    InventoryItem* token;
    InventoryItem* orb;
};

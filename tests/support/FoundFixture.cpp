/*
 * Gives a test a reset engine, fake platform services and a private temporary folder, and undoes
 * all of it afterwards. The folder comes first because the test doubles are installed on its path,
 * and it is deleted last, once engine and platform have been reset. The catalogue at the end is
 * independent of that cycle: it owns a handful of items and hands them out as raw pointers.
 */
#include "support/FoundFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/items/TokenItem.h"
#include "core/settings/GlobalSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

void FoundFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klonders-found-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` must be writable and afterwards holds the
    // real folder name. A failed ASSERT leaves SetUp here.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataPath_ = pattern;
    engine::Engine::ResetForTests();
    platform::Platform::InstallTestDoubles(dataPath_);
    platform::Clock::SetOverride(Noon());
    engine::Log::ClearEntries();
}

void FoundFixture::TearDown() {
    engine::Engine::ResetForTests();
    platform::Clock::ClearOverride();
    platform::Platform::Reset();
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of the teardown.
    std::filesystem::remove_all(dataPath_, ec);
}

void FoundFixture::Step(int frames, float dt) {
    engine::Engine::StepFrames(frames, dt);
}

platform::MemoryKeyValueStore& FoundFixture::Store() {
    // A reference cast throws std::bad_cast when the installed store is not the in-memory one.
    return dynamic_cast<platform::MemoryKeyValueStore&>(platform::Platform::Store());
}

void FoundFixture::WriteRawFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::path path = std::filesystem::path(dataPath_) / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line endings as given, an existing file is overwritten, and the temporary
    // stream closes at the end of the statement, so the bytes can be read back at once.
    std::ofstream(path, std::ios::binary) << bytes;
}

void FoundFixture::SetEnergyOn(bool on) {
    auto* settings = engine::GameObject::Create("Settings");
    settings->SetActive(false);  // its values are set before it wakes
    auto* global = settings->AddComponent<GlobalSettings>();
    global->loadValuesFile = false;
    global->values.energyOn = on;
    settings->SetActive(true);
}

FoundCatalogue::FoundCatalogue() {
    auto add = [this](std::unique_ptr<InventoryItem> item, int id, const char* name,
                      InventoryItem::CurrencyType type) {
        item->id = id;
        item->name = name;
        item->currencyType = type;
        // Only the owning pointer moves; the item stays at its heap address, so the returned
        // pointer survives later growth of `owned`.
        owned.push_back(std::move(item));
        return owned.back().get();
    };
    using T = InventoryItem::CurrencyType;
    gems = add(std::make_unique<InventoryItem>(), 0, "Gems", T::GEM);
    coins = add(std::make_unique<InventoryItem>(), 1, "Coins", T::COIN);
    energy = add(std::make_unique<InventoryItem>(), 2, "Energy", T::SCRIPTED);
    token = add(std::make_unique<TokenItem>(), 10, "Tavrin Token", T::TANSAN);
    orb = add(std::make_unique<InventoryItem>(), 20, "Tavrin Orb", T::ORB);
}

std::vector<InventoryItem*> FoundCatalogue::List() const {
    std::vector<InventoryItem*> list;
    for (const auto& item : owned) list.push_back(item.get());
    return list;
}

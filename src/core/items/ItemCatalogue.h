#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/items/InventoryItem.h"

// The item definitions of data/items.json, loaded once and read-only afterwards. A bad file
// loads nothing: every problem is logged naming the file, the record and the field.
class ItemCatalogue {
public:
    // The klonders tokens may name (`Character::CharacterName`).
    static const std::vector<std::string>& CharacterNames();
    static std::string DefaultPath();  // data/items.json of the source tree

    bool LoadFile(const std::string& path);
    bool LoadJson(const nlohmann::json& root, const std::string& fileName);

    const std::vector<std::unique_ptr<InventoryItem>>& Items() const { return items_; }
    // The catalogue in file order, as the inventory's itemsList.
    std::vector<InventoryItem*> ItemsList() const;
    InventoryItem* EnergyItem() const { return energyItem_; }
    InventoryItem* Find(int id) const;
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::vector<std::unique_ptr<InventoryItem>> items_;
    InventoryItem* energyItem_ = nullptr;
    std::vector<std::string> errors_;
};

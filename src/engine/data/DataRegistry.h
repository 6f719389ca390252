#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/MethodArg.h"
#include "engine/data/DataErrors.h"
#include "engine/data/DataReader.h"

namespace engine {

class DataRegistry;

// Handed to a record type's link step, which runs after every record of every type has been
// parsed: it resolves references into pointers and checks rules that span records.
class DataLinkContext {
public:
    DataLinkContext(DataRegistry& registry, const std::string& file, const std::string& record,
                    DataErrors& errors)
        : registry_(registry), file_(file), record_(record), errors_(errors) {}

    DataRegistry& registry() { return registry_; }
    const std::string& File() const { return file_; }
    const std::string& Record() const { return record_; }
    void Error(std::string field, std::string message) {
        errors_.Add(file_, record_, std::move(field), std::move(message));
    }
    DataErrors& Errors() { return errors_; }

    // Another record, writable (it may not be linked yet); nullptr when absent or of another C++ type.
    template <class T>
    T* Mutable(std::string_view type, std::string_view id);

private:
    DataRegistry& registry_;
    const std::string& file_;
    const std::string& record_;
    DataErrors& errors_;
};

// The design data: read-only typed records by type name and id, loaded once from data/*.json.
//
// A record type is registered with a name ("sprite"), a source under the data folder (a file such as
// "sprites.json", or a folder such as "animation", meaning every *.json in it and below, in name
// order), the section of each file that lists its records, a parse function and an optional link
// function. A data file is a JSON object whose keys are sections (keys starting with '_' or '$' are
// comments); each section is a list of records, and every record is an object with a unique string
// "id". For example sprites.json:
//
//     { "sprites": [ { "id": "hero_idle", "size": [1, 1.5], "color": "#e0a040", "label": "Hero" } ] }
//
// registered by
//
//     data.RegisterType<Sprite>("sprite", "sprites.json", "sprites", [](DataReader& r) {
//         Sprite s; s.id = r.RecordId(); s.size = r.OptVector2("size", {1, 1}); ... return s; });
//
// Two other shapes of type: numbered records, whose ids are whole numbers ({"id": 10}), and a
// file's own record, the fields of a whole file beside the sections other types list in it:
//
//     { "energyItem": 2, "items": [ { "id": 0, "name": "Gems" }, { "id": 2, "name": "Energy" } ] }
//
//     data.RegisterNumberedType<Item>("item", "items.json", "items", ParseItem);
//     data.RegisterFileType<Catalogue>("itemCatalogue", "items.json", "catalogue", ParseCatalogue);
//
// Numbered ids are kept, looked up and named in messages as their decimal text ("10"); a
// reference to a numbered record gives the number. A file's record has the id given at
// registration; its reader sees the file without the other types' sections.
//
// Loading reads every file, collects every id first (so references may point forward or into other
// files), parses every record through a DataReader, then links. The files are read into documents on
// a few threads; ids, records and links are done on the calling thread, in load order. Each broken field adds a DataError
// naming the file, the record and the field; loading goes on so that one run reports them all.
// A record with errors is still stored, holding the defaults its reader returned; Loaded() says
// whether the last load was clean.
class DataRegistry {
public:
    template <class T>
    using Parser = std::function<T(DataReader&)>;
    template <class T>
    using Linker = std::function<void(T&, DataLinkContext&)>;

    DataRegistry() = default;
    DataRegistry(const DataRegistry&) = delete;
    DataRegistry& operator=(const DataRegistry&) = delete;

    // Registering a type name twice replaces the earlier registration.
    template <class T>
    void RegisterType(std::string type, std::string source, std::string section, Parser<T> parse,
                      Linker<T> link = {}) {
        Register<T>(Kind::Records, std::move(type), std::move(source), std::move(section), std::move(parse),
                    std::move(link));
    }
    template <class T>
    void RegisterNumberedType(std::string type, std::string source, std::string section, Parser<T> parse,
                              Linker<T> link = {}) {
        Register<T>(Kind::Numbered, std::move(type), std::move(source), std::move(section), std::move(parse),
                    std::move(link));
    }
    // `file` is a ".json" source; the one record is `id`.
    template <class T>
    void RegisterFileType(std::string type, std::string file, std::string id, Parser<T> parse,
                          Linker<T> link = {}) {
        Register<T>(Kind::File, std::move(type), std::move(file), std::move(id), std::move(parse),
                    std::move(link));
    }
    bool IsRegistered(std::string_view type) const { return FindType(type) != nullptr; }
    bool HasNumberedIds(std::string_view type) const;
    // The registered type names, in registration order.
    std::vector<std::string> Types() const;
    // Whether some registered type reads the file at `file` (a path under the data folder, such as
    // "combat/fighters.json"): its source is that file or a folder holding it.
    bool Reads(std::string_view file) const;

    // True once a load has read every registered type without a complaint; false before, after a
    // load with complaints, after Clear or Reset, and when a type has been registered since.
    bool Loaded() const { return loaded_; }

    // Loads every registered type, replacing the records loaded before. Every complaint is logged
    // as an error line and returned.
    DataErrors Load(const std::string& dataDir);
    DataErrors Load() { return Load(DesignDataDir()); }
    // Load, then throw DataLoadError carrying every complaint: start-up stops with one message.
    void LoadOrThrow(const std::string& dataDir);
    void LoadOrThrow() { LoadOrThrow(DesignDataDir()); }
    // Load from in-memory files keyed by their path under the data folder (tests and tools).
    DataErrors LoadFromTexts(const std::map<std::string, std::string>& files);

    // Look-ups. Find gives nullptr for an unknown type or id, or when T is not the type's record class.
    template <class T>
    const T* Find(std::string_view type, std::string_view id) const;
    template <class T>
    const T* Find(const AssetRef& ref) const {
        return Find<T>(ref.type, ref.id);
    }
    // Shares ownership: for holders that may outlive a reload.
    template <class T>
    std::shared_ptr<const T> FindShared(std::string_view type, std::string_view id) const;
    bool Contains(std::string_view type, std::string_view id) const;
    bool Contains(const AssetRef& ref) const { return Contains(ref.type, ref.id); }
    // Ids of a type in load order (files in name order, records in file order).
    std::vector<std::string> Ids(std::string_view type) const;
    template <class T>
    std::vector<const T*> All(std::string_view type) const;
    // The file a record came from ("" when unknown).
    std::string FileOf(std::string_view type, std::string_view id) const;

    // Drops the records, keeps the registered types.
    void Clear();
    // Drops records and types.
    void Reset();

    // The design-data folder: SetDesignDataDir's value, else the environment variable
    // KLONDERS_DATA_DIR, else the build's KLONDERS_DATA_DIR (the source tree's data/).
    static std::string DesignDataDir();
    static void SetDesignDataDir(std::string dir);  // "" goes back to the default

    // The game's registry, filled at start-up. Tests may use their own instances.
    static DataRegistry& Main();

private:
    friend class DataLinkContext;
    friend class DataReader;  // checks a reference with one look-up of its type

    // Looks ids up by string_view without making a string of them.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    struct Slot {
        std::string id;
        std::string file;
        const JsonNode* json = nullptr;  // only during a load
        std::shared_ptr<void> value;
    };
    enum class Kind { Records, Numbered, File };
    struct TypeEntry {
        Kind kind = Kind::Records;
        std::string type, source;
        std::string section;  // for Kind::File, the record's id
        std::type_index cppType = typeid(void);
        std::function<std::shared_ptr<void>(DataReader&)> parse;
        std::function<void(void*, DataLinkContext&)> link;
        std::vector<Slot> records;
        std::unordered_map<std::string, std::size_t, IdHash, std::equal_to<>> index;
    };

    TypeEntry* FindType(std::string_view type);
    const TypeEntry* FindType(std::string_view type) const;
    const Slot* FindSlot(std::string_view type, std::string_view id) const;
    void* FindValue(std::string_view type, std::string_view id, std::type_index cppType) const;
    DataErrors LoadFiles(std::map<std::string, JsonDocument> files, DataErrors errors);
    void RegisterErased(std::unique_ptr<TypeEntry> entry);
    template <class T>
    void Register(Kind kind, std::string type, std::string source, std::string section, Parser<T> parse,
                  Linker<T> link);

    std::vector<std::unique_ptr<TypeEntry>> types_;
    // Type names to entries: records are looked up by type name by the ten thousand at a load.
    std::unordered_map<std::string_view, TypeEntry*> typeIndex_;
    bool loaded_ = false;
};

template <class T>
void DataRegistry::Register(Kind kind, std::string type, std::string source, std::string section,
                            Parser<T> parse, Linker<T> link) {
    auto entry = std::make_unique<TypeEntry>();
    entry->kind = kind;
    entry->type = std::move(type);
    entry->source = std::move(source);
    entry->section = std::move(section);
    entry->cppType = typeid(T);
    entry->parse = [parse = std::move(parse)](DataReader& r) -> std::shared_ptr<void> {
        return std::make_shared<T>(parse(r));
    };
    if (link) {
        entry->link = [link = std::move(link)](void* p, DataLinkContext& ctx) {
            link(*static_cast<T*>(p), ctx);
        };
    }
    RegisterErased(std::move(entry));
}

template <class T>
const T* DataRegistry::Find(std::string_view type, std::string_view id) const {
    return static_cast<const T*>(FindValue(type, id, typeid(T)));
}

template <class T>
std::shared_ptr<const T> DataRegistry::FindShared(std::string_view type, std::string_view id) const {
    const TypeEntry* t = FindType(type);
    if (!t || t->cppType != typeid(T)) return nullptr;
    auto it = t->index.find(id);
    if (it == t->index.end()) return nullptr;
    return std::static_pointer_cast<const T>(t->records[it->second].value);
}

template <class T>
std::vector<const T*> DataRegistry::All(std::string_view type) const {
    std::vector<const T*> out;
    const TypeEntry* t = FindType(type);
    if (!t || t->cppType != typeid(T)) return out;
    for (auto& s : t->records)
        if (s.value) out.push_back(static_cast<const T*>(s.value.get()));
    return out;
}

template <class T>
T* DataLinkContext::Mutable(std::string_view type, std::string_view id) {
    return static_cast<T*>(registry_.FindValue(type, id, typeid(T)));
}

}  // namespace engine

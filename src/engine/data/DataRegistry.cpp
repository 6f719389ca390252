/*
 * Finds the design-data files of the registered types, reads them on up to four threads and turns
 * their records into typed objects, looked up by type name and id. Load lists the files and passes
 * them to ReadFiles, while LoadFromTexts parses texts it is given; both end in LoadFiles, which
 * collects ids, parses records, drops those that failed and links the rest. types_ owns the
 * entries and sets the order they load in, and typeIndex_ points into it. Types have to be
 * registered before a load, and a raw pointer from a look-up may dangle once the records are
 * cleared or loaded again.
 */
#include "engine/data/DataRegistry.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <list>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "engine/util/Log.h"

#ifndef KLONDERS_DATA_DIR
// A relative path, so this default is resolved against the working directory of the process.
#define KLONDERS_DATA_DIR "data"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so the folder can be set even while other statics
// are still being initialised. Empty means no override.
std::string& DataDirOverride() {
    static std::string dir;
    return dir;
}

bool IsCommentKey(std::string_view key) {
    return !key.empty() && (key[0] == '_' || key[0] == '$');
}

bool IsJsonFile(const std::string& rel) {
    // The size test keeps the subtraction from wrapping below zero, and being strict it also
    // refuses a bare ".json" with no name before it.
    return rel.size() > 5 && rel.compare(rel.size() - 5, 5, ".json") == 0;
}

// Does the file at `rel` belong to `source` (the file itself, or a folder holding it)?
bool InSource(const std::string& rel, const std::string& source) {
    if (rel == source) return true;
    // A source that is itself a file matches nothing but its own path.
    if (IsJsonFile(source)) return false;
    std::string prefix = source;
    // The closing slash stops a folder from claiming its neighbours: "animation" becomes
    // "animation/", which matches "animation/run.json" but not "animation2/run.json".
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    return rel.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string DataRegistry::DesignDataDir() {
    if (!DataDirOverride().empty()) return DataDirOverride();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("KLONDERS_DATA_DIR"); env && *env) return env;
    return KLONDERS_DATA_DIR;
}

void DataRegistry::SetDesignDataDir(std::string dir) {
    DataDirOverride() = std::move(dir);
}

DataRegistry& DataRegistry::Main() {
    static DataRegistry registry;
    return registry;
}

// Stores an entry whose C++ type is already hidden behind void pointers. A replacement takes the
// old entry's place in types_, so the load order of the other types stays as it was.
void DataRegistry::RegisterErased(std::unique_ptr<TypeEntry> entry) {
    loaded_ = false;
    if (auto it = typeIndex_.find(entry->type); it != typeIndex_.end()) {
        // The index holds plain pointers, so the owning unique_ptr has to be searched for before
        // it can be replaced.
        for (auto& t : types_) {
            if (t.get() != it->second) continue;
            // The key is a view of the old entry's name: it goes with it.
            typeIndex_.erase(it);
            t = std::move(entry);
            // The key views the name inside the heap-allocated entry, which stays put when types_
            // grows.
            typeIndex_.emplace(t->type, t.get());
            return;
        }
    }
    types_.push_back(std::move(entry));
    typeIndex_.emplace(types_.back()->type, types_.back().get());
}

DataRegistry::TypeEntry* DataRegistry::FindType(std::string_view type) {
    auto it = typeIndex_.find(type);
    return it == typeIndex_.end() ? nullptr : it->second;
}

const DataRegistry::TypeEntry* DataRegistry::FindType(std::string_view type) const {
    auto it = typeIndex_.find(type);
    return it == typeIndex_.end() ? nullptr : it->second;
}

// The slot returned lives in the type's records vector, so the pointer is good only until that
// vector changes.
const DataRegistry::Slot* DataRegistry::FindSlot(std::string_view type, std::string_view id) const {
    const TypeEntry* t = FindType(type);
    if (!t) return nullptr;
    auto it = t->index.find(id);
    return it == t->index.end() ? nullptr : &t->records[it->second];
}

void* DataRegistry::FindValue(std::string_view type, std::string_view id, std::type_index cppType) const {
    const TypeEntry* t = FindType(type);
    // The value is stored as void, so this exact type match is what makes the callers' static_cast
    // valid. A base class of the record's type does not match.
    if (!t || t->cppType != cppType) return nullptr;
    auto it = t->index.find(id);
    if (it == t->index.end()) return nullptr;
    // May be null while records are still being parsed: ids are indexed before the values exist.
    return t->records[it->second].value.get();
}

bool DataRegistry::HasNumberedIds(std::string_view type) const {
    const TypeEntry* t = FindType(type);
    return t && t->kind == Kind::Numbered;
}

std::vector<std::string> DataRegistry::Types() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->type);
    return out;
}

bool DataRegistry::Reads(std::string_view file) const {
    const std::string rel(file);
    if (!IsJsonFile(rel)) return false;
    for (auto& t : types_)
        if (InSource(rel, t->source)) return true;
    return false;
}

bool DataRegistry::Contains(std::string_view type, std::string_view id) const {
    return FindSlot(type, id) != nullptr;
}

std::vector<std::string> DataRegistry::Ids(std::string_view type) const {
    std::vector<std::string> out;
    if (const TypeEntry* t = FindType(type))
        for (auto& s : t->records) out.push_back(s.id);
    return out;
}

std::string DataRegistry::FileOf(std::string_view type, std::string_view id) const {
    const Slot* s = FindSlot(type, id);
    return s ? s->file : std::string();
}

void DataRegistry::Clear() {
    loaded_ = false;
    for (auto& t : types_) {
        // The index holds positions in records, so the two have to be emptied together.
        t->records.clear();
        t->index.clear();
    }
}

void DataRegistry::Reset() {
    loaded_ = false;
    // The index goes first because its keys are views of names owned by the entries.
    typeIndex_.clear();
    types_.clear();
}

namespace {

// One file to read, or a folder found missing, in the order loading meets them.
struct LoadStep {
    std::string rel;            // the file, under the data folder
    std::string path;           // "" for a missing folder
    // Several steps may share one read.
    std::size_t read = 0;       // index of the file's read
    std::string missingFolder;  // the message for a missing folder
};

// The result slot for one file. It has its own error list, so the reading threads share no
// DataErrors and need no lock.
struct FileRead {
    std::string rel, path;
    std::optional<JsonDocument> doc;
    DataErrors errors;
    std::exception_ptr failure;
};

// Reads and parses the files on a few threads. Each file's document is built and its scratch
// freed on the thread that read it; the caller takes the documents and complaints in its order.
void ReadFiles(std::vector<FileRead>& reads) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to exactly one thread, so no two write the same FileRead. The
        // vector must not grow while this runs.
        for (std::size_t i; (i = next.fetch_add(1)) < reads.size();) {
            FileRead& r = reads[i];
            try {
                r.doc = JsonDocument::ReadFile(r.path, r.rel, r.errors);
            } catch (...) {
                // An exception that left a thread's function would end the program, so it is kept
                // here and rethrown by the caller's thread.
                r.failure = std::current_exception();
            }
        }
    };
    // One thread per eight files, rounded up, within four and the hardware's count, which may be
    // reported as 0 and is then taken as 1. For 9 files (9 + 7) / 8 gives 2; for none it gives 0
    // and no thread is started.
    const std::size_t threads =
        std::min<std::size_t>({4, std::max(1u, std::thread::hardware_concurrency()), (reads.size() + 7) / 8});
    std::vector<std::thread> pool;
    // A thread the system refuses leaves its share to the others.
    try {
        // Counts from 1 because the calling thread does a share of the work itself.
        for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    // All threads are joined before anything is rethrown: they use this function's locals, and
    // destroying a joinable thread ends the program.
    for (auto& t : pool) t.join();
    // With several failures, the first in list order is thrown, not the first to happen.
    for (auto& r : reads)
        if (r.failure) std::rethrow_exception(r.failure);
}

}  // namespace

DataErrors DataRegistry::Load(const std::string& dataDir) {
    std::vector<LoadStep> steps;
    std::vector<FileRead> reads;
    std::map<std::string, std::size_t, std::less<>> readOf;
    auto readFile = [&](std::string rel, std::string path) {
        // reads.size() is the index a new read will get. A path met before keeps its old index, so
        // with the sources "combat" and "combat/fighters.json" the fighters file is read once but
        // has two steps.
        auto [it, added] = readOf.try_emplace(rel, reads.size());
        if (added) reads.push_back(FileRead{rel, std::move(path), std::nullopt, {}, nullptr});
        // "file" only marks the step as not being a missing folder; the real path is in the
        // FileRead.
        steps.push_back(LoadStep{std::move(rel), "file", it->second, ""});
    };
    std::set<std::string> seen;
    for (auto& t : types_) {
        const std::string& source = t->source;
        // Types often share a source, such as two types listed in "items.json"; it is walked once.
        if (!seen.insert(source).second) continue;
        fs::path full = fs::path(dataDir) / source;
        std::error_code ec;
        if (IsJsonFile(source)) {
            readFile(source, full.string());
            continue;
        }
        if (!fs::is_directory(full, ec)) {
            steps.push_back(LoadStep{source, "", 0, "folder is missing (" + full.string() + ")"});
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(full, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            // The entry's path is the folder's with names appended, so the relative path is lexical:
            // no look-up of every part of it on the disk, and a linked file keeps its own name.
            std::string rel = it->path().lexically_relative(dataDir).generic_string();
            if (IsJsonFile(rel)) readFile(rel, (fs::path(dataDir) / rel).string());
        }
    }
    ReadFiles(reads);

    // In load order, as if read one after the other: a file read already is not read again, and
    // one that failed is tried (and complained of) again.
    DataErrors errors;
    // Sorted by path, so records load in name order whatever order the directory walk gave.
    std::map<std::string, JsonDocument> files;
    for (LoadStep& step : steps) {
        if (step.path.empty()) {
            errors.Add(step.rel, "", "", std::move(step.missingFolder));
            continue;
        }
        if (files.count(step.rel)) continue;
        FileRead& r = reads[step.read];
        // Appended without being moved from, since a later step for the same failed file adds
        // these complaints again.
        errors.Append(r.errors);
        // The document is moved out once; later steps for this path stop at the check above and
        // never touch the emptied one.
        if (r.doc) files.emplace(step.rel, std::move(*r.doc));
    }
    return LoadFiles(std::move(files), std::move(errors));
}

DataErrors DataRegistry::LoadFromTexts(const std::map<std::string, std::string>& texts) {
    DataErrors errors;
    std::map<std::string, JsonDocument> files;
    for (auto& [rel, text] : texts)
        if (auto doc = JsonDocument::Parse(text, rel, errors)) files.emplace(rel, std::move(*doc));
    for (auto& t : types_) {
        if (!IsJsonFile(t->source)) continue;
        // Looks in the given texts, not in the parsed files, so a text that failed to parse is not
        // also reported as missing.
        bool found = texts.count(t->source) > 0;
        if (!found) errors.Add(t->source, "", "", "cannot be read (missing)");
    }
    return LoadFiles(std::move(files), std::move(errors));
}

// Turns parsed documents into stored records. The slots point into these documents during the
// load, so files has to live until the pointers are reset at the end.
DataErrors DataRegistry::LoadFiles(std::map<std::string, JsonDocument> files, DataErrors errors) {
    Clear();

    auto isSection = [&](const std::string& rel, std::string_view key) {
        for (auto& t : types_)
            if (t->kind != Kind::File && t->section == key && InSource(rel, t->source)) return true;
        return false;
    };

    // Layout: every file an object of known sections, each a list of records with unique ids. In
    // a file with its own record, the other keys are that record's fields.
    for (auto& [rel, doc] : files) {
        const JsonNode& json = doc.Root();
        bool owned = false, ownRecord = false;
        for (auto& t : types_) {
            owned = owned || InSource(rel, t->source);
            ownRecord = ownRecord || (t->kind == Kind::File && t->source == rel);
        }
        // A file that no type reads is passed over without complaint.
        if (!owned) continue;
        // Complained of here once; the id pass skips such files silently.
        if (!json.IsObject()) {
            errors.Add(rel, "", "",
                       std::string("expected an object of sections, got ") + JsonData::TypeName(json));
            continue;
        }
        // Here an unknown key may be a field of the file's own record, so it cannot be called an
        // unknown section.
        if (ownRecord) continue;
        for (const JsonMember& m : json.Members()) {
            if (IsCommentKey(m.key)) continue;
            if (!isSection(rel, m.key))
                errors.Add(rel, "", std::string(m.key), "is not a known section of this file");
        }
    }

    // Pass 1: ids, so that references resolve whatever the order of files and records.
    std::list<JsonNode> ownRecords;  // the files' own records, without the other types' sections
    std::vector<JsonMember> fields;
    for (auto& t : types_) {
        if (t->kind == Kind::File) {
            auto file = files.find(t->source);
            // No record is made for a file that is absent or not an object; the complaint was
            // added earlier.
            if (file == files.end() || !file->second.Root().IsObject()) continue;
            fields.clear();
            for (const JsonMember& m : file->second.Root().Members())
                if (!isSection(t->source, m.key)) fields.push_back(m);
            // The slot below keeps a pointer to this node. A list never moves its elements,
            // whereas a growing vector would leave earlier slots dangling.
            const JsonNode& own = ownRecords.emplace_back(file->second.AddObject(fields));
            t->index.emplace(t->section, 0);
            t->records.push_back(Slot{t->section, t->source, &own, nullptr});
            continue;
        }
        for (auto& [rel, doc] : files) {
            const JsonNode& json = doc.Root();
            if (!InSource(rel, t->source) || !json.IsObject()) continue;
            const JsonNode* sec = json.Find(t->section);
            // A file without this section is no error: it just adds no records to the type.
            if (!sec) continue;
            if (!sec->IsList()) {
                errors.Add(rel, "", t->section,
                           std::string("expected a list of records, got ") + JsonData::TypeName(*sec));
                continue;
            }
            for (std::size_t i = 0; i < sec->Size(); ++i) {
                const JsonNode& rec = (*sec)[i];
                if (!rec.IsObject()) {
                    const std::string where = t->section + "[" + std::to_string(i) + "]";
                    errors.Add(rel, "", where,
                               std::string("expected a record object, got ") + JsonData::TypeName(rec));
                    continue;
                }
                const JsonNode* idIt = rec.Find("id");
                std::string id;
                if (t->kind == Kind::Numbered) {
                    // The upper bound makes sure the id fits an int; with a 32-bit int, 2147483648
                    // is refused.
                    if (!idIt || !idIt->IsUnsigned() ||
                        idIt->AsUint64() > static_cast<unsigned long long>(INT_MAX)) {
                        errors.Add(rel, "", t->section + "[" + std::to_string(i) + "].id",
                                   "every record needs a whole-number id");
                        continue;
                    }
                    id = std::to_string(idIt->AsUint64());
                } else {
                    if (!idIt || !idIt->IsString() || idIt->AsString().empty()) {
                        errors.Add(rel, "", t->section + "[" + std::to_string(i) + "].id",
                                   "every record needs a non-empty string id");
                        continue;
                    }
                    id = std::string(idIt->AsString());
                }
                // The first record with an id wins and later ones are dropped. Ids are compared
                // within one type across all its files, so two types may use the same id.
                if (auto dup = t->index.find(id); dup != t->index.end()) {
                    errors.Add(
                        rel, id, "id",
                        "duplicate " + t->type + " id (first in " + t->records[dup->second].file + ")");
                    continue;
                }
                // The size before the push is the position the new slot will have.
                t->index.emplace(id, t->records.size());
                t->records.push_back(Slot{id, rel, &rec, nullptr});
            }
        }
    }

    // Pass 2: parse.
    for (auto& t : types_) {
        for (auto& slot : t->records) {
            // The reader gets this registry so that references can be checked against the ids
            // collected above. A record's value may still be null at this point, so a parser can
            // rely on ids but not on other records' values.
            DataReader reader(*slot.json, slot.file, slot.id, errors, this);
            try {
                // If the parser throws, value stays null, which marks the slot for removal below,
                // and the next record is still tried.
                slot.value = t->parse(reader);
            } catch (const std::exception& e) {
                errors.Add(slot.file, slot.id, "", std::string("could not be read: ") + e.what());
            }
        }
    }
    // Records that failed outright leave the registry, so look-ups never meet a null record.
    for (auto& t : types_) {
        // The usual case, with nothing to remove, keeps the records and index as they are.
        if (std::all_of(t->records.begin(), t->records.end(),
                        [](const Slot& s) { return s.value != nullptr; }))
            continue;
        std::vector<Slot> kept;
        for (auto& s : t->records)
            if (s.value) kept.push_back(std::move(s));
        t->records = std::move(kept);
        // Removal shifts positions: if b fails among a, b, c, then c moves from 2 to 1. Contains
        // now denies b, although it accepted it while the records were being parsed.
        t->index.clear();
        for (std::size_t i = 0; i < t->records.size(); ++i) t->index.emplace(t->records[i].id, i);
    }

    // Pass 3: link.
    for (auto& t : types_) {
        if (!t->link) continue;
        for (auto& slot : t->records) {
            // The context keeps references to the slot's strings, so records must not be added or
            // removed during linking.
            DataLinkContext ctx(*this, slot.file, slot.id, errors);
            try {
                t->link(slot.value.get(), ctx);
            } catch (const std::exception& e) {
                // A record whose link step throws stays in the registry, unlike one whose parser
                // threw.
                errors.Add(slot.file, slot.id, "", std::string("could not be linked: ") + e.what());
            }
        }
    }
    for (auto& t : types_)
        for (auto& s : t->records) s.json = nullptr;

    for (auto& e : errors.All()) Log::Error("Design data: " + e.ToString());
    // Counts complaints from reading the files as well, since they were passed in with errors.
    loaded_ = errors.Empty();
    return errors;
}

void DataRegistry::LoadOrThrow(const std::string& dataDir) {
    // The records that could be read are already stored when this throws.
    Load(dataDir).ThrowIfAny();
}

}  // namespace engine

/*
 * Turns sprite records into Sprite values and looks them up by id. Register hands Parse to the
 * data registry, which owns the results; Find returns a pointer into it or null, and Get builds on
 * Find, replacing null with the shared Missing() sprite. The overloads without a registry use
 * DataRegistry::Main().
 */
#include "engine/render/SpriteRegistry.h"

#include <string>

#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace engine {

void SpriteRegistry::Register(DataRegistry& data) {
    data.RegisterType<Sprite>(kType, "sprites.json", "sprites", &SpriteRegistry::Parse);
}

Sprite SpriteRegistry::Parse(DataReader& r) {
    Sprite s;
    s.id = r.RecordId();
    s.size = r.OptVector2("size", {1, 1});
    if (s.size.x < 0 || s.size.y < 0) r.Error("size", "must not be negative");
    s.pivot = r.OptVector2("pivot", {0.5f, 0.5f});
    s.color = r.OptColor("color", Color::white());
    // The id must be read before this, as it is the fallback label.
    s.label = r.OptString("label", s.id);
    s.pixelsPerUnit = r.OptFloat("pixelsPerUnit", 100.0f, 1e-3f, 1e6f);
    if (r.Has("border")) {
        std::vector<float> b = r.FloatList("border", 4);
        // Borders are filled from exactly four numbers; any other count leaves all of them at 0,
        // never some set and some not.
        if (b.size() == 4) {
            for (float v : b)
                if (v < 0) r.Error("border", "must not be negative");
            s.borderLeft = b[0];
            s.borderBottom = b[1];
            s.borderRight = b[2];
            s.borderTop = b[3];
        } else if (b.size() > 4) {
            r.Error("border", "needs 4 entries (left, bottom, right, top)");
        }
    }
    return s;
}

const Sprite* SpriteRegistry::Find(std::string_view id, const DataRegistry& data) {
    return data.Find<Sprite>(kType, id);
}

const Sprite* SpriteRegistry::Find(std::string_view id) {
    return Find(id, DataRegistry::Main());
}

const Sprite& SpriteRegistry::Get(std::string_view id, const DataRegistry& data) {
    if (const Sprite* s = Find(id, data)) return *s;
    Log::WarningOnce(
        std::string(kType) + "|" + std::string(id),
        "Sprite \"" + std::string(id) + "\" is not in sprites.json; drawing the missing-sprite stand-in");
    return Missing();
}

const Sprite& SpriteRegistry::Get(std::string_view id) {
    return Get(id, DataRegistry::Main());
}

const Sprite& SpriteRegistry::Missing() {
    // Built on first use and kept for the whole run, so callers may hold its address. Size and
    // pivot stay at the Sprite defaults, a centred 1 x 1 box.
    static const Sprite missing = [] {
        Sprite s;
        s.id = "";
        s.color = Color(1, 0, 1, 1);
        s.label = "?";
        return s;
    }();
    return missing;
}

}  // namespace engine

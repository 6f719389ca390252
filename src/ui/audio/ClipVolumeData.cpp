/*
 * Reads clips and sounds from the design data and finds sounds by id. Parsing a sound keeps only
 * the ids of its clips; the link step then turns them into pointers, which GetAudio chooses from
 * at play time. Find is a quiet lookup in a registry, while Get adds a warning for ids that are
 * not there.
 */
#include "ui/audio/ClipVolumeData.h"

#include <mutex>
#include <set>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {

// Searches the clips of sounds.json first, so an id present in both places resolves to that one. A
// miss is reported against the given field and returns null.
const engine::AudioClip* ResolveClip(engine::DataLinkContext& ctx, const std::string& id,
                                     const std::string& field) {
    if (const auto* c = ctx.registry().Find<engine::AudioClip>(ClipVolumeData::kClipType, id)) return c;
    if (const auto* c = ctx.registry().Find<engine::AudioClip>(engine::AudioClipRegistry::kType, id))
        return c;
    ctx.Error(field, "no clip \"" + id + "\" in sounds.json or audio.json");
    return nullptr;
}

}  // namespace

const engine::AudioClip* ClipVolumeData::GetAudio() const {
    // The list can be empty even when isArray is set, since an array sound may name just
    // audioClip; that single clip is then the result.
    if (isArray && !audioClips.empty())
        return audioClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audioClips.size())))];
    return audioClip;
}

void ClipVolumeData::Register(engine::DataRegistry& data) {
    data.RegisterType<engine::AudioClip>(kClipType, "sounds.json", "clips",
                                         &engine::AudioClipRegistry::Parse);
    data.RegisterType<ClipVolumeData>(
        kType, "sounds.json", "sounds",
        [](engine::DataReader& r) {
            ClipVolumeData d;
            d.id = r.RecordId();
            d.isArray = r.OptBool("isArray", false);
            d.audioClipIds_ = r.StringList("audioClips");
            // Only an array sound may omit audioClip. The check below still demands at least one
            // clip id from it, in either field.
            d.audioClipId_ = d.isArray ? r.OptString("audioClip") : r.String("audioClip");
            d.volume = r.OptFloat("volume", 1.0f, 0.0f, 1.0f);
            if (d.isArray && d.audioClipIds_.empty() && d.audioClipId_.empty())
                r.Error("audioClips", "an array sound needs audioClips or audioClip");
            return d;
        },
        [](ClipVolumeData& d, engine::DataLinkContext& ctx) {
            if (!d.audioClipId_.empty()) d.audioClip = ResolveClip(ctx, d.audioClipId_, "audioClip");
            for (size_t i = 0; i < d.audioClipIds_.size(); ++i) {
                const auto* c = ResolveClip(ctx, d.audioClipIds_[i], "audioClips[" + std::to_string(i) + "]");
                // Ids that do not resolve are left out, so GetAudio never picks a null from the
                // list, which may end up shorter than audioClipIds_.
                if (c) d.audioClips.push_back(c);
            }
        });
}

const ClipVolumeData* ClipVolumeData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<ClipVolumeData>(kType, id);
}

const ClipVolumeData* ClipVolumeData::Find(std::string_view id) {
    return Find(id, engine::DataRegistry::Main());
}

const ClipVolumeData* ClipVolumeData::Get(std::string_view id) {
    if (const auto* d = Find(id)) return d;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> warned;
    std::lock_guard lock(mutex);
    // emplace reports true only for an id not yet in the set, which limits the warning to once per
    // id. The lock covers the shared set and is taken only after a failed lookup.
    if (warned.emplace(id).second)
        engine::Log::Warning("Sound \"" + std::string(id) + "\" is not in sounds.json");
    return nullptr;
}

/*
 * Isolates each audio test by replacing or clearing what outlives the engine's objects, and builds
 * sound players whose volume can be read back.
 */
#pragma once
#include <memory>

#include "core/save/DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"
#include "support/engine/EngineFixture.h"
#include "ui/audio/TaggedAudioSource.h"

// A fresh engine, an empty in-memory save store and a cleared audio log.
class AudioTest : public EngineFixture {
protected:
    using AudioType = TaggedAudioSource::AudioType;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::Platform::SetStore(std::make_unique<platform::MemoryKeyValueStore>());
        // The backend is one shared instance, so sounds logged by the previous test would still be
        // there.
        engine::NullAudioBackend::Instance().Clear();
    }
    void TearDown() override {
        // The engine goes first, so objects being torn down still have the store in place.
        EngineFixture::TearDown();
        platform::Platform::Reset();
    }

    static TaggedAudioSource* MakePlayer(const char* name, AudioType type, float rate) {
        auto* go = engine::GameObject::Create(name);
        // Keeps the source from playing by itself and adding to the log.
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* tagged = go->AddComponent<TaggedAudioSource>();
        tagged->audioType = type;
        tagged->volumeRate = rate;
        return tagged;
    }
    static float VolumeOf(TaggedAudioSource* t) { return t->GetComponent<engine::AudioSource>()->volume; }
};

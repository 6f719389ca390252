#pragma once

namespace engine {

class DataRegistry;

// Registers the engine's own design-data types: sprites (sprites.json), audio clips (audio.json),
// animation clips and animator controllers (animation/). Game subsystems register theirs beside.
struct EngineData {
    static void Register(DataRegistry& data);
};

}  // namespace engine

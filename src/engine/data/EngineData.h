#pragma once

namespace engine {

class DataRegistry;

// The engine's own design-data types: sprites and sorting layers (sprites.json), audio clips
// (audio.json), animation clips and animator controllers (animation/). Game subsystems register
// theirs beside. Start-up:
//
//     EngineData::Register(DataRegistry::Main());   // and the game's types
//     DataRegistry::Main().LoadOrThrow();            // stops with every broken field named
//     EngineData::Apply(DataRegistry::Main());
struct EngineData {
    static void Register(DataRegistry& data);
    // Puts loaded settings in force (the sorting layers).
    static void Apply(const DataRegistry& data);
};

}  // namespace engine

/*
 * Checks that sound records load and link to their audio clips, first with the shipped design data
 * and then with small broken texts whose errors must name the field at fault.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "ui/audio/ClipVolumeData.h"

using namespace engine;

TEST(ClipVolumeData, RepositorySoundsLoadAndLinkTheirClips) {
    DataRegistry data;
    EngineData::Register(data);
    ClipVolumeData::Register(data);
    DataErrors errors = data.Load(DataRegistry::DesignDataDir());
    ASSERT_TRUE(errors.Empty()) << errors.Message();
    const ClipVolumeData* punch = ClipVolumeData::Find("punch_hit", data);
    ASSERT_TRUE(punch);
    EXPECT_TRUE(punch->isArray);
    // The count is asserted before indexing, since the next lines read the second clip.
    ASSERT_EQ(punch->audioClips.size(), 3u);
    EXPECT_EQ(punch->audioClips[1]->id, "sfx_punch_2");
    EXPECT_GT(punch->audioClips[1]->length, 0.0f);
    const ClipVolumeData* click = ClipVolumeData::Find("button_click", data);
    ASSERT_TRUE(click && click->audioClip);
    EXPECT_FLOAT_EQ(click->volume, 1.0f);
    // Covers single and array sounds alike, because GetAudio is the one way to a clip for both. A
    // shipped sound that yields none would play nothing.
    for (const ClipVolumeData* s : data.All<ClipVolumeData>(ClipVolumeData::kType))
        EXPECT_TRUE(s->GetAudio()) << s->id;
}

// Each case has one fault: an unknown clip, no clip, a volume above 1, an unknown entry in an
// array, and an array sound without a list. For the array, sfx_a is valid and sfx_b is not, so the
// path must point at index 1.
TEST(ClipVolumeData, BrokenSoundsNameFileRecordAndField) {
    const char* clips = R"("clips": [{"id": "sfx_a", "length": 0.2}])";
    struct Case {
        const char* sound;
        const char* field;
    };
    for (auto c : {Case{R"({"id": "s", "audioClip": "sfx_missing"})", "audioClip"},
                   Case{R"({"id": "s"})", "audioClip"},
                   Case{R"({"id": "s", "audioClip": "sfx_a", "volume": 1.5})", "volume"},
                   Case{R"({"id": "s", "isArray": true, "audioClips": ["sfx_a", "sfx_b"]})", "audioClips[1]"},
                   Case{R"({"id": "s", "isArray": true})", "audioClips"}}) {
        DataRegistry data;
        AudioClipRegistry::Register(data);
        ClipVolumeData::Register(data);
        std::string file = std::string("{") + clips + R"(, "sounds": [)" + c.sound + "]}";
        // The only clip known here is sfx_a, which comes from sounds.json itself, as audio.json
        // lists none.
        DataErrors errors = data.LoadFromTexts({{"sounds.json", file}, {"audio.json", R"({"clips": []})"}});
        EXPECT_TRUE(errors.Has("sounds.json", "s", c.field)) << c.sound << "\n" << errors.Message();
    }
}

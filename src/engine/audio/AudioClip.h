#pragma once
#include <string>

namespace engine {

// A sound as design data knows it (data/audio.json): its name and length. There are no samples:
// the null backend only records what plays.
struct AudioClip {
    std::string id;
    float length = 0;  // seconds at pitch 1
    std::string label;
};

}  // namespace engine

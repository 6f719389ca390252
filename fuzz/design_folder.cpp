// The whole design-data check of a start: a copy of the design-data folder with one file
// replaced by the input, loaded and checked as the game does it (every type, the localisation,
// the required records). A first line "// path" picks the file (a comment to the parser), else
// the input's length does.
#include <iterator>
#include <map>
#include <vector>

#include "FuzzTarget.h"
#include "TempFolder.h"
#include "assembly/GameData.h"
#include "engine/data/DataRegistry.h"

namespace {

struct Copy {
    std::string dir;
    std::vector<std::string> files;
    std::map<std::string, std::string> originals;
};

const Copy& DesignData() {
    static const Copy copy = [] {
        Copy c;
        c.dir = fuzz::TempFolder() + "/data";
        std::filesystem::remove_all(c.dir);
        std::filesystem::copy(engine::DataRegistry::DesignDataDir(), c.dir,
                              std::filesystem::copy_options::recursive);
        c.files = GameData::JsonFiles(c.dir);
        for (const std::string& f : c.files) {
            std::ifstream in(c.dir + "/" + f, std::ios::binary);
            c.originals[f] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return c;
    }();
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const Copy& copy = DesignData();
    if (copy.files.empty()) return 0;
    const std::string text = fuzz::Text(data, size);
    std::string pick = copy.files[size % copy.files.size()];
    if (text.rfind("// ", 0) == 0) {
        const std::string name = text.substr(3, text.find('\n') - 3);
        if (copy.originals.count(name)) pick = name;
    }
    fuzz::WriteFile(copy.dir + "/" + pick, text);
    engine::DataRegistry registry;
    (void)GameData::Check(copy.dir, registry);
    fuzz::WriteFile(copy.dir + "/" + pick, copy.originals.at(pick));
    return 0;
}

#pragma once
#include <string>
#include <vector>

// Line reading for the designers' comma-separated tables.
class CSVHelper {
public:
    // The file's lines in order, line endings (\n or \r\n) removed; empty when the file is
    // missing or unreadable. The path is a design-data path, never built from player input.
    static std::vector<std::string> ReadCsvLines(const std::string& path);

    // Designer's check: reads "/levels.csv" in the design data folder and logs
    // "Index: {0} Value: {1}" for every line that has a comma (the text after the first comma).
    static void ReadLevelsCsv();
    // The same over any folder (tests).
    static void ReadLevelsCsv(const std::string& dataFolder);

    // The design data folder (engine::DataRegistry::DesignDataDir()).
    static std::string DataPath();
};

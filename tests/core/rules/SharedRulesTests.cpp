/*
 * Checks two small helpers: a condition that compares a current value with a stored one, and a CSV
 * reader that returns lines and logs level values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/rules/CSVHelper.h"
#include "core/rules/Condition.h"
#include "engine/util/Log.h"

TEST(Condition, OperatorsCompareExactly) {
    using Op = Condition::ConditionOperator;
    struct Case {
        Op op;
        float current;
        bool expected;
    };
    // The current value stands on the left of the comparison with 2.0, so GREATER_THAN with 2.5
    // asks whether 2.5 > 2.0. An unknown operator is never satisfied, not even by an equal value.
    const Case cases[] = {
        {Op::EQUAL, 2.0f, true},      {Op::EQUAL, 2.0001f, false},     {Op::NOT_EQUAL, 2.0f, false},
        {Op::NOT_EQUAL, 1.0f, true},  {Op::GREATER_THAN, 2.0f, false}, {Op::GREATER_THAN, 2.5f, true},
        {Op::LESS_THAN, 2.0f, false}, {Op::LESS_THAN, 1.5f, true},     {static_cast<Op>(9), 2.0f, false},
    };
    for (const auto& c : cases) {
        Condition cond{c.op, 2.0f};
        EXPECT_EQ(cond.IsSatisfied(c.current), c.expected)
            << "op " << static_cast<int>(c.op) << " current " << c.current;
    }
}

TEST(CSVHelper, ReadsLinesAndLogsLevelValues) {
    // The process id in the folder name keeps test runs at the same time apart.
    auto dir = std::filesystem::temp_directory_path() / ("klonders_csv_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "levels.csv", std::ios::binary);
        out << "level,value\r\n1,45\r\nno comma here\n2,90,extra\n";
    }
    auto lines = CSVHelper::ReadCsvLines((dir / "levels.csv").string());
    EXPECT_EQ(lines, (std::vector<std::string>{"level,value", "1,45", "no comma here", "2,90,extra"}));

    engine::Log::ClearEntries();
    CSVHelper::ReadLevelsCsv(dir.string());
    EXPECT_TRUE(engine::Log::Contains("Index: 1 Value: 45"));
    // The index is the line's position with the header as 0, and the value is everything after the
    // first comma. The line at position 2 has no comma and logs nothing.
    EXPECT_TRUE(engine::Log::Contains("Index: 3 Value: 90,extra"));
    EXPECT_FALSE(engine::Log::Contains("Index: 2 "));

    EXPECT_TRUE(CSVHelper::ReadCsvLines((dir / "missing.csv").string()).empty());
    std::filesystem::remove_all(dir);
}

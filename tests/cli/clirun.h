#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli.h"
#include "fixture.h"

namespace velmora::testing {

struct CliRun {
    int code;
    std::string out, err;
};

// Runs velmora-cli in process with these arguments (without the program name).
inline CliRun Cli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

// A test of the command line on a data folder of its own: the tables go into `data` first, then
// InitFolder runs "init" on it, and Run gives every command that folder.
class CliFolderTest : public ::testing::Test {
protected:
    void InitFolder()
    {
        folder = data.DataFolder().string();
        ASSERT_EQ(Cli({"--data-dir", folder, "init"}).code, 0);
    }
    CliRun Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", folder});
        return Cli(args);
    }

    FixtureData data;
    std::string folder;
};

// The two-meal calculation of the CLI tests: 100 g of food 1 at 7.30 for breakfast of day 1 and 330 g
// of food 2 for its dinner. Returns the file's path.
inline std::string WriteTwoMealCalculation(const std::filesystem::path& path)
{
    std::string text = "199\r\n2026-12-01\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i) text += "reserv\r\n";
    text += "1\r\n100.0/100@port&7.30\r\n*0/0\r\n*0/1\r\n2\r\n330.0/330@flaska\r\n";
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

}  // namespace velmora::testing

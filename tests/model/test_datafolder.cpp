/*
 * Tests how the program finds its shipped data folder: the candidate folders worked out from the
 * executable's path, the VELMORA_SHIPPED_DATA override, the lookup from the build tree, and the
 * failure path when no folder exists. Each test lays out folders and empty marker files in a
 * temporary root and compares the returned paths with paths built under that same root. The
 * fixture clears the variable before and after every test, so an override set by one test cannot
 * leak into another or into the real lookup.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixture.h"
#include "platform/datafolder.h"
#include "program/session.h"

namespace velmora {
namespace {

class ShippedDataLookup : public ::testing::Test {
protected:
    // BuildTreeFindsTheSourceData depends on this: with the variable left set, the lookup would
    // never reach the build tree.
    void SetUp() override { unsetenv("VELMORA_SHIPPED_DATA"); }
    void TearDown() override { unsetenv("VELMORA_SHIPPED_DATA"); }

    // Creates parent folders too, so one call lays out a nested path such as usr/share/velmora.
    void Make(const std::filesystem::path& relative)
    {
        std::filesystem::create_directories(m_root.path() / relative);
    }
    // Only joins the path and creates nothing, so it can also name folders a test expects to be
    // missing.
    std::filesystem::path Path(const std::filesystem::path& relative) const
    {
        return m_root.path() / relative;
    }

    // Lives as long as the fixture, so each test gets a fresh, empty root.
    testing::TempDir m_root;
};

// Where an installed, a relocated and a build-tree program look, and in which order.
TEST_F(ShippedDataLookup, CandidatesFollowTheExecutable)
{
    // A case lists the folders to create, the empty marker files to write, the executable's path
    // relative to the root, and the candidates expected in order.
    struct Case {
        const char* what;
        std::vector<const char*> folders, files;
        const char* executable;
        std::vector<const char*> expected;
    };
    // The candidates come from the executable's parent: usr/bin/velmora gives usr/share/velmora.
    // Where CMakeCache.txt marks a build top, the build top's share folder follows as a second
    // candidate. For build/src/app/velmora that gives build/src/share/velmora first, even though
    // it was never created, and then build/share/velmora.
    const Case cases[] = {
        {"installed", {"usr/bin", "usr/share/velmora"}, {}, "usr/bin/velmora", {"usr/share/velmora"}},
        {"build tree",
         {"build/src/app", "build/share/velmora"},
         {"build/CMakeCache.txt"},
         "build/src/app/velmora",
         {"build/src/share/velmora", "build/share/velmora"}},
        {"test binary at the build tree's top",
         {"build/tests"},
         {"build/CMakeCache.txt"},
         "build/tests/velmora_model_tests",
         {"build/share/velmora"}},
        {"prefix inside a build tree keeps its own data first",
         {"build/stage/bin"},
         {"build/CMakeCache.txt"},
         "build/stage/bin/velmora-cli",
         {"build/stage/share/velmora", "build/share/velmora"}},
        {"neither", {"opt/v/bin"}, {}, "opt/v/bin/velmora", {"opt/v/share/velmora"}},
    };
    for (const Case& c : cases) {
        // A separate root per case keeps one case's CMakeCache.txt from turning the later
        // "neither" case into a build tree.
        testing::TempDir root;
        for (const char* folder : c.folders)
            std::filesystem::create_directories(root / folder);
        for (const char* file : c.files)
            testing::WriteFile(root / file, "");
        std::vector<std::filesystem::path> expected;
        for (const char* folder : c.expected)
            expected.push_back(root / folder);
        EXPECT_EQ(ShippedDataCandidates(root / c.executable), expected) << c.what;
    }
    // An empty executable path gives no candidates at all.
    EXPECT_TRUE(ShippedDataCandidates({}).empty());
}

TEST_F(ShippedDataLookup, EnvironmentOverridesEverything)
{
    Make("usr/bin");
    Make("usr/share/velmora");
    // The final 1 overwrites any value already set.
    setenv("VELMORA_SHIPPED_DATA", Path("elsewhere").c_str(), 1);
    // The override becomes the only candidate, even though usr/share/velmora exists next to the
    // executable.
    EXPECT_EQ(ShippedDataCandidates(Path("usr/bin/velmora")),
              std::vector<std::filesystem::path>{Path("elsewhere")});
    // A folder named that does not exist is not quietly replaced by another.
    EXPECT_EQ(ShippedDataFolder(), std::filesystem::path());
    // Once the named folder exists, the lookup returns it.
    Make("elsewhere");
    EXPECT_EQ(ShippedDataFolder(), Path("elsewhere"));
}

// The test program itself runs from the build tree, which links share/velmora to the source data.
TEST_F(ShippedDataLookup, BuildTreeFindsTheSourceData)
{
    const std::filesystem::path found = ShippedDataFolder();
    ASSERT_FALSE(found.empty());
    // Comparing the canonical paths resolves the link in the build tree, so the two paths match
    // even though they are spelled differently.
    EXPECT_EQ(std::filesystem::canonical(found), std::filesystem::canonical(testing::SourceDir() / "data"));
}

// A broken install names the folders looked in and leaves no empty data folder behind.
TEST_F(ShippedDataLookup, MissingDataNamesTheFoldersAndCreatesNothing)
{
    // The override names a folder that does not exist, so ShippedDataFolder() returns an empty
    // path, as the test above shows.
    setenv("VELMORA_SHIPPED_DATA", Path("gone").c_str(), 1);
    std::vector<std::string> created;
    // Seeding from an empty source must fail before it creates the target folder or records
    // anything in created.
    const Status status = SeedDataFolder(Path("data"), ShippedDataFolder(), created);
    ASSERT_FALSE(status.ok);
    EXPECT_NE(status.message.find("Programmets data hittades inte. Letade i:\n  " + Path("gone").string()),
              std::string::npos)
        << status.message;
    EXPECT_FALSE(std::filesystem::exists(Path("data")));
    EXPECT_TRUE(created.empty());

    ProgramState state;
    // Starting a session takes the same path and must not leave a half-made data folder either.
    EXPECT_FALSE(StartSession(state, Path("data")).ok);
    EXPECT_FALSE(std::filesystem::exists(Path("data")));

    // The message is a header line, then each folder searched on its own line indented by two
    // spaces, then a hint naming the variable.
    const std::string message = ShippedDataMissingMessage({"/a/share/velmora", "/b/share/velmora"});
    EXPECT_EQ(message, "Programmets data hittades inte. Letade i:\n  /a/share/velmora\n  /b/share/velmora\n"
                       "Installera om Velmora eller ange mappen med VELMORA_SHIPPED_DATA.");
}

} // namespace
} // namespace velmora

/*
 * Checks how ChooseProgramFolders picks the work folder, which holds the player's files, and the
 * catalogue folder. It chooses from a current folder, an installed folder and an environment. Each
 * case builds a fresh test folder with "run" and "prefix/share/quorvane" and puts
 * Data/Categories.ini in either, both or neither. Each case then compares both chosen paths with
 * the expected ones, which are given relative to the test folder. A run folder holding the
 * catalogue wins outright. Without one, the installed catalogue is used, and the player's files go
 * to an absolute XDG_DATA_HOME, then HOME's .local/share, then the current folder.
 */
#include "run/program_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/doubles.h"
#include "support/test_folder.h"

namespace quorvane::run {
namespace {

using testing::TestFolder;
using testing::WriteBytes;

// Folders under one test folder: a current folder and an installed catalogue, each holding the
// catalogue or not, and the environment naming the per-user folders.
struct FolderCase {
    const char* what;
    bool currentHoldsCatalogue;
    bool installedHoldsCatalogue;
    std::map<std::string, std::string> environment;  // "@" stands for the test folder
    const char* work;                                // expected, relative to the test folder
    const char* catalogue;
};

// The cases are read in order by one test, and each gets its own test folder, so no case sees
// files left by another.
const FolderCase kCases[] = {
    {"a run folder keeps everything, installed or not",
     true,
     true,
     {{"XDG_DATA_HOME", "@/data"}},
     "run",
     "run"},
    {"installed: the player's files in the data folder",
     false,
     true,
     {{"XDG_DATA_HOME", "@/data"}, {"HOME", "@/home"}},
     "data/quorvane",
     "prefix/share/quorvane"},
    {"a relative XDG_DATA_HOME is ignored",
     false,
     true,
     {{"XDG_DATA_HOME", "data"}, {"HOME", "@/home"}},
     "home/.local/share/quorvane",
     "prefix/share/quorvane"},
    {"no per-user folder at all: the current folder",
     false,
     true,
     {},
     "run",
     "prefix/share/quorvane"},
    {"no catalogue anywhere: as before, the current folder",
     false,
     false,
     {{"XDG_DATA_HOME", "@/data"}},
     "run",
     "run"},
};

TEST(ProgramFolders, CatalogueFromTheRunFolderOrThePrefixPlayersFilesApart) {
    for (const FolderCase& c : kCases) {
        TestFolder folder;
        const auto current = folder / "run";
        const auto installed = folder / "prefix/share/quorvane";
        std::filesystem::create_directories(current);
        if (c.currentHoldsCatalogue)
            WriteBytes(current / "Data/Categories.ini", "[Categories]\r\n");
        if (c.installedHoldsCatalogue)
            WriteBytes(installed / "Data/Categories.ini", "[Categories]\r\n");
        testing::MapEnvironment environment;
        // The pair is taken by value so the "@" rewrite changes a local copy and leaves kCases
        // untouched for later cases.
        for (auto [name, value] : c.environment) {
            // For example, "@/data" becomes the test folder's path followed by "/data". A value
            // such as "data" stays relative, which the third case expects to be passed over in
            // favour of HOME.
            if (value.starts_with('@')) value = folder.path().string() + value.substr(1);
            environment.variables[name] = value;
        }

        const ProgramFolders chosen = ChooseProgramFolders(current, installed, environment);
        EXPECT_EQ(chosen.work, folder / c.work) << c.what;
        EXPECT_EQ(chosen.catalogue, folder / c.catalogue) << c.what;
        // The test folder never creates data/quorvane or home/.local/share/quorvane, so this
        // passes only if the chosen work folder has been made by the time the call returns.
        EXPECT_TRUE(std::filesystem::is_directory(chosen.work)) << c.what;
    }
}

}  // namespace
}  // namespace quorvane::run

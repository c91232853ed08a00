/*
 * Builds, inside a test's home folder, the folders and files that Steam and Proton leave on disk.
 * Each method creates folders and writes files through WriteBytes, and VdfString escapes every
 * string put into the text-form .vdf files. The constructor sets HOME only in the object's own
 * MapEnvironment, so only a program given that environment sees this home. The other methods take
 * the root or library as an argument and keep no state beyond `home`, so they can be called in any
 * order.
 */
#include "fake_steam.h"

#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace quorvane::testing {

namespace {

// Steam writes strings with backslashes and quotes escaped.
std::string VdfString(const std::string& text) {
    // Each backslash or quote gets a backslash before it, and the whole is quoted: a\b"c becomes
    // "a\\b\"c".
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Only the map entry changes; the process's own HOME is left as it is.
FakeSteam::FakeSteam(const fs::path& folder) : home(folder / "home") {
    fs::create_directories(home);
    environment.variables["HOME"] = home.string();
}

void FakeSteam::AddRoot(const fs::path& root, bool linkFromDotSteam) const {
    fs::create_directories(root);
    if (linkFromDotSteam) {
        fs::create_directories(home / ".steam");
        // std::filesystem throws when the link already exists, so a second linked root in the same
        // home fails here.
        fs::create_directory_symlink(root, home / ".steam/steam");
    }
}

void FakeSteam::ListLibraries(const fs::path& root, const std::vector<std::string>& others) const {
    std::string text = "\"libraryfolders\"\n{\n";
    // The root is always entry "0" and `others` follow from "1", each with an empty label and an
    // empty apps block.
    std::vector<std::string> all{root.string()};
    all.insert(all.end(), others.begin(), others.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t" + VdfString(all[i]) +
                "\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t}\n\t}\n";
    }
    // WriteBytes creates root/steamapps when it is missing, so AddRoot need not come first.
    WriteBytes(root / "steamapps/libraryfolders.vdf", text + "}\n");
}

fs::path FakeSteam::AddGame(const fs::path& library, const std::string& steamapps,
                            bool withExecutable) const {
    const fs::path game = library / steamapps / "common/Fallout New Vegas";
    fs::create_directories(game);
    // Without the executable only the INI exists, so a game folder can be made that lacks it.
    if (withExecutable) WriteBytes(game / "FalloutNV.exe", "MZ");
    // The file is "[General]\r\n" (11 bytes), then kDefaultIniBytes semicolons, then "\r\n": 6013
    // bytes in all.
    WriteBytes(game / "Fallout_default.ini",
               "[General]\r\n" + std::string(kDefaultIniBytes, ';') + "\r\n");
    return game;
}

fs::path FakeSteam::AddPrefix(const fs::path& library, const std::string& documents,
                              bool withSettings, std::chrono::hours age,
                              const std::string& steamapps) const {
    // The numbered compatdata folder is fixed; only the library and the steamapps spelling vary.
    const fs::path pfx = library / steamapps / "compatdata/22380/pfx";
    const fs::path user = pfx / "drive_c/users/steamuser";
    fs::create_directories(user / documents);
    WriteBytes(pfx / "user.reg", "WINE REGISTRY Version 2\n");
    // The registry file is backdated by `age`, so prefixes made with different ages have distinct
    // times.
    fs::last_write_time(pfx / "user.reg", fs::file_time_type::clock::now() - age);
    if (withSettings) {
        const fs::path settings = user / documents / "My Games/FalloutNV";
        WriteBytes(settings / "Fallout.ini", "[General]\r\n");
        WriteBytes(settings / "FalloutPrefs.ini", "[Display]\r\n");
        // The settings files get the same backdating as user.reg, so all three share one age.
        fs::last_write_time(settings / "Fallout.ini", fs::file_time_type::clock::now() - age);
        fs::last_write_time(settings / "FalloutPrefs.ini", fs::file_time_type::clock::now() - age);
    }
    return pfx;
}

fs::path FakeSteam::AddProton(const fs::path& library, const std::string& folder,
                              const std::string& script) const {
    // Unlike AddGame, the folder name is always "steamapps" as spelled here.
    const fs::path proton = library / "steamapps/common" / folder / "proton";
    WriteBytes(proton, script);
    // The permissions are replaced, not added: the owner may run the script, the group may read
    // and run it.
    fs::permissions(proton, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    return proton;
}

// The nested blocks lead to one CompatToolMapping entry for the game's number, with an empty
// config and a fixed priority; only the tool name varies, escaped by VdfString.
void FakeSteam::MapGameToTool(const fs::path& root, const std::string& tool) const {
    WriteBytes(
        root / "config/config.vdf",
        "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n"
        "\t\t\t{\n\t\t\t\t\"CompatToolMapping\"\n\t\t\t\t{\n"
        "\t\t\t\t\t\"22380\"\n\t\t\t\t\t{\n\t\t\t\t\t\t\"name\"\t\t" +
            VdfString(tool) +
            "\n\t\t\t\t\t\t\"config\"\t\t\"\"\n\t\t\t\t\t\t\"priority\"\t\t\"250\"\n"
            "\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n");
}

}  // namespace quorvane::testing

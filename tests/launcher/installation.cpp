/*
 * Lays out the installation described in installation.h under the test folder and writes the
 * QRZprefs.ini text that points at it. The Config paths in PrefsText must match the ini files that
 * WriteInstallation creates.
 */
#include "installation.h"

#include <filesystem>

namespace quorvane::testing {

std::string GameExecutable(const TestFolder& folder) {
    return (folder / "Game/FalloutNV.exe").string();
}

// The wine here is a shell script that does nothing. owner_all makes it runnable, and the returned
// bin folder is meant to be the whole PATH.
std::string StandInPath(const TestFolder& folder) {
    WriteBytes(folder / "bin/wine", "#!/bin/sh\n");
    std::filesystem::permissions(folder / "bin/wine", std::filesystem::perms::owner_all);
    return (folder / "bin").string();
}

std::string PrefsText(const TestFolder& folder, const LaunchPrefs& prefs) {
    const std::string ini = (folder / "ini/").string();
    // Lines end in CRLF. GamePath is written as given, empty included, and the two BP_ flags are
    // written as their integers.
    return "Width = 800\r\nHeight = 600\r\nUseFontName = 0\r\nUseFontSize = 0\r\n"
           "Config1 = " +
           ini + "Fallout.ini\r\nConfig2 = " + ini +
           "FalloutPrefs.ini\r\n"
           "Config3 = " +
           ini + "Fallout_default.ini\r\nGamePath = " + prefs.gamePath +
           "\r\n"
           "BP_Save = " +
           std::to_string(prefs.bpSave) + "\r\nBP_Exit = " + std::to_string(prefs.bpExit) +
           "\r\nTip1Given = 0\r\nID = 1\r\n";
}

void WriteInstallation(const TestFolder& folder, const LaunchPrefs& prefs) {
    WriteBytes(folder / "Data/Categories.ini", "Display\r\n");
    WriteBytes(folder / "Data/Display.txt",
               "NAME|Plain\r\nCONFIG|iPlain\r\nFORMAT|VALUE:1\r\nRANGE|0-10\r\nDEFAULT|5\r\n");
    WriteBytes(folder / "ini/Fallout.ini", "[Display]\r\niPlain=3\r\n");
    WriteBytes(folder / "ini/FalloutPrefs.ini", "[Display]\r\n");
    WriteBytes(folder / "ini/Fallout_default.ini", "[Display]\r\n");
    WriteBytes(folder / "Game/FalloutNV.exe", "MZ");
    WriteBytes(folder / "QRZprefs.ini", PrefsText(folder, prefs));
}

}  // namespace quorvane::testing

// Reads and writes a game INI file made of arbitrary bytes. Besides crashes and sanitizer
// reports it checks what writing promises: with nothing to write, every byte stays; after
// edits, every line that names no edited setting (and is not a menu-cursor line the mouse
// switch drops) comes out byte for byte, in order, with its own line break.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "gameconfig/read_config.h"
#include "gameconfig/write_config.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/doubles.h"

namespace fs = std::filesystem;
using namespace quorvane;

namespace {

const char* const kCatalogue[] = {
    "NAME|Field of view", "CONFIG|fDefaultWorldFOV",
    "FORMAT|FLOAT",       "DEFAULT|75",
    "NAME|Gore",          "CONFIG|bDisableAllGore",
    "FORMAT|ONOFF",       "DEFAULT|0",
    "NAME|Mouse",         "CONFIG|fForegroundMouseMult",
    "FORMAT|ONOFF",       "DEFAULT|1",
    "NAME|Full screen",   "CONFIG|bFull Screen",
    "FORMAT|ONOFF",       "NAME|Gamma",
    "CONFIG|fGamma",      "FORMAT|FLOAT",
    "NAME|Gamma again",   "CONFIG|FGAMMA",
    "FORMAT|VALUE",       "NAME|Screen",
    "CONFIG|iSize W",     "FORMAT|RESOLUTION",
    "NAME|Height",        "CONFIG|iSize H",
    "FORMAT|GHOST",       "NAME|Colour",
    "CONFIG|uHUDColor",   "FORMAT|VALUE2",
    "NAME|Shown",         "CONFIG|bShown",
    "FORMAT|GHOST_ONOFF", "NAME|Kindless",
    "CONFIG|iKindless",   "NAME|No key",
    "FORMAT|VALUE",
};

catalogue::Catalogue MakeCatalogue() {
    catalogue::Catalogue catalogue;
    catalogue.categoryCount = 1;
    catalogue.SizeSettingTables();
    int current = 0;
    for (const char* line : kCatalogue) catalogue::ApplyCategoryLine(catalogue, 0, current, line);
    catalogue.categories[0].settingCount = current;
    return catalogue;
}

constexpr std::string_view kMark = "\xEF\xBB\xBF";

// A line with the break that ended it ("" for a last line without one).
struct RawLine {
    std::string text;
    std::string end;
};

// Lines ending at CR, LF or CR LF, breaks kept; a UTF-8 mark in front is not part of them.
std::vector<RawLine> RawLines(std::string_view text) {
    if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
    std::vector<RawLine> lines;
    while (!text.empty()) {
        const std::size_t stop = text.find_first_of("\r\n");
        if (stop == std::string_view::npos) {
            lines.push_back({std::string(text), ""});
            break;
        }
        const std::size_t size = text.substr(stop, 2) == "\r\n" ? 2 : 1;
        lines.push_back({std::string(text.substr(0, stop)), std::string(text.substr(stop, size))});
        text.remove_prefix(stop + size);
    }
    return lines;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// True when a setting being written has the line's key, compared the plain way: every setting
// in turn, the key without the spaces around it and without regard to case.
bool NamesASettingBeingWritten(const catalogue::Catalogue& catalogue, const std::string& line) {
    std::string key = line.substr(0, line.find('='));
    key.erase(0, key.find_first_not_of(' ') == std::string::npos ? key.size()
                                                                 : key.find_first_not_of(' '));
    while (!key.empty() && key.back() == ' ') key.pop_back();
    for (int j = 1; j <= catalogue.categories[0].settingCount; ++j) {
        const auto& setting = catalogue.At(0, j);
        if (setting.iniKey.empty() || setting.current == setting.onDisk) continue;
        const auto kind = setting.kind;
        if (kind == catalogue::SettingKind::None || kind == catalogue::SettingKind::GhostOnOff)
            continue;
        if (platform::EqualsIgnoringCase(setting.iniKey, key)) return true;
    }
    return false;
}

struct Fixture {
    Fixture() {
        // In memory where there is such a folder: each write is flushed to disk otherwise.
        std::string pattern = fs::is_directory("/dev/shm") ? "/dev/shm/gameconfig-fuzz-XXXXXX"
                                                           : "/tmp/gameconfig-fuzz-XXXXXX";
        folder = ::mkdtemp(pattern.data());
        fs::create_directories(folder / "tmp");
        environment.variables["TMPDIR"] = (folder / "tmp").string();
        config[1] = "Fallout.ini";
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    run::GameConfigSet config;
    testing::ScriptedDialogs dialogs;
    testing::MapEnvironment environment;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    FuzzedDataProvider input(data, size);
    const float fov = input.PickValueInArray({75.0f, 90.0f, 90.25f});
    const float gore = input.PickValueInArray({0.0f, 1.0f, 0.5f});
    const float mouse = input.PickValueInArray({0.0f, 1.0f, -1.0f, 2.0f});
    const float other =
        input.PickValueInArray({0.0f, 1.0f, 2.5f, -0.0f, 4290134783.0f, 1e30f, 1e-30f, 0.0025f});
    const std::string text = input.ConsumeRemainingBytesAsString();
    const fs::path file = fixture.folder / "Fallout.ini";
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

    catalogue::Catalogue catalogue = MakeCatalogue();
    gameconfig::GameFiles files{catalogue, fixture.config, fixture.folder, fixture.dialogs,
                                fixture.environment};
    // A file that is not 8-bit text (a NUL byte, a UTF-16 or UTF-32 mark) is never read as
    // lines nor written: it stays byte for byte, and the user is told.
    if (platform::InspectSettingsFile(fixture.folder / "Fallout.ini") !=
        platform::SettingsFileKind::Text) {
        gameconfig::WriteGameConfig(files, 1);
        if (ReadAll(fixture.folder / "Fallout.ini") != text ||
            fixture.dialogs.shownMessages.size() != 1) {
            std::abort();
        }
        fixture.dialogs.shownMessages.clear();
        return 0;
    }
    gameconfig::ReadGameConfig(files, 1);

    // Nothing to write: every byte stays.
    gameconfig::WriteGameConfig(files, 1);
    if (ReadAll(file) != text) std::abort();

    for (int j = 1; j <= catalogue.categories[0].settingCount; ++j)
        catalogue.At(0, j).current = other;
    catalogue.Find(catalogue.fovSetting)->current = fov;
    catalogue.Find(catalogue.goreSetting)->current = gore;
    catalogue.Find(catalogue.mouseSetting)->current = mouse;
    const catalogue::Setting& mouseSetting = *catalogue.Find(catalogue.mouseSetting);
    const bool dropMouse =
        mouseSetting.current != mouseSetting.onDisk && (mouse == 0 || mouse == 1);

    gameconfig::WriteGameConfig(files, 1);
    const std::string written = ReadAll(file);
    if (!fixture.dialogs.shownMessages.empty()) std::abort();
    // A UTF-8 mark stays in front.
    if (text.starts_with(kMark) != written.starts_with(kMark)) std::abort();

    // Every line that names no setting being written, and is not a menu-cursor line the mouse
    // switch drops, comes out byte for byte and in order, with its own line break (a last line
    // without one may get the file's break when lines are added after it). Compared as bytes:
    // read back, a kept line ending in CR and a kept empty line ending in LF, once a dropped line
    // stood between them, are one line with CR LF.
    std::size_t at = text.starts_with(kMark) ? kMark.size() : 0;
    for (const RawLine& line : RawLines(text)) {
        if (NamesASettingBeingWritten(catalogue, line.text)) continue;
        if (dropMouse && Contains(line.text, "fForegroundMouse")) continue;
        const std::string bytes = line.text + line.end;
        const std::size_t found = written.find(bytes, at);
        if (found == std::string::npos) std::abort();
        at = found + bytes.size();
    }
    fixture.dialogs.shownMessages.clear();
    return 0;
}

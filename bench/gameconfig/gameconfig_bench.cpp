// Reading and writing the game's INI files against their floors, measured in the same run:
// reading the whole file with one read(), and replacing it the way any safe writer must (a copy
// written next to it, flushed to disk, renamed over it, the folder flushed). Files of 19 KB (a
// full Fallout.ini), 200 KB and 2 MB, one slot and all three, with a full catalogue of 5
// categories of 99 settings; and the same reads with a catalogue of 10 settings, to show that
// the cost does not grow with the catalogue.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "catalogue/catalogue_files.h"
#include "gameconfig/read_config.h"
#include "gameconfig/write_config.h"
#include "platform/files.h"
#include "platform/work_files.h"
#include "support/doubles.h"

namespace fs = std::filesystem;
using namespace quorvane;

namespace {

// A game INI file of `bytes` (to within a line), written the way the game and its players leave
// them: sections of b/i/f/s/u keys, comment lines, comments after values, blank lines between
// sections, CR LF throughout. Past a real Fallout.ini's size the sections go on as the ones mods
// add. The catalogue's keys stand among them, so reading finds what it looks for.
std::string GameIni(std::size_t bytes) {
    static const char* const kSections[] = {
        "General",    "Display",      "Controls",  "Water",      "Audio",          "Pathfinding",
        "MAIN",       "Combat",       "Fonts",     "Grass",      "Landscape",      "BlurShaderHDR",
        "BlurShader", "GethitShader", "MESSAGES",  "DistantLOD", "Archive",        "CameraPath",
        "HAVOK",      "Interface",    "LOD",       "Weather",    "Voice",          "Imagespace",
        "Decals",     "LoadingBar",   "SpeedTree", "Debug",      "BackgroundLoad", "Menu"};
    static const char* const kWords[] = {
        "Shadow", "Fade",  "Distance", "Blend", "Actor", "Light",  "Tree",  "Water",   "Grid",
        "Detail", "Scale", "Cache",    "Mouse", "Sound", "Radius", "Speed", "Texture", "Decal"};
    struct Placed {
        const char* section;
        const char* line;
    };
    static const Placed kPlaced[] = {{"General", "uGridsToLoad=5"},
                                     {"General", "iDifficulty=2"},
                                     {"Display", "fGamma=1.0000"},
                                     {"Display", "iSize W=1920"},
                                     {"Display", "bFull Screen=1"},
                                     {"Display", "iPresentInterval=1"},
                                     {"Display", "iMultiSample=4"},
                                     {"Display", "iMaxAnisotropy=16"},
                                     {"Display", "fDefault1stPersonFOV=75.0000"},
                                     {"Display", "bDrawShadows=1"},
                                     {"Display", "iShadowMapResolution=2048"},
                                     {"Controls", "fMouseSensitivity=0.0025"},
                                     {"Audio", "fDefaultMasterVolume=0.8000"},
                                     {"Audio", "iAudioCacheSize=4096"},
                                     {"Grass", "fGrassStartFadeDistance=7000.0000"},
                                     {"BlurShader", "bUseBlurShader=0"},
                                     {"Interface", "uHUDColor=4289724416"},
                                     {"LOD", "fLODFadeOutMultObjects=15.0000"}};
    std::string text;
    text.reserve(bytes + 256);
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    char value[64];
    for (int section = 0; text.size() < bytes; ++section) {
        const char* name = kSections[section % std::size(kSections)];
        const int round = section / static_cast<int>(std::size(kSections));
        text += round == 0 ? "[" + std::string(name) + "]\r\n"
                           : "[" + std::string(name) + "Mod" + std::to_string(round) + "]\r\n";
        if (next(4) == 0)
            text += "; " + std::string(kWords[next(std::size(kWords))]) +
                    " settings, tuned by hand\r\n";
        for (const Placed& p : kPlaced) {
            if (round == 0 && std::string_view(p.section) == name)
                text += p.line + std::string(" ; mine\r\n");
        }
        const unsigned keys = 12 + next(30);
        for (unsigned k = 0; k < keys && text.size() < bytes; ++k) {
            const std::string word =
                std::string(kWords[next(std::size(kWords))]) + kWords[next(std::size(kWords))];
            switch (next(5)) {
                case 0:
                    std::snprintf(value, sizeof value, "b%s%u=%u", word.c_str(), k, next(2));
                    break;
                case 1:
                    std::snprintf(value, sizeof value, "i%s%u=%u", word.c_str(), k, next(5000));
                    break;
                case 2:
                    std::snprintf(value, sizeof value, "f%s%u=%u.%04u", word.c_str(), k,
                                  next(10000), next(10000));
                    break;
                case 3:
                    std::snprintf(value, sizeof value, "u%s%u=%u", word.c_str(), k, next(100));
                    break;
                default:
                    std::snprintf(value, sizeof value, "s%s%u=Data\\%s\\%s.dds", word.c_str(), k,
                                  name, kWords[next(std::size(kWords))]);
            }
            text += value;
            if (next(9) == 0) text += " ; was " + std::to_string(next(100));
            text += "\r\n";
            if (next(25) == 0) text += ";" + word + "=1 off for now\r\n";
        }
        text += "\r\n";
    }
    return text;
}

// `categories` x `perCategory` settings: the first few name keys the file holds, the rest keys
// it lacks, as most of a real catalogue's keys are in the other two files.
catalogue::Catalogue MakeCatalogue(int categories, int perCategory) {
    static const char* const kKnown[] = {"fGamma",
                                         "iSize W",
                                         "bFull Screen",
                                         "iPresentInterval",
                                         "iMultiSample",
                                         "iMaxAnisotropy",
                                         "fDefault1stPersonFOV",
                                         "bDrawShadows",
                                         "iShadowMapResolution",
                                         "uGridsToLoad",
                                         "fLODFadeOutMultObjects",
                                         "fGrassStartFadeDistance",
                                         "uHUDColor",
                                         "fMouseSensitivity",
                                         "fDefaultMasterVolume",
                                         "iAudioCacheSize",
                                         "bUseBlurShader",
                                         "iDifficulty"};
    static const char* const kKinds[] = {"FLOAT", "VALUE", "ONOFF", "VALUE2", "GHOST_ONOFF"};
    catalogue::Catalogue catalogue;
    catalogue.categoryCount = categories;
    catalogue.SizeSettingTables();
    int n = 0;
    for (int c = 0; c < categories; ++c) {
        int current = 0;
        for (int j = 0; j < perCategory; ++j, ++n) {
            const std::string key = n < static_cast<int>(std::size(kKnown))
                                        ? kKnown[n]
                                        : "iBenchOnly" + std::to_string(n);
            for (const std::string& line :
                 {"NAME|Setting " + std::to_string(n), "CONFIG|" + key,
                  std::string("FORMAT|") + kKinds[n % std::size(kKinds)]}) {
                catalogue::ApplyCategoryLine(catalogue, c, current, line);
            }
        }
        catalogue.categories[c].settingCount = current;
    }
    return catalogue;
}

struct Bench {
    Bench(std::size_t bytes, int categories, int perCategory)
        : catalogue(MakeCatalogue(categories, perCategory)) {
        const fs::path base =
            fs::current_path() / ("gameconfig-bench-" + std::to_string(::getpid()));
        folder = base / std::to_string(bytes);
        fs::create_directories(folder / "tmp");
        environment.variables["TMPDIR"] = (folder / "tmp").string();
        const std::string text = GameIni(bytes);
        for (int slot : {1, 2, 3}) {
            config[slot] = "slot" + std::to_string(slot) + ".ini";
            std::ofstream(folder / config[slot], std::ios::binary) << text;
        }
    }
    ~Bench() {
        std::error_code ec;
        fs::remove_all(folder.parent_path(), ec);
    }
    gameconfig::GameFiles Files() { return {catalogue, config, folder, dialogs, environment}; }

    fs::path folder;
    catalogue::Catalogue catalogue;
    run::GameConfigSet config;
    testing::ScriptedDialogs dialogs;
    testing::MapEnvironment environment;
};

constexpr std::size_t kSizes[] = {19 * 1024, 200 * 1024, 2 * 1024 * 1024};

// The whole file with one read(): the least any reader does.
std::size_t ReadWhole(const fs::path& path, std::string& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) return 0;
    buffer.resize(static_cast<std::size_t>(info.st_size));
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

// The file's content written to a new file next to it, flushed, renamed over it and the
// folder flushed: the least a writer does that leaves either the old file or the new one.
bool CopySyncRename(const fs::path& path, const std::string& content) {
    const std::string temp = path.string() + ".floor";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return ok;
}

void ReadFloor(benchmark::State& state) {
    Bench bench(static_cast<std::size_t>(state.range(0)), 5, 99);
    const int slots = static_cast<int>(state.range(1));
    std::string buffer;
    for (auto _ : state) {
        std::size_t total = 0;
        for (int slot = 1; slot <= slots; ++slot)
            total += ReadWhole(bench.folder / bench.config[slot], buffer);
        benchmark::DoNotOptimize(total);
    }
}

void Read(benchmark::State& state) {
    const int perCategory = static_cast<int>(state.range(2));
    Bench bench(static_cast<std::size_t>(state.range(0)), perCategory == 99 ? 5 : 1, perCategory);
    const bool allSlots = state.range(1) == 3;
    for (auto _ : state) {
        if (allSlots) {
            gameconfig::ReadGameConfigSet(bench.Files());
        } else {
            gameconfig::ReadGameConfig(bench.Files(), 1);
        }
    }
}

void WriteFloor(benchmark::State& state) {
    Bench bench(static_cast<std::size_t>(state.range(0)), 5, 99);
    const int slots = static_cast<int>(state.range(1));
    std::string content;
    for (auto _ : state) {
        for (int slot = 1; slot <= slots; ++slot) {
            const fs::path path = bench.folder / bench.config[slot];
            ReadWhole(path, content);
            if (!CopySyncRename(path, content)) state.SkipWithError("the floor's write failed");
        }
    }
}

void Write(benchmark::State& state) {
    Bench bench(static_cast<std::size_t>(state.range(0)), 5, 99);
    const int slots = static_cast<int>(state.range(1));
    // Every setting changed, so every line the catalogue knows is rewritten: the most a write
    // does. The value swaps at each pass: a pass that wrote the value before would find the
    // file already holding it and leave the file alone.
    float value = 0;
    for (auto _ : state) {
        value = value == 0 ? 1 : 0;
        bench.catalogue.ForEachSetting([value](int, int, catalogue::Setting& setting) {
            setting.current = value;
            setting.onDisk = -1;
        });
        for (int slot = 1; slot <= slots; ++slot) gameconfig::WriteGameConfig(bench.Files(), slot);
    }
    if (!bench.dialogs.shownMessages.empty()) state.SkipWithError("a write failed");
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (std::size_t bytes : kSizes) {
        for (long long slots : {1, 3}) b->Args({static_cast<long long>(bytes), slots});
    }
}

void SizesAndCatalogues(benchmark::internal::Benchmark* b) {
    for (std::size_t bytes : kSizes) {
        for (long long slots : {1, 3}) {
            for (long long perCategory : {99, 10})
                b->Args({static_cast<long long>(bytes), slots, perCategory});
        }
    }
}

BENCHMARK(ReadFloor)->Apply(Sizes)->ArgNames({"bytes", "slots"})->Unit(benchmark::kMicrosecond);
BENCHMARK(Read)
    ->Apply(SizesAndCatalogues)
    ->ArgNames({"bytes", "slots", "settings"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteFloor)->Apply(Sizes)->ArgNames({"bytes", "slots"})->Unit(benchmark::kMicrosecond);
BENCHMARK(Write)->Apply(Sizes)->ArgNames({"bytes", "slots"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

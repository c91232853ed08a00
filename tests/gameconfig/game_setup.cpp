/*
 * Builds the shared test set-up. MakeCatalogue turns each category's lines into a catalogue by
 * sizing its tables and feeding the lines one by one to the catalogue's own line parser. The
 * constructor makes a temporary folder inside the test folder and points TMPDIR at it in the
 * scripted environment. PutFile stores a slot file and records its path relative to the folder.
 * Files hands the catalogue, the slot paths, the folder, the dialogs and the environment to the
 * code under test in one bundle.
 */
#include "game_setup.h"

#include <stdexcept>

#include "catalogue/catalogue_files.h"

namespace quorvane::testing {

catalogue::Catalogue MakeCatalogue(CategoryLines categories) {
    catalogue::Catalogue catalogue;
    catalogue.categoryCount = static_cast<int>(categories.size());
    catalogue.SizeSettingTables();
    int category = 0;
    for (const auto& lines : categories) {
        // Counts the settings of this category: ApplyCategoryLine updates it as lines are applied,
        // and its final value becomes settingCount.
        int current = 0;
        for (std::string_view line : lines)
            catalogue::ApplyCategoryLine(catalogue, category, current, line);
        catalogue.categories[category].settingCount = current;
        ++category;
    }
    return catalogue;
}

GameSetUp::GameSetUp(CategoryLines categories) : catalogue(MakeCatalogue(categories)) {
    std::filesystem::create_directories(folder / "tmp");
    // Only the scripted environment is changed, not the process's own, so anything the code under
    // test reads from TMPDIR lands in the test folder's tmp.
    environment.variables["TMPDIR"] = (folder / "tmp").string();
}

void GameSetUp::PutFile(int slot, std::string_view bytes) {
    const std::string name = "game/slot" + std::to_string(slot) + ".ini";
    WriteBytes(folder / name, bytes);
    config[slot] = name;
}

std::string GameSetUp::FileBytes(int slot) const { return ReadBytes(folder / config[slot]); }

catalogue::Setting& GameSetUp::Setting(std::string_view iniKey) {
    for (int c = 0; c < catalogue.categoryCount; ++c) {
        // Settings are numbered from 1 up to and including settingCount, so the first setting of a
        // category is At(c, 1).
        for (int j = 1; j <= catalogue.categories[c].settingCount; ++j) {
            if (catalogue.At(c, j).iniKey == iniKey) return catalogue.At(c, j);
        }
    }
    // A key no category holds throws rather than returning some other setting, so a misspelt key
    // in a test fails loudly.
    throw std::logic_error("no setting " + std::string(iniKey));
}

gameconfig::GameFiles GameSetUp::Files() {
    return {catalogue, config, folder.path(), dialogs, environment};
}

}  // namespace quorvane::testing

// Which catalogue settings a key of a game INI file names, looked up once per line instead of
// comparing the line with every setting.
#pragma once

#include <bitset>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/model.h"

namespace quorvane::gameconfig {

// True for a setting that a write puts into the files: it has an INI key, a kind whose value
// is written (GHOST_ONOFF is only shown), and a value other than the one the files hold.
bool IsBeingWritten(const catalogue::Setting& setting);

// Built from the catalogue when a read or write starts, and valid while the catalogue's keys
// and kinds stay as they are (it refers to the catalogue's key texts).
class KeyIndex {
public:
    enum class Purpose {
        Reading,  // every setting with an INI key takes the value, whatever its kind
        Writing,  // only the settings being written (IsBeingWritten) rewrite their lines
    };

    KeyIndex(const catalogue::Catalogue& catalogue, Purpose purpose);

    // The settings whose INI key equals `key` without regard to letter case, in scan order
    // (categories from the first, settings from index 1). A setting without an INI key is in
    // no entry, so it never matches anything, not even a blank line.
    std::span<const catalogue::SettingRef> Find(std::string_view key) const;
    // The same for the key of a line of a game file (see LineKey). Inline, as it is asked of
    // every line of every file and turns most of them away at once.
    std::span<const catalogue::SettingRef> FindInLine(std::string_view line) const {
        return MayNameKey(line) ? FindLineKey(line) : std::span<const catalogue::SettingRef>{};
    }
    // False for a line whose key cannot be in the index: cheap, for the many lines that name
    // no key.
    bool MayNameKey(std::string_view line) const {
        const char* key = line.data();  // LineKey trims spaces only
        const char* const end = key + line.size();
        while (key != end && *key == ' ') ++key;
        if (end - key >= static_cast<std::ptrdiff_t>(kStartSize) && starts_[Start(key)])
            return true;
        // A key shorter than kStartSize lets every line starting with its letter through.
        return hasShortKeys_ && key != end && shortStarts_[Folded(*key)];
    }

private:
    // One key and its settings: refs_[first] to refs_[first + count - 1].
    struct Slot {
        std::string_view key;  // empty: a free slot
        std::uint32_t hash = 0;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    static std::uint32_t FoldedHash(std::string_view key);
    // The slot holding `key`, or the free slot where it would go.
    std::size_t Probe(std::string_view key, std::uint32_t hash) const;

    // Most lines name no catalogue key: a key whose length and folded first and last letters
    // no catalogue key shares is turned away before it is hashed in full.
    static constexpr std::size_t kShapes = 4096;
    static std::size_t Shape(std::string_view key);

    // Most lines of a file name no catalogue key, and most start unlike any: the first four
    // letters of a line's key, folded, turn those away before the key is even cut out. (Two
    // letters let a fifth of a large file's lines through, as keys start alike: fShadow...)
    static constexpr std::size_t kStartSize = 4;
    // Setting bit 5 folds a letter's case; it changes other bytes too, but alike in a key and
    // in a line, so a key and any spelling of it still start alike.
    static unsigned char Folded(char letter) { return static_cast<unsigned char>(letter) | 0x20u; }
    // kStartSize letters, each folded so, and hashed.
    static std::size_t Start(const char* letters) {
        std::uint32_t word = 0;
        std::memcpy(&word, letters, kStartSize);
        return ((word | 0x20202020u) * 2654435761u) >> 16;  // multiplicative hashing to 16 bits
    }
    std::span<const catalogue::SettingRef> FindLineKey(std::string_view line) const;
    std::bitset<65536> starts_;     // the start of each key of kStartSize letters or more
    std::bitset<256> shortStarts_;  // the first letter of each shorter key, folded alike
    bool hasShortKeys_ = false;

    std::bitset<kShapes> shapes_;
    std::vector<Slot> slots_;  // open addressing; the size is a power of two
    std::vector<catalogue::SettingRef> refs_;
};

}  // namespace quorvane::gameconfig

// The game's three configuration files and the slot numbers the program gives them: 1
// Fallout.ini, 2 FalloutPrefs.ini, 3 Fallout_default.ini. The preferences (Config1..Config3),
// the presets (.P1..P3), the setup window and the messages all count slots so.
#pragma once

#include <array>
#include <cstddef>

namespace quorvane::run {

inline constexpr int kSlotCount = 3;
// Every slot, in order.
inline constexpr std::array<int, kSlotCount> kSlots{1, 2, 3};

// The place of `slot` in anything kept per slot from index 0.
constexpr std::size_t SlotIndex(int slot) { return static_cast<std::size_t>(slot - 1); }

// One T for each slot, reached by slot number.
template <class T>
struct BySlot {
    std::array<T, kSlotCount> items{};

    T& operator[](int slot) { return items.at(SlotIndex(slot)); }
    const T& operator[](int slot) const { return items.at(SlotIndex(slot)); }
};

// The name the game gives the file of `slot` (1 to 3).
constexpr const char* SlotFileName(int slot) {
    constexpr std::array<const char*, kSlotCount> kNames{"Fallout.ini", "FalloutPrefs.ini",
                                                         "Fallout_default.ini"};
    return kNames.at(SlotIndex(slot));
}

}  // namespace quorvane::run

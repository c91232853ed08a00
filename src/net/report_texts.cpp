/*
 * Turns the program version and the report values into short fixed-decimal texts.
 */
#include "net/report_texts.h"

#include <charconv>

namespace quorvane::net {

namespace {

std::string Fixed(float value, int decimals) {
    char text[64];
    // In fixed form, 64 characters hold even the largest float at the one or two decimals used
    // here.
    auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

}  // namespace

std::string VersionText(float programVersion) { return Fixed(programVersion, 2); }

std::string MissReportText(const std::array<std::int32_t, 3>& configMissing) {
    std::string text = "Miss";
    // Example: {1,0,1} gives "Miss-1-0-1"; any value other than 1 is written as -0.
    for (std::int32_t flag : configMissing) text += flag == 1 ? "-1" : "-0";
    return text;
}

std::string ExitReportText(std::uint32_t runStartTime, std::uint32_t now, int gamesStarted) {
    // Unsigned subtraction stays right across one wrap of the millisecond counter; 12345 ms with
    // two games gives "TIME-12.3-PB-2".
    const float seconds = static_cast<float>(now - runStartTime) / 1000.0f;
    std::string text = "TIME-" + Fixed(seconds, 1);
    if (gamesStarted > 0) text += "-PB-" + std::to_string(gamesStarted);
    return text;
}

}  // namespace quorvane::net

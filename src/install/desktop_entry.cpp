/*
 * Builds the text of a freedesktop desktop entry for the program. Each path and the icon name are
 * checked first: paths must be absolute, and every value must be UTF-8 with no control characters,
 * else no text is made. The program path goes through ExecArgument, which quotes it by the Exec
 * rules and then applies EscapeString. The other values get EscapeString alone.
 */
#include "install/desktop_entry.h"

#include <string_view>

namespace quorvane::install {

namespace {

// Walks the text one character at a time, reading the lead byte to learn how many continuation
// bytes follow. For example, "é" is C3 A9: C3 matches 110xxxxx and is at least C2, so one byte
// follows, and A9 has the 10xxxxxx form. C0, C1 and bytes above F4 are refused as lead bytes.
bool IsUtf8WithoutControls(std::string_view text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        std::size_t follow = 0;
        if (byte < 0x80)
            follow = 0;
        else if ((byte & 0xE0) == 0xC0 && byte >= 0xC2)
            follow = 1;
        else if ((byte & 0xF0) == 0xE0)
            follow = 2;
        else if ((byte & 0xF8) == 0xF0 && byte <= 0xF4)
            follow = 3;
        else
            return false;
        // Counts the bytes left after the lead byte. A lone C3 at the end leaves 0, which is fewer
        // than the 1 it needs, so the text is refused.
        if (n - i - 1 < follow) return false;
        for (std::size_t k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += follow + 1;
    }
    return true;
}

// The entry format's escapes for string values; paths are absolute, so no leading space.
std::string EscapeString(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string ExecArgument(const std::string& argument) {
    // Characters the Exec rules reserve; an argument with any of them goes in double quotes.
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    const bool needsQuotes =
        argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    // A '%' is doubled whether or not the argument is quoted. Inside quotes, '"', '`', '$' and '\'
    // each get a backslash in front.
    for (char c : argument) {
        if (c == '%') {
            quoted += "%%";  // field codes start with %
            continue;
        }
        if (needsQuotes && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
        quoted += c;
    }
    // The string escape comes after the Exec quoting, so a backslash added by the quoting is
    // doubled again. For example, a\b becomes "a\\b" after quoting, and the file then holds
    // "a\\\\b".
    return EscapeString(needsQuotes ? "\"" + quoted + "\"" : quoted);
}

std::optional<std::string> DesktopEntryText(const std::filesystem::path& installFolder,
                                            const std::filesystem::path& program,
                                            const std::string& iconName) {
    auto fits = [](const std::filesystem::path& path) {
        return path.is_absolute() && IsUtf8WithoutControls(path.string());
    };
    // An empty install folder is allowed and leaves out the Path line further down. The program
    // path must always pass.
    if (!(installFolder.empty() || fits(installFolder)) || !fits(program)) return std::nullopt;
    if (iconName.empty() || iconName.find('/') != std::string::npos ||
        !IsUtf8WithoutControls(iconName))
        return std::nullopt;
    std::string text;
    text += "[Desktop Entry]\n";
    text += "Type=Application\n";
    // The newest version Debian's desktop-file-validate knows.
    text += "Version=1.4\n";
    text += "Name=Quorvane\n";
    text += "GenericName=Game settings\n";
    text += "Comment=See and change the options of Fallout: New Vegas\n";
    text += "Keywords=Fallout;New Vegas;FNV;INI;settings;options;configuration;\n";
    text += "Exec=" + ExecArgument(program.string()) + "\n";
    if (!installFolder.empty()) text += "Path=" + EscapeString(installFolder.string()) + "\n";
    text += "Icon=" + EscapeString(iconName) + "\n";
    text += "Terminal=false\n";
    text += "Categories=Game;\n";
    return text;
}

}  // namespace quorvane::install

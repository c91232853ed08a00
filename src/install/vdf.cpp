/*
 * Parses Steam's KeyValues text into a tree of VdfNode and reads library paths from it. Tokens
 * splits the text into quoted or bare strings and braces, skipping whitespace and // comments.
 * ParseEntries consumes key and value tokens in pairs and recurses on each opening brace. The
 * whole parse fails on a bad token, a stray or missing brace, or nesting beyond kMaxDepth. Keys
 * keep their order and duplicates, and lookups take the first match.
 */
#include "install/vdf.h"

#include <algorithm>
#include <cctype>

#include "platform/text.h"

namespace quorvane::install {

namespace {

// Real files nest three levels deep; anything far deeper is not a Steam file.
constexpr int kMaxDepth = 32;

class Tokens {
public:
    enum class Kind { End, String, Open, Close, Bad };
    struct Token {
        Kind kind;
        std::string text;
    };

    explicit Tokens(std::string_view text) : text_(text) {}

    Token Next() {
        SkipBlanksAndComments();
        if (pos_ >= text_.size()) return {Kind::End, {}};
        const char c = text_[pos_];
        if (c == '{') return ++pos_, Token{Kind::Open, {}};
        if (c == '}') return ++pos_, Token{Kind::Close, {}};
        if (c == '"') return Quoted();
        // Bare is reached only on a character that is not blank, a brace or a quote, so it always
        // consumes at least one character and the parse always advances.
        return Bare();
    }

private:
    void SkipBlanksAndComments() {
        while (pos_ < text_.size()) {
            if (std::isspace(static_cast<unsigned char>(text_[pos_]))) {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                // The newline is left in place and skipped as blank on the next pass; a comment on
                // the last line runs to the end of the text.
                const std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end;
            } else {
                break;
            }
        }
    }

    // Steam escapes backslashes and quotes inside strings (Windows paths are written
    // "C:\\Games"); other escapes of the format are kept as they stand.
    Token Quoted() {
        std::string out;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return {Kind::String, out};
            }
            // A backslash that is the last character is kept literally, and the loop then ends
            // with the string unclosed. "C:\\Games" yields C:\Games, while \q stays as the two
            // characters.
            if (c == '\\' && pos_ + 1 < text_.size()) {
                const char next = text_[++pos_];
                switch (next) {
                    case '\\': out += '\\'; break;
                    case '"': out += '"'; break;
                    case 'n': out += '\n'; break;
                    case 't': out += '\t'; break;
                    default: out += '\\', out += next; break;
                }
                continue;
            }
            out += c;
        }
        return {Kind::Bad, {}};  // the string never ends
    }

    Token Bare() {
        const std::size_t begin = pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == '"')
                break;
            ++pos_;
        }
        return {Kind::String, std::string(text_.substr(begin, pos_ - begin))};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// A platform condition such as [$WIN32] after a key or value; it does not change what is read.
bool IsCondition(const Tokens::Token& token) {
    // Any string token beginning with [ and ending with ], quoted or bare, counts as a condition.
    return token.kind == Tokens::Kind::String && token.text.size() >= 2 &&
           token.text.front() == '[' && token.text.back() == ']';
}

// Reads entries into `block` until its closing brace (or the end of the text for the outermost).
bool ParseEntries(Tokens& tokens, VdfNode& block, int depth, bool outermost) {
    // The outermost call has depth 0 and each block adds one, so 32 nested blocks parse and a 33rd
    // fails.
    if (depth > kMaxDepth) return false;
    for (;;) {
        Tokens::Token key = tokens.Next();
        if (IsCondition(key)) continue;
        // End of text is accepted only at the outermost level, so an unclosed block fails; a
        // closing brace is accepted only inside a block, so a stray one fails.
        if (key.kind == Tokens::Kind::End) return outermost;
        if (key.kind == Tokens::Kind::Close) return !outermost;
        if (key.kind != Tokens::Kind::String) return false;

        Tokens::Token value = tokens.Next();
        // When a key is followed by a condition, the token after the condition is taken as the
        // value.
        if (IsCondition(value)) value = tokens.Next();
        VdfNode node;
        node.key = std::move(key.text);
        if (value.kind == Tokens::Kind::Open) {
            node.isBlock = true;
            if (!ParseEntries(tokens, node, depth + 1, false)) return false;
        } else if (value.kind == Tokens::Kind::String) {
            node.value = std::move(value.text);
        } else {
            return false;
        }
        // The node is added only after its block has fully parsed; duplicate keys are all kept in
        // file order.
        block.children.push_back(std::move(node));
    }
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const VdfNode* VdfNode::Child(std::string_view name) const {
    for (const VdfNode& child : children) {
        // Keys match without regard to letter case, and the first in file order wins.
        if (platform::EqualsIgnoringCase(child.key, name)) return &child;
    }
    return nullptr;
}

std::optional<VdfNode> ParseVdf(std::string_view text) {
    Tokens tokens(text);
    VdfNode file;
    file.isBlock = true;
    // Empty text, or text holding only comments, yields an empty outermost block rather than none.
    if (!ParseEntries(tokens, file, 0, true)) return std::nullopt;
    return file;
}

std::vector<std::string> LibraryFolderPaths(const VdfNode& file) {
    std::vector<std::string> paths;
    const VdfNode* list = file.Child("libraryfolders");
    if (!list || !list->isBlock) return paths;
    for (const VdfNode& entry : list->children) {
        if (!AllDigits(entry.key)) continue;  // "contentstatsid" and the like
        // Older lists map an index straight to a path string, while newer ones hold a block whose
        // path entry names the folder. A block without a string path adds nothing.
        if (!entry.isBlock) {
            paths.push_back(entry.value);
        } else if (const VdfNode* path = entry.Child("path"); path && !path->isBlock) {
            paths.push_back(path->value);
        }
    }
    return paths;
}

}  // namespace quorvane::install

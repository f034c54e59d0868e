// Fails when a handler in the sources may turn a database error into nothing: every handler of
// catch (...) or of std::exception outside the platform either starts with
// rethrowDatabaseError(); (so a lost server, a cancelled wait or an engine error goes on to the
// error box) or ends with throw; (cleanup, then on as it came). Handlers of narrower types are
// read by hand. The platform (its error box, its wait and driver layers) is read by hand too.
// Comments, string and character literals are skipped; braces are matched.
//
// Run as: check_catches <src dir>   (prints file:line for each handler refused; exit 1 if any)

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool isIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text with every comment and the contents of every literal turned into spaces (line breaks
// kept, so lines still count), leaving only code to read.
std::string codeOnly(const std::string &text)
{
    std::string out = text;
    const size_t n = text.size();
    auto blank = [&out](size_t from, size_t to) {
        for (size_t k = from; k < to && k < out.size(); ++k) {
            if (out[k] != '\n')
                out[k] = ' ';
        }
    };
    size_t i = 0;
    bool inNumber = false;
    while (i < n) {
        const char c = text[i];
        const char next = i + 1 < n ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            size_t end = text.find('\n', i);
            if (end == std::string::npos)
                end = n;
            blank(i, end);
            i = end;
            inNumber = false;
            continue;
        }
        if (c == '/' && next == '*') {
            size_t end = text.find("*/", i + 2);
            end = end == std::string::npos ? n : end + 2;
            blank(i, end);
            i = end;
            inNumber = false;
            continue;
        }
        if (c == '"') {
            // A raw string: R"delimiter( ... )delimiter", after an optional u8, u, U or L.
            size_t prefix = i;
            while (prefix > 0 && isIdentifierChar(text[prefix - 1]))
                --prefix;
            const std::string word = text.substr(prefix, i - prefix);
            if (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR") {
                const size_t open = text.find('(', i + 1);
                if (open != std::string::npos) {
                    const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
                    size_t end = text.find(close, open + 1);
                    end = end == std::string::npos ? n : end + close.size();
                    blank(i + 1, end - 1);
                    i = end;
                    inNumber = false;
                    continue;
                }
            }
        }
        if (c == '"' || (c == '\'' && !inNumber)) {
            size_t k = i + 1;
            while (k < n && text[k] != c && text[k] != '\n') {
                if (text[k] == '\\')
                    ++k;
                ++k;
            }
            blank(i + 1, std::min(k, n));
            i = k + 1;
            inNumber = false;
            continue;
        }
        // A digit separator (1'000) is no character literal.
        if (inNumber)
            inNumber = isIdentifierChar(c) || c == '.' || c == '\'';
        else
            inNumber = std::isdigit(static_cast<unsigned char>(c)) && (i == 0 || !isIdentifierChar(text[i - 1]));
        ++i;
    }
    return out;
}

size_t skipSpace(const std::string &code, size_t i)
{
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])))
        ++i;
    return i;
}

// The position just past the bracket that closes the one at open, or npos.
size_t matching(const std::string &code, size_t open)
{
    const char opening = code[open];
    const char closing = opening == '(' ? ')' : '}';
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == opening)
            ++depth;
        else if (code[i] == closing && --depth == 0)
            return i + 1;
    }
    return std::string::npos;
}

std::string squeezed(const std::string &text)
{
    std::string out;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Whether a handler's declaration catches every exception, or every standard one.
bool catchesAll(const std::string &declaration)
{
    static const std::regex standard(R"(^(const )?(:: ?)?std ?:: ?exception( const)? ?&{0,2} ?[A-Za-z_0-9]*$)");
    const std::string d = squeezed(declaration);
    return d == "..." || std::regex_match(d, standard);
}

bool startsWithRethrow(const std::string &body)
{
    static const std::regex first(R"(^\s*(::\s*)?([A-Za-z_]\w*\s*::\s*)*rethrowDatabaseError\s*\(\s*\)\s*;)");
    return std::regex_search(body, first, std::regex_constants::match_continuous);
}

// Whether the handler's last statement is a plain throw; (not one under an if or an else).
bool endsWithThrow(const std::string &body)
{
    static const std::regex last(R"((^|[;{}])\s*throw\s*;\s*$)");
    return std::regex_search(body, last);
}

struct Refusal
{
    std::string file;
    int line;
    std::string declaration;
};

void check(const fs::path &file, const std::string &shownName, std::vector<Refusal> &refused)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string code = codeOnly(buffer.str());
    const std::string keyword = "catch";
    for (size_t at = code.find(keyword); at != std::string::npos; at = code.find(keyword, at + keyword.size())) {
        const size_t after = at + keyword.size();
        if ((at > 0 && isIdentifierChar(code[at - 1])) || (after < code.size() && isIdentifierChar(code[after])))
            continue;
        const size_t open = skipSpace(code, after);
        if (open >= code.size() || code[open] != '(')
            continue;
        const size_t close = matching(code, open);
        if (close == std::string::npos)
            continue;
        const std::string declaration = code.substr(open + 1, close - open - 2);
        if (!catchesAll(declaration))
            continue;
        const size_t brace = skipSpace(code, close);
        if (brace >= code.size() || code[brace] != '{')
            continue;
        const size_t end = matching(code, brace);
        if (end == std::string::npos)
            continue;
        const std::string body = code.substr(brace + 1, end - brace - 2);
        if (startsWithRethrow(body) || endsWithThrow(body))
            continue;
        const int line = 1 + int(std::count(code.begin(), code.begin() + std::ptrdiff_t(at), '\n'));
        refused.push_back({shownName, line, squeezed(declaration)});
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: check_catches <src dir>\n";
        return 2;
    }
    const fs::path root = fs::path(argv[1]).lexically_normal();
    if (!fs::is_directory(root)) {
        std::cerr << root.string() << " is no folder\n";
        return 2;
    }
    const std::string rootName = (root.has_filename() ? root : root.parent_path()).filename().string();
    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const fs::path relative = entry.path().lexically_relative(root);
        if (*relative.begin() == "platform")
            continue;
        files.push_back(relative);
    }
    std::sort(files.begin(), files.end());
    std::vector<Refusal> refused;
    for (const fs::path &relative : files)
        check(root / relative, (fs::path(rootName) / relative).generic_string(), refused);
    for (const Refusal &r : refused) {
        std::cout << r.file << ':' << r.line << ": catch (" << r.declaration
                  << ") neither starts with rethrowDatabaseError(); nor ends with throw;\n";
    }
    if (!refused.empty()) {
        std::cout << refused.size() << " handlers may turn a database error into nothing\n";
        return 1;
    }
    std::cout << "Every handler of every exception in " << files.size() << " files lets a database error through\n";
    return 0;
}

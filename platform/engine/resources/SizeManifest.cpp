/*
 * Reads one manifest per folder, made of "path width height" lines, into a table from path to size
 * in which the first entry for a path wins. The file texts are kept as long as the object lives,
 * because the table's keys are views into them and the later check for changes compares them with
 * the files on disk. Problems are collected as text for the caller to log.
 */
#include "engine/resources/SizeManifest.h"

#include <unistd.h>

#include <set>

#include "engine/resources/FileBytes.h"

namespace engine {

namespace {

// Counting '\r' as blank makes lines ending in "\r\n" parse like those ending in "\n".
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The last word of a trimmed text and what stands before it (untrimmed); no word before: empty.
std::string_view cutLastWord(std::string_view& text) {
    // Cutting from the end lets a path contain spaces: "a b.png 64 32" gives "32" and leaves "a
    // b.png 64", and a second call gives "64" and leaves "a b.png".
    std::size_t i = text.size();
    while (i > 0 && text[i - 1] != ' ' && text[i - 1] != '\t') --i;
    const std::string_view word = text.substr(i);
    text = i == 0 ? std::string_view() : text.substr(0, i);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return word;
}

bool parseSide(std::string_view token, float& out) {
    // Six digits cap the value at 999999, which fits a long and which a float holds exactly.
    // Signs, decimal points and zero are refused as well.
    if (token.empty() || token.size() > 6) return false;
    long v = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

std::unique_ptr<SizeManifest> SizeManifest::read(const std::vector<std::string>& folders, const char* fileName) {
    std::unique_ptr<SizeManifest> manifest(new SizeManifest());
    manifest->m_folders = folders;
    std::set<std::string> seen;
    for (const std::string& folder : folders) {
        if (!seen.insert(folder).second) continue;
        // This reference into the vector is good only until the next emplace_back, so parse must
        // not add sources.
        Source& source = manifest->m_sources.emplace_back();
        // No separator is put between the two, so the folder has to bring its trailing slash.
        source.file = folder + fileName;
        if (::access(source.file.c_str(), F_OK) != 0) continue;
        // Set before the read, so a file that exists but cannot be read stays present with a null
        // text, and unchanged() then answers false.
        source.present = true;
        std::vector<uint8_t> bytes;
        std::string error;
        if (!FileBytes::read(source.file, bytes, error)) {
            manifest->m_problems.push_back("TextureCache: cannot read the size manifest " + source.file + ": " + error);
            continue;
        }
        manifest->parse(source, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return manifest;
}

void SizeManifest::parse(Source& source, std::string text) {
    // Cut where it lies: the manifest lists every picture of the game.
    const std::string& kept = m_texts.emplace_back(std::move(text));
    // Views are cut from the stored string, not from the parameter: a short string may keep its
    // characters inside the object, and views into the parameter would dangle. The deque leaves
    // earlier strings in place as it grows.
    source.text = &kept;
    const std::string& file = source.file;
    std::string_view rest(kept);
    // Room is guessed at one entry per 32 bytes, so a 64000-byte file reserves 2000 more.
    m_sizes.reserve(m_sizes.size() + kept.size() / 32);
    int number = 0;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        const std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        // Counted before blank and comment lines are skipped, so that the number in a message
        // matches the file.
        ++number;
        std::string_view entry = trim(line);
        if (entry.empty() || entry.front() == '#') continue;
        // The last two words are the sides; everything before them is the path.
        Size size;
        std::string_view name = entry;
        const std::string_view height = cutLastWord(name);
        // With too few words the name runs out: "hero 64" gives height "64", width "hero" and an
        // empty name, and the line is reported.
        const std::string_view width = name.empty() ? std::string_view() : cutLastWord(name);
        name = trim(name);
        if (name.empty() || !parseSide(width, size.width) || !parseSide(height, size.height)) {
            m_problems.push_back("TextureCache: " + file + " line " + std::to_string(number) +
                                 " is not \"path width height\"; skipped");
            continue;
        }
        m_sizes.emplace(name, size);
    }
}

// The table is not altered after read() returns, so the pointer stays valid as long as the
// manifest does.
const Size* SizeManifest::find(std::string_view path) const {
    auto it = m_sizes.find(path);
    return it == m_sizes.end() ? nullptr : &it->second;
}

bool SizeManifest::unchanged() const {
    for (const Source& source : m_sources) {
        const bool present = ::access(source.file.c_str(), F_OK) == 0;
        if (present != source.present) return false;
        // Compared by content: a rewrite within one tick of the file clock keeps size and times.
        if (present && (!source.text || !FileBytes::holds(source.file, *source.text))) return false;
    }
    return true;
}

}  // namespace engine

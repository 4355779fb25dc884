/*
 * Parses the XML with pugixml, takes the first element under <plist> and reads it recursively into
 * a Value. The three entries are layered: readDictionary calls readFile, which fetches the text
 * and hands it to parse. Inside, a failed read returns false through every level while the reader
 * keeps the reason, and parse logs it once with the name of the source.
 */
#include "engine/resources/PropertyList.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

// Deep enough for any sheet; stops a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

struct Reader {
    std::string_view what;
    // Holds the first failure and is never cleared, so a Reader serves one document.
    std::string error;

    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }

    // The number must fill the whole text once blanks around it are cut: " 12 " reads as 12,
    // "12px" fails. `out` is written only on success.
    bool readNumber(const pugi::xml_node& node, bool integer, Value& out) {
        std::string text = node.text().get();
        std::size_t b = text.find_first_not_of(" \t\r\n");
        std::size_t e = text.find_last_not_of(" \t\r\n");
        // For text of blanks alone `b` is npos, and substr would throw on it, so that case becomes
        // an empty string and is refused just below.
        text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
        if (text.empty()) return fail(std::string("empty <") + node.name() + ">");
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a value left by an
        // earlier call would look like an error.
        errno = 0;
        if (integer) {
            long long v = std::strtoll(text.c_str(), &end, 10);
            // Text without digits is caught here too, since `end` then stays at the first
            // character, which is not the terminator. Overflow shows only in errno:
            // 9223372036854775808 is consumed whole and comes back clamped to the largest value.
            if (*end != '\0' || errno == ERANGE) return fail("bad <integer> \"" + text + "\"");
            out = Value(static_cast<int64_t>(v));
        } else {
            double v = std::strtod(text.c_str(), &end);
            if (*end != '\0') return fail("bad <real> \"" + text + "\"");
            out = Value(v);
        }
        return true;
    }

    bool read(const pugi::xml_node& node, int depth, Value& out) {
        // The top element has depth 0 and each level adds one, so depth 64 is still read and 65 is
        // refused.
        if (depth > kMaxDepth) return fail("nested too deeply");
        std::string_view name = node.name();
        if (name == "dict") {
            ValueMap map;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                if (std::string_view(child.name()) != "key") return fail("a <dict> entry without a <key>");
                std::string key = child.text().get();
                pugi::xml_node value = child.next_sibling();
                while (value && value.type() != pugi::node_element) value = value.next_sibling();
                // Two keys in a row mean the first has no value; without this test the second
                // <key> would be read as a value and fail as an unknown element.
                if (!value || std::string_view(value.name()) == "key")
                    return fail("key \"" + key + "\" without a value");
                Value v;
                if (!read(value, depth + 1, v)) return false;
                // A repeated key keeps its last value.
                map[key] = std::move(v);
                // Moves on to the value just read, so that the loop's own step lands on what
                // follows it, normally the next <key>.
                child = value;
            }
            out = Value(std::move(map));
            return true;
        }
        if (name == "array") {
            ValueVector list;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                Value v;
                if (!read(child, depth + 1, v)) return false;
                list.push_back(std::move(v));
            }
            out = Value(std::move(list));
            return true;
        }
        if (name == "string" || name == "date" || name == "data") {
            // The text is taken as it stands: dates are not interpreted, <data> is not decoded,
            // and blanks are not trimmed as they are for numbers.
            out = Value(std::string(node.text().get()));
            return true;
        }
        if (name == "integer") return readNumber(node, true, out);
        if (name == "real") return readNumber(node, false, out);
        if (name == "true") {
            out = Value(true);
            return true;
        }
        if (name == "false") {
            out = Value(false);
            return true;
        }
        return fail("unknown element <" + std::string(name) + ">");
    }
};

}  // namespace

std::optional<Value> PropertyList::parse(std::string_view xml, std::string_view what) {
    pugi::xml_document doc;
    // The encoding is fixed to UTF-8, not detected from the bytes.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        log("PropertyList: %.*s: bad XML at byte %lld: %s", static_cast<int>(what.size()), what.data(),
            static_cast<long long>(parsed.offset), parsed.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist");
    // Stepping from a null pugixml node gives another null node, so a missing or empty <plist>
    // ends in the single test of `top` below.
    pugi::xml_node top = root ? root.first_child() : pugi::xml_node();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) {
        log("PropertyList: %.*s: no <plist> with a value", static_cast<int>(what.size()), what.data());
        return std::nullopt;
    }
    Reader reader{what, {}};
    Value value;
    if (!reader.read(top, 0, value)) {
        log("PropertyList: %.*s: %s", static_cast<int>(what.size()), what.data(), reader.error.c_str());
        return std::nullopt;
    }
    return value;
}

std::optional<Value> PropertyList::readFile(const std::string& filename) {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(filename)) {
        log("PropertyList: %s: file not found", filename.c_str());
        return std::nullopt;
    }
    std::string text = files.getStringFromFile(filename);
    if (text.empty()) {
        log("PropertyList: %s: empty or unreadable", filename.c_str());
        return std::nullopt;
    }
    return parse(text, filename);
}

std::optional<ValueMap> PropertyList::readDictionary(const std::string& filename) {
    std::optional<Value> value = readFile(filename);
    // readFile has already logged the reason, so no second line is written here.
    if (!value) return std::nullopt;
    if (value->getType() != Value::Type::MAP) {
        log("PropertyList: %s: the root is not a <dict>", filename.c_str());
        return std::nullopt;
    }
    return std::move(value->asValueMap());
}

}  // namespace engine

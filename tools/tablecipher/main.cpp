// tablecipher: enciphers the plain JSON data tables into the files the game ships, and deciphers
// shipped files for inspection.
//
//   tablecipher encrypt <plain.json> <out.txt>   one table file
//   tablecipher decrypt <in.txt> [<out.json>]    the text the game reads (to stdout without <out>)
//   tablecipher build <folder> [<out>]           every developer table in <folder> into its
//                                                shipped name beside it, or in <out>
//
// Option --key-file <file> takes the key text from a file (first line) in place of the
// deployment default, so that no key ever stands on a command line.
//
// Every file it reads must be a regular file of at most 16 MiB (a key file 4 KiB), and the
// plain tables UTF-8 JSON objects without a key given twice; a bad one is named with its reason
// and the tool ends with exit code 2. It writes only into folders that exist, or makes the one
// output folder of "build" inside a folder that exists. Exit code 1: a file could not be
// written or deciphered.
#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TableCipherKey.h"
#include "core/TableLoader.h"
#include "core/ZelOrvelCrypto.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/resources/BoundedFile.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/JsonConverter.h"

namespace fs = std::filesystem;

namespace {

struct ShippedTable {
    const char* shipped;
    std::vector<const char*> developerFiles;  // merged into one document when several
};

// The developer files behind each shipped file. The gold mine's level table and its enhancement
// steps share one shipped file, so their two lists go into one document.
const ShippedTable kTables[] = {
    {"_plugin.txt", {"__MonsterList.json"}},
    {"_plugin2.txt", {"__RewardList.json"}},
    {"_library.txt", {"__CristalList.json"}},
    {"_library2.txt", {"__GoldMakeLvList.json", "__GoldMakeList.json"}},
    {"_library3.txt", {"__GoldMakeExpList.json"}},
};

// Exit codes: a bad argument or input file, and a failure of the work itself.
constexpr int kBadInput = 2;
constexpr int kFailed = 1;
constexpr std::size_t kLongestTable = 16u * 1024 * 1024;
constexpr std::size_t kLongestKeyFile = 4096;

int usage() {
    std::cerr << "usage: tablecipher [--key-file <file>] encrypt <plain.json> <out.txt>\n"
                 "       tablecipher [--key-file <file>] decrypt <in.txt> [<out.json>]\n"
                 "       tablecipher [--key-file <file>] build <folder> [<out>]\n";
    return kBadInput;
}

// The file's text, or nothing with the reason on standard error.
std::optional<std::string> readFile(const std::string& path, std::size_t limit = kLongestTable) {
    engine::BoundedFile::Result read = engine::BoundedFile::read(path, limit);
    if (!read.ok) {
        std::cerr << "tablecipher: " << path << " " << read.error << "\n";
        return std::nullopt;
    }
    return std::move(read.text);
}

// Whether a folder may hold an output: it must exist already.
bool folderExists(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder.empty() ? fs::path(".") : folder, error);
}

bool writeFile(const std::string& path, const std::string& text) {
    const fs::path target = fs::absolute(path);
    if (!folderExists(target.parent_path())) {
        std::cerr << "tablecipher: the folder of " << path << " does not exist\n";
        return false;
    }
    return engine::FileUtils::getInstance().writeStringToFile(text, target.string());
}

// The first key that an object of the document holds twice, at any depth.
std::optional<std::string> duplicateKey(const cJSON* item) {
    for (const cJSON* child = item ? item->child : nullptr; child; child = child->next) {
        if (cJSON_IsObject(item) && child->string) {
            for (const cJSON* later = child->next; later; later = later->next) {
                if (later->string && std::strcmp(later->string, child->string) == 0) return std::string(child->string);
            }
        }
        if (std::optional<std::string> inner = duplicateKey(child)) return inner;
    }
    return std::nullopt;
}

// A plain table as the game reads it: UTF-8 text of one JSON object, no key given twice (the
// game would keep one of them without a word). False with the reason on standard error.
bool isPlainTable(const std::string& name, const std::string& text) {
    if (!engine::BoundedFile::isUtf8(text)) {
        std::cerr << "tablecipher: " << name << " is not UTF-8 text\n";
        return false;
    }
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> doc(cJSON_ParseWithLength(text.data(), text.size()), cJSON_Delete);
    if (!cJSON_IsObject(doc.get())) {
        std::cerr << "tablecipher: " << name << " is not a JSON object\n";
        return false;
    }
    if (std::optional<std::string> key = duplicateKey(doc.get())) {
        std::cerr << "tablecipher: " << name << " gives the key \"" << *key << "\" twice\n";
        return false;
    }
    const bool ok = engine::JsonConverter::dictionaryFromText(text) != nullptr;
    engine::AutoreleasePool::current().clear();
    if (!ok) std::cerr << "tablecipher: " << name << " is not a JSON object\n";
    return ok;
}

std::optional<std::string> seal(const std::string& key, const std::string& plain) {
    Orvel::ZelOrvelCrypto crypto(key);
    char* out = nullptr;
    if (crypto.aesEncrypt256(plain, &out) <= 0 || !out) return std::nullopt;
    std::string text(out);
    std::free(out);
    return text;
}

// The top-level members of several JSON objects in one object, in order. Nothing when two of
// them give the same key (one table would hide the other), said on standard error.
std::optional<std::string> mergeObjects(const std::vector<std::string>& texts) {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> merged(cJSON_CreateObject(), cJSON_Delete);
    for (const std::string& text : texts) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> doc(cJSON_ParseWithLength(text.data(), text.size()),
                                                            cJSON_Delete);
        if (!cJSON_IsObject(doc.get())) return std::nullopt;
        while (cJSON* item = doc->child) {
            cJSON_DetachItemViaPointer(doc.get(), item);
            if (cJSON_GetObjectItemCaseSensitive(merged.get(), item->string)) {
                std::cerr << "tablecipher: two tables of one shipped file give the key \"" << item->string << "\"\n";
                cJSON_Delete(item);
                return std::nullopt;
            }
            cJSON_AddItemToObject(merged.get(), item->string, item);
        }
    }
    std::unique_ptr<char, decltype(&std::free)> printed(cJSON_Print(merged.get()), std::free);
    if (!printed) return std::nullopt;
    return std::string(printed.get()) + "\n";
}

int encryptCommand(const std::string& key, const std::string& in, const std::string& out) {
    std::optional<std::string> plain = readFile(in);
    if (!plain || !isPlainTable(in, *plain)) return kBadInput;
    std::optional<std::string> envelope = seal(key, *plain);
    if (!envelope || !writeFile(out, *envelope)) {
        std::cerr << "tablecipher: cannot write " << out << "\n";
        return kFailed;
    }
    return 0;
}

int decryptCommand(const std::string& key, const std::string& in, const std::optional<std::string>& out) {
    std::optional<std::string> envelope = readFile(in);
    if (!envelope) return kBadInput;
    Orvel::ZelOrvelCrypto crypto(key);
    char* plain = nullptr;
    if (crypto.aesDecrypt256(*envelope, &plain) <= 0 || !plain) {
        std::cerr << "tablecipher: " << in << " does not decipher\n";
        return kFailed;
    }
    std::string text = TableLoader::cutAfterLastBrace(plain);
    std::free(plain);
    if (!out) {
        std::cout << text << "\n";
        return 0;
    }
    if (!writeFile(*out, text + "\n")) {
        std::cerr << "tablecipher: cannot write " << *out << "\n";
        return kFailed;
    }
    return 0;
}

int buildCommand(const std::string& key, const std::string& folder, const std::string& out) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        std::cerr << "tablecipher: " << folder << " is not a folder\n";
        return kBadInput;
    }
    // The output folder may be made, but only inside a folder that is there.
    if (!fs::is_directory(out, error)) {
        if (fs::exists(fs::symlink_status(out, error)) || !folderExists(fs::absolute(out).parent_path()) ||
            !fs::create_directory(out, error)) {
            std::cerr << "tablecipher: cannot make the output folder " << out << "\n";
            return kFailed;
        }
    }
    int built = 0;
    for (const ShippedTable& table : kTables) {
        std::vector<std::string> texts;
        for (const char* name : table.developerFiles) {
            const std::string path = folder + "/" + name;
            if (!fs::exists(fs::symlink_status(path, error))) continue;
            std::optional<std::string> text = readFile(path);
            if (!text || !isPlainTable(name, *text)) return kBadInput;
            texts.push_back(std::move(*text));
        }
        if (texts.empty()) continue;
        std::optional<std::string> plain = texts.size() == 1 ? texts.front() : mergeObjects(texts);
        if (!plain) return kBadInput;
        std::optional<std::string> envelope = seal(key, *plain);
        const std::string target = out + "/" + table.shipped;
        if (!envelope || !writeFile(target, *envelope)) {
            std::cerr << "tablecipher: cannot write " << target << "\n";
            return kFailed;
        }
        std::cout << target << "\n";
        ++built;
    }
    if (built == 0) {
        std::cerr << "tablecipher: no developer table found in " << folder << "\n";
        return kBadInput;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string key = tableCipherKey();
    if (args.size() >= 2 && args[0] == "--key-file") {
        // The key file's path is named, its text never.
        std::optional<std::string> text = readFile(args[1], kLongestKeyFile);
        if (!text) return kBadInput;
        key = text->substr(0, text->find_first_of("\r\n"));
        if (key.empty()) {
            std::cerr << "tablecipher: the key file " << args[1] << " holds no key on its first line\n";
            return kBadInput;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return usage();
    if (args[0] == "encrypt" && args.size() == 3) return encryptCommand(key, args[1], args[2]);
    if (args[0] == "decrypt" && (args.size() == 2 || args.size() == 3))
        return decryptCommand(key, args[1], args.size() == 3 ? std::optional<std::string>(args[2]) : std::nullopt);
    if (args[0] == "build" && (args.size() == 2 || args.size() == 3))
        return buildCommand(key, args[1], args.size() == 3 ? args[2] : args[1]);
    return usage();
}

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
#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/TableCipherKey.h"
#include "core/TableLoader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/JsonConverter.h"
#include "net/ZelOrvelCrypto.h"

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

int usage() {
    std::cerr << "usage: tablecipher [--key-file <file>] encrypt <plain.json> <out.txt>\n"
                 "       tablecipher [--key-file <file>] decrypt <in.txt> [<out.json>]\n"
                 "       tablecipher [--key-file <file>] build <folder> [<out>]\n";
    return 2;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeFile(const std::string& path, const std::string& text) {
    return engine::FileUtils::getInstance().writeStringToFile(text, fs::absolute(path).string());
}

bool isJsonObject(const std::string& text) {
    const bool ok = engine::JsonConverter::dictionaryFromText(text) != nullptr;
    engine::AutoreleasePool::current().clear();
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

// The top-level members of several JSON objects in one object, in order.
std::optional<std::string> mergeObjects(const std::vector<std::string>& texts) {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> merged(cJSON_CreateObject(), cJSON_Delete);
    for (const std::string& text : texts) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> doc(cJSON_ParseWithLength(text.data(), text.size()),
                                                            cJSON_Delete);
        if (!cJSON_IsObject(doc.get())) return std::nullopt;
        while (cJSON* item = doc->child) {
            cJSON_DetachItemViaPointer(doc.get(), item);
            cJSON_AddItemToObject(merged.get(), item->string, item);
        }
    }
    std::unique_ptr<char, decltype(&std::free)> printed(cJSON_Print(merged.get()), std::free);
    if (!printed) return std::nullopt;
    return std::string(printed.get()) + "\n";
}

int encryptCommand(const std::string& key, const std::string& in, const std::string& out) {
    std::optional<std::string> plain = readFile(in);
    if (!plain) {
        std::cerr << "tablecipher: cannot read " << in << "\n";
        return 1;
    }
    if (!isJsonObject(*plain)) {
        std::cerr << "tablecipher: " << in << " is not a JSON object\n";
        return 1;
    }
    std::optional<std::string> envelope = seal(key, *plain);
    if (!envelope || !writeFile(out, *envelope)) {
        std::cerr << "tablecipher: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

int decryptCommand(const std::string& key, const std::string& in, const std::optional<std::string>& out) {
    std::optional<std::string> envelope = readFile(in);
    if (!envelope) {
        std::cerr << "tablecipher: cannot read " << in << "\n";
        return 1;
    }
    Orvel::ZelOrvelCrypto crypto(key);
    char* plain = nullptr;
    if (crypto.aesDecrypt256(*envelope, &plain) <= 0 || !plain) {
        std::cerr << "tablecipher: " << in << " does not decipher\n";
        return 1;
    }
    std::string text = TableLoader::cutAfterLastBrace(plain);
    std::free(plain);
    if (!out) {
        std::cout << text << "\n";
        return 0;
    }
    if (!writeFile(*out, text + "\n")) {
        std::cerr << "tablecipher: cannot write " << *out << "\n";
        return 1;
    }
    return 0;
}

int buildCommand(const std::string& key, const std::string& folder, const std::string& out) {
    int built = 0;
    for (const ShippedTable& table : kTables) {
        std::vector<std::string> texts;
        for (const char* name : table.developerFiles) {
            if (std::optional<std::string> text = readFile(folder + "/" + name)) {
                if (!isJsonObject(*text)) {
                    std::cerr << "tablecipher: " << name << " is not a JSON object\n";
                    return 1;
                }
                texts.push_back(std::move(*text));
            }
        }
        if (texts.empty()) continue;
        std::optional<std::string> plain = texts.size() == 1 ? texts.front() : mergeObjects(texts);
        std::optional<std::string> envelope = plain ? seal(key, *plain) : std::nullopt;
        const std::string target = out + "/" + table.shipped;
        if (!envelope || !writeFile(target, *envelope)) {
            std::cerr << "tablecipher: cannot write " << target << "\n";
            return 1;
        }
        std::cout << target << "\n";
        ++built;
    }
    if (built == 0) {
        std::cerr << "tablecipher: no developer table found in " << folder << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string key = tableCipherKey();
    if (args.size() >= 2 && args[0] == "--key-file") {
        std::optional<std::string> text = readFile(args[1]);
        if (!text) {
            std::cerr << "tablecipher: cannot read the key file\n";
            return 1;
        }
        key = text->substr(0, text->find_first_of("\r\n"));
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

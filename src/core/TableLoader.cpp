#include "core/TableLoader.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/GameManager.h"
#include "core/TableCipherKey.h"
#include "engine/base/Array.h"
#include "engine/base/BoolObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/DoubleObject.h"
#include "engine/base/IntegerObject.h"
#include "engine/base/Log.h"
#include "engine/base/StringObject.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/JsonConverter.h"
#include "net/ZelOrvelCrypto.h"

namespace {

constexpr std::size_t kLogPiece = 1000;

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

std::string readResource(const char* name) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(name);
    return path.empty() ? std::string() : files.getStringFromFile(path);
}

}  // namespace

std::string TableLoader::cutAfterLastBrace(const std::string& text) {
    const std::size_t last = text.rfind('}');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::optional<std::string> TableLoader::decipherTableText(const std::string& envelopeText) {
    Orvel::ZelOrvelCrypto crypto(tableCipherKey());
    char* plain = nullptr;
    const int length = crypto.aesDecrypt256(envelopeText, &plain);
    if (length <= 0 || !plain) return std::nullopt;
    std::unique_ptr<char, FreeDeleter> owned(plain);
    return cutAfterLastBrace(std::string(plain));
}

void TableLoader::logEnvelope(const char* banner, const std::string& envelopeText) {
    engine::log("%s", banner);
    std::size_t offset = 0;
    do {
        const std::string piece = envelopeText.substr(offset, kLogPiece);
        engine::log("%s", piece.c_str());
        offset += kLogPiece;
    } while (offset < envelopeText.size());
    engine::log("%s", "\n============================\n");
    engine::log("%s", "============================\n");
    engine::log("%s", "============================\n");
}

engine::Dictionary* TableLoader::loadDocument(const Layout& layout) {
    if (GameManager::getInstance()->cipheredTables) {
        const std::string envelope = readResource(layout.resource);
        if (envelope.empty()) {
            engine::log("!!!! data table %s: missing or empty", layout.resource);
            return nullptr;
        }
        const std::optional<std::string> text = decipherTableText(envelope);
        if (!text) {
            engine::log("!!!! data table %s: does not decipher", layout.resource);
            return nullptr;
        }
        engine::Dictionary* document = engine::JsonConverter::dictionaryFromText(*text);
        if (!document) engine::log("!!!! data table %s: not a JSON object", layout.resource);
        return document;
    }

    // Developer path: the plain table, and its envelope logged for the shipped file.
    const std::string text = readResource(layout.developerFile);
    if (text.empty()) {
        engine::log("!!!! data table %s: missing or empty", layout.developerFile);
        return nullptr;
    }
    engine::Dictionary* document = engine::JsonConverter::dictionaryFromText(text);
    if (!document) engine::log("!!!! data table %s: not a JSON object", layout.developerFile);

    Orvel::ZelOrvelCrypto crypto(tableCipherKey());
    char* envelope = nullptr;
    if (crypto.aesEncrypt256(text, &envelope) > 0 && envelope) {
        std::unique_ptr<char, FreeDeleter> owned(envelope);
        logEnvelope(layout.banner, envelope);
    }
    return document;
}

const char* TableLoader::sourceName(const Layout& layout) {
    return GameManager::getInstance()->cipheredTables ? layout.resource : layout.developerFile;
}

bool TableLoader::forEachRecord(engine::Dictionary* document, const Layout& layout, std::string_view source,
                                const std::function<void(engine::Dictionary*)>& visit) {
    if (!document) return false;
    const int n = static_cast<int>(source.size());
    const char* src = source.data();
    auto* groups = dynamic_cast<engine::Array*>(document->objectForKey(layout.listKey));
    if (!groups) {
        engine::log("!!!! data table %.*s: no \"%s\" list", n, src, layout.listKey);
        return false;
    }
    for (const auto& groupRef : *groups) {
        auto* group = dynamic_cast<engine::Dictionary*>(groupRef.get());
        auto* records = group ? dynamic_cast<engine::Array*>(group->objectForKey(layout.recordKey)) : nullptr;
        if (!records) {
            engine::log("!!!! data table %.*s: a group without a \"%s\" list", n, src, layout.recordKey);
            return false;
        }
        for (const auto& recordRef : *records) {
            auto* record = dynamic_cast<engine::Dictionary*>(recordRef.get());
            if (!record) {
                engine::log("!!!! data table %.*s: a \"%s\" entry that is not an object", n, src,
                            layout.recordKey);
                return false;
            }
            visit(record);
        }
    }
    return true;
}

int TableLoader::readInt(engine::Dictionary* record, std::string_view key) {
    engine::Ref* value = record ? record->objectForKey(key) : nullptr;
    if (auto* integer = dynamic_cast<engine::IntegerObject*>(value)) return integer->getValue();
    if (auto* real = dynamic_cast<engine::DoubleObject*>(value)) {
        const double d = std::trunc(real->getValue());
        if (std::isnan(d)) return -1;
        if (d <= -2147483648.0) return INT32_MIN;
        if (d >= 2147483647.0) return INT32_MAX;
        return static_cast<int>(d);
    }
    return -1;
}

double TableLoader::readDouble(engine::Dictionary* record, std::string_view key) {
    engine::Ref* value = record ? record->objectForKey(key) : nullptr;
    if (auto* real = dynamic_cast<engine::DoubleObject*>(value)) return real->getValue();
    if (auto* integer = dynamic_cast<engine::IntegerObject*>(value)) return integer->getValue();
    return 0.0;
}

float TableLoader::readFloat(engine::Dictionary* record, std::string_view key) {
    const double d = readDouble(record, key);
    if (d > FLT_MAX) return HUGE_VALF;
    if (d < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(d);
}

std::string TableLoader::readString(engine::Dictionary* record, std::string_view key) {
    engine::Ref* value = record ? record->objectForKey(key) : nullptr;
    if (auto* text = dynamic_cast<engine::StringObject*>(value)) return text->getString();
    return {};
}

bool TableLoader::readBool(engine::Dictionary* record, std::string_view key) {
    engine::Ref* value = record ? record->objectForKey(key) : nullptr;
    if (auto* flag = dynamic_cast<engine::BoolObject*>(value)) return flag->getValue();
    return false;
}

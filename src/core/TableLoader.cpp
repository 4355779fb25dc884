/*
 * Loads JSON data tables, enciphered or plain, and gives their records and fields to callers.
 * loadDocument reads, deciphers and parses a file, forEachRecord walks its groups, and the read
 * methods turn fields into values with a fixed default. Alternatively, prepare does this work on a
 * background thread and takePrepared hands over the result if the key and file still match;
 * otherwise it returns null and the caller has to load the table itself. A FolderScope diverts its
 * own thread to other folders and another key. Prepared results are shared between threads under
 * one mutex.
 */
#include "core/TableLoader.h"

#include <cjson/cJSON.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "core/GameManager.h"
#include "core/TableCipherKey.h"
#include "core/ZelOrvelCrypto.h"
#include "engine/base/Array.h"
#include "engine/base/BoolObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/DoubleObject.h"
#include "engine/base/IntegerObject.h"
#include "engine/base/Log.h"
#include "engine/base/StringObject.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileBytes.h"
#include "engine/resources/FileUtils.h"

namespace {

constexpr std::size_t kLogPiece = 1000;

// The cipher's output buffers are released with free, so a plain unique_ptr, which uses delete,
// would not do.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// This thread's FolderScope; null when the search paths decide.
thread_local const TableLoader::FolderScope* t_folder = nullptr;

// Inside a FolderScope the folders are tried in order and the first readable file wins, even an
// empty one. An empty result stands for both a missing and an empty file, which is why the callers
// log the two as one case.
std::string readResource(const char* name) {
    if (t_folder) {
        for (const std::string& folder : t_folder->folders()) {
            std::vector<uint8_t> bytes;
            std::string error;
            if (engine::FileBytes::read(folder + "/" + name, bytes, error)) {
                return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            }
        }
        // The search paths are not a fallback: a scope sees its own folders and nothing else.
        return std::string();
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(name);
    return path.empty() ? std::string() : files.getStringFromFile(path);
}

std::optional<std::string> decipherWith(const std::string& key, const std::string& envelopeText, bool quiet) {
    Orvel::ZelOrvelCrypto crypto(key);
    char* plain = nullptr;
    const int length = crypto.aesDecrypt256(envelopeText, &plain, quiet);
    if (length <= 0 || !plain) return std::nullopt;
    // Takes ownership before the strings are made, so the buffer is freed even if building them
    // throws.
    std::unique_ptr<char, FreeDeleter> owned(plain);
    // The text is read up to its terminating zero, not by length. Text without a closing brace
    // comes back as an empty string rather than nullopt, and is left for the parser to refuse.
    return TableLoader::cutAfterLastBrace(std::string(plain));
}

// Records made ahead, with what they were made from.
struct Prepared {
    // Compared again when the records are taken, because the search paths may by then lead to
    // another file.
    std::string fullPath;
    // The file's whole content, kept for the byte comparison made when the identity alone cannot
    // vouch for the file.
    std::string envelope;
    engine::FileBytes::Identity identity;  // the file's state as read
    std::vector<unsigned char> keyDigest;  // the key's digest, not the key
    std::uint64_t settingsChange = 0;      // the deployment settings' change count before the key was read
    // The type is erased, so whoever takes the records must cast them back to the type that this
    // layout's build function made.
    std::shared_ptr<void> records;
};

std::mutex g_preparedMutex;
// Keyed by the Layout's address, not its content: prepare and takePrepared must be given the same
// object, as an equal copy finds nothing.
std::map<const TableLoader::Layout*, Prepared> g_prepared;

std::vector<unsigned char> digestOfKey(const std::string& key) {
    std::vector<unsigned char> digest;
    Orvel::ZelOrvelCrypto(std::string()).sha256(key, digest);
    return digest;
}

// A value of a list as the engine's containers hold it: JSON null leaves no entry.
bool listed(const cJSON* item) { return !cJSON_IsNull(item); }

}  // namespace

// Remembers the scope it replaces, so scopes can nest. The thread keeps a bare pointer to this
// object, so it must end on the thread that made it, in reverse order of creation.
TableLoader::FolderScope::FolderScope(std::vector<std::string> folders, std::string key)
    : m_folders(std::move(folders)), m_key(std::move(key)), m_previous(t_folder) {
    t_folder = this;
}

// With B opened inside A, ending B brings back A, and ending A brings back what was there before,
// null at the outermost.
TableLoader::FolderScope::~FolderScope() { t_folder = m_previous; }

// Drops whatever follows the JSON object: {"a":1}xx has its last brace at index 6, so the first 7
// characters stay.
std::string TableLoader::cutAfterLastBrace(const std::string& text) {
    const std::size_t last = text.rfind('}');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// Uses the deployment key even inside a FolderScope; loadDocument is what chooses the scope's key.
std::optional<std::string> TableLoader::decipherTableText(const std::string& envelopeText, bool quiet) {
    return decipherWith(tableCipherKey(), envelopeText, quiet);
}

// Cuts the text into pieces of kLogPiece: 2500 characters give 1000, 1000 and 500. An empty text
// still logs one empty piece, as the loop tests at its end.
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

// An explicit ciphered argument decides the path; without it a FolderScope means enciphered, and
// otherwise GameManager's flag decides. Failures return null, and quiet keeps this method's own
// messages out of the log.
engine::JsonConverter::Tree TableLoader::loadDocument(const Layout& layout, bool quiet, std::optional<bool> ciphered) {
    if (ciphered.value_or(t_folder != nullptr || GameManager::getInstance()->cipheredTables)) {
        const std::string envelope = readResource(layout.resource);
        if (envelope.empty()) {
            if (!quiet) engine::log("!!!! data table %s: missing or empty", layout.resource);
            return nullptr;
        }
        const std::optional<std::string> text =
            t_folder ? decipherWith(t_folder->key(), envelope, quiet) : decipherTableText(envelope, quiet);
        if (!text) {
            if (!quiet) engine::log("!!!! data table %s: does not decipher", layout.resource);
            return nullptr;
        }
        engine::JsonConverter::Tree document = engine::JsonConverter::objectTreeFromText(*text, quiet);
        if (!document && !quiet) engine::log("!!!! data table %s: not a JSON object", layout.resource);
        return document;
    }

    // Developer path: the plain table, and its envelope logged for the shipped file.
    const std::string text = readResource(layout.developerFile);
    if (text.empty()) {
        if (!quiet) engine::log("!!!! data table %s: missing or empty", layout.developerFile);
        return nullptr;
    }
    engine::JsonConverter::Tree document = engine::JsonConverter::objectTreeFromText(text, quiet);
    if (!document && !quiet) engine::log("!!!! data table %s: not a JSON object", layout.developerFile);
    // A quiet load ends here, which also spares it the enciphering below.
    if (quiet) return document;

    Orvel::ZelOrvelCrypto crypto(tableCipherKey());
    char* envelope = nullptr;
    // Enciphers the file's text as read, not the parsed tree. If this fails nothing is logged, and
    // the document is returned all the same.
    if (crypto.aesEncrypt256(text, &envelope) > 0 && envelope) {
        std::unique_ptr<char, FreeDeleter> owned(envelope);
        logEnvelope(layout.banner, envelope);
    }
    return document;
}

// Names the file loadDocument picks when it is given no explicit ciphered argument; a caller that
// passes one must name the source itself.
const char* TableLoader::sourceName(const Layout& layout) {
    return t_folder || GameManager::getInstance()->cipheredTables ? layout.resource : layout.developerFile;
}

// Stops with false at the first malformed group or entry, but the records before it have already
// been visited, so the caller must discard what it gathered. Null entries are skipped: a list of
// A, null, B visits A and B. An empty list is valid and returns true without a visit.
bool TableLoader::forEachRecord(const cJSON* document, const Layout& layout, std::string_view source,
                                const std::function<void(const TableRecord&)>& visit, bool quiet) {
    if (!document) return false;
    // A string_view need not end in a zero, so the messages print it by length with %.*s, which
    // takes an int.
    const int n = static_cast<int>(source.size());
    const char* src = source.data();
    const cJSON* groups = TableRecord(document).find(layout.listKey);
    if (!cJSON_IsArray(groups)) {
        if (!quiet) engine::log("!!!! data table %.*s: no \"%s\" list", n, src, layout.listKey);
        return false;
    }
    for (const cJSON* group = groups->child; group; group = group->next) {
        if (!listed(group)) continue;
        const cJSON* records = cJSON_IsObject(group) ? TableRecord(group).find(layout.recordKey) : nullptr;
        if (!cJSON_IsArray(records)) {
            if (!quiet) engine::log("!!!! data table %.*s: a group without a \"%s\" list", n, src, layout.recordKey);
            return false;
        }
        for (const cJSON* record = records->child; record; record = record->next) {
            if (!listed(record)) continue;
            if (!cJSON_IsObject(record)) {
                if (!quiet)
                    engine::log("!!!! data table %.*s: a \"%s\" entry that is not an object", n, src,
                                layout.recordKey);
                return false;
            }
            visit(TableRecord(record));
        }
    }
    return true;
}

// The layout is captured by reference and must outlive the background job; build runs on that
// job's thread. A failure at any step is silent and leaves no new entry.
void TableLoader::prepare(const Layout& layout, std::function<std::shared_ptr<void>(const cJSON*)> build) {
    if (!GameManager::getInstance()->cipheredTables) return;
    // The key is a deployment setting, read here on the frame thread.
    const std::uint64_t settingsChange = engine::DeploymentSettings::getInstance().changeCount();
    // Read after the change count. If a setting changes in between, the recorded count is already
    // old, so takePrepared compares digests instead of accepting an outdated key.
    std::string key = tableCipherKey();
    engine::BackgroundLoader::getInstance().post([&layout, settingsChange, key = std::move(key), build = std::move(build)] {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        Prepared made;
        made.settingsChange = settingsChange;
        made.fullPath = files.fullPathForFilename(layout.resource);
        if (made.fullPath.empty()) return;
        std::vector<uint8_t> bytes;
        if (!engine::FileBytes::readKnown(made.fullPath, bytes, made.identity) || bytes.empty()) return;
        made.envelope.assign(bytes.begin(), bytes.end());
        const std::optional<std::string> text = decipherWith(key, made.envelope, true);
        if (!text) return;
        const engine::JsonConverter::Tree document = engine::JsonConverter::objectTreeFromText(*text, true);
        if (!document) return;
        made.records = build(document.get());
        if (!made.records) return;
        made.keyDigest = digestOfKey(key);
        // Locked only to store the result; reading, deciphering and building are done by now and
        // hold up no other thread. A later result for the same layout replaces the earlier one.
        std::lock_guard<std::mutex> lock(g_preparedMutex);
        g_prepared[&layout] = std::move(made);
    });
}

// Hands out a result once: the entry is removed even when a check below rejects it. Inside a
// FolderScope it stays in place, since it was made from the search paths and not from the scope's
// folders.
std::shared_ptr<void> TableLoader::takePrepared(const Layout& layout) {
    if (t_folder) return nullptr;
    Prepared made;
    {
        std::lock_guard<std::mutex> lock(g_preparedMutex);
        auto it = g_prepared.find(&layout);
        if (it == g_prepared.end()) return nullptr;
        made = std::move(it->second);
        g_prepared.erase(it);
    }
    // The tables may have been switched to the plain files since the work was posted.
    if (!GameManager::getInstance()->cipheredTables) return nullptr;
    // Settings unchanged since the key was read leave the key as it was; after a change its
    // digest tells.
    if (made.settingsChange != engine::DeploymentSettings::getInstance().changeCount() &&
        made.keyDigest != digestOfKey(tableCipherKey()))
        return nullptr;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(layout.resource);
    if (path != made.fullPath) return nullptr;
    // A file that has not changed since it was read holds its bytes still: one look at its state
    // says so. One the look cannot vouch for is read against them.
    if (!engine::FileBytes::unchangedSince(path, made.identity) && !engine::FileBytes::holds(path, made.envelope))
        return nullptr;
    return made.records;
}

void TableLoader::dropPrepared() {
    // Declared before the lock, so it is destroyed after the mutex is released and the records'
    // destructors run outside it.
    std::map<const Layout*, Prepared> dropped;
    std::lock_guard<std::mutex> lock(g_preparedMutex);
    dropped.swap(g_prepared);
}

// Gives -1 for a null record, a missing key, a value that is not a number, and NaN, so a stored -1
// looks the same as an absent one. Reals are cut toward zero and held to the int range: -2.7 gives
// -2 and 3e9 gives 2147483647.
int TableLoader::readInt(engine::Dictionary* record, std::string_view key) {
    engine::Ref* value = record ? record->objectForKey(key) : nullptr;
    if (auto* integer = dynamic_cast<engine::IntegerObject*>(value)) return integer->getValue();
    if (auto* real = dynamic_cast<engine::DoubleObject*>(value)) {
        const double d = std::trunc(real->getValue());
        if (std::isnan(d)) return -1;
        // The limits come before the cast, because converting an out-of-range double to int is
        // undefined.
        if (d <= -2147483648.0) return INT32_MIN;
        if (d >= 2147483647.0) return INT32_MAX;
        return static_cast<int>(d);
    }
    return -1;
}

// Falls back to 0.0, unlike readInt's -1.
double TableLoader::readDouble(engine::Dictionary* record, std::string_view key) {
    engine::Ref* value = record ? record->objectForKey(key) : nullptr;
    if (auto* real = dynamic_cast<engine::DoubleObject*>(value)) return real->getValue();
    if (auto* integer = dynamic_cast<engine::IntegerObject*>(value)) return integer->getValue();
    return 0.0;
}

float TableLoader::readFloat(engine::Dictionary* record, std::string_view key) {
    const double d = readDouble(record, key);
    // Values too large for a float become infinity explicitly, so 1e39 never reaches the cast. NaN
    // fails both comparisons and passes through.
    if (d > FLT_MAX) return HUGE_VALF;
    if (d < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(d);
}

std::string TableLoader::readString(engine::Dictionary* record, std::string_view key) {
    engine::Ref* value = record ? record->objectForKey(key) : nullptr;
    if (auto* text = dynamic_cast<engine::StringObject*>(value)) return text->getString();
    return {};
}

// Nothing is converted: a stored number 1 reads as false, just like a missing key.
bool TableLoader::readBool(engine::Dictionary* record, std::string_view key) {
    engine::Ref* value = record ? record->objectForKey(key) : nullptr;
    if (auto* flag = dynamic_cast<engine::BoolObject*>(value)) return flag->getValue();
    return false;
}

// Follows the same rules as the Dictionary overload, so a table gives the same ints by either
// route.
int TableLoader::readInt(const TableRecord& record, std::string_view key) {
    const cJSON* value = record.find(key);
    if (!cJSON_IsNumber(value)) return -1;
    // A whole number in range reads as itself; any other is cut toward zero and held to the range.
    const double d = std::trunc(value->valuedouble);
    if (std::isnan(d)) return -1;
    if (d <= -2147483648.0) return INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return static_cast<int>(d);
}

double TableLoader::readDouble(const TableRecord& record, std::string_view key) {
    const cJSON* value = record.find(key);
    return cJSON_IsNumber(value) ? value->valuedouble : 0.0;
}

float TableLoader::readFloat(const TableRecord& record, std::string_view key) {
    const double d = readDouble(record, key);
    if (d > FLT_MAX) return HUGE_VALF;
    if (d < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(d);
}

// A number is not turned into text; it gives an empty string, as a missing key does.
std::string TableLoader::readString(const TableRecord& record, std::string_view key) {
    const cJSON* value = record.find(key);
    return cJSON_IsString(value) && value->valuestring ? std::string(value->valuestring) : std::string();
}

// Only a JSON true gives true; the string "true" and the number 1 both read as false.
bool TableLoader::readBool(const TableRecord& record, std::string_view key) {
    return cJSON_IsBool(record.find(key)) && cJSON_IsTrue(record.find(key));
}

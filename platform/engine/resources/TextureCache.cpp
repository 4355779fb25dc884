#include "engine/resources/TextureCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/resources/FileBytes.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"

namespace engine {

namespace {

std::string folderOf(const std::string& root, const std::string& searchPath) {
    return !searchPath.empty() && searchPath.front() == '/' ? searchPath : root + searchPath;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The last word of a trimmed text and what stands before it (untrimmed); no word before: empty.
std::string_view cutLastWord(std::string_view& text) {
    std::size_t i = text.size();
    while (i > 0 && text[i - 1] != ' ' && text[i - 1] != '\t') --i;
    const std::string_view word = text.substr(i);
    text = i == 0 ? std::string_view() : text.substr(0, i);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return word;
}

bool parseSide(std::string_view token, float& out) {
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

TextureCache& TextureCache::getInstance() {
    // The queue and the file utilities are made first so that they outlive the worker.
    MainThreadQueue::instance();
    FileUtils::getInstance();
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

// ---- sync

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second.get();
    FileUtils& files = FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(path);
    if (fullPath.empty()) return placeholder(path, "missing");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FileBytes::read(fullPath, bytes, error)) {
        log("TextureCache: cannot read \"%s\": %s", path.c_str(), error.c_str());
        return placeholder(path, "unreadable");
    }
    Texture2D* texture = makeTexture(path, bytes);
    return texture ? texture : placeholder(path, "not a picture");
}

Texture2D* TextureCache::makeTexture(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::optional<Image::Header> header = Image::readHeader(bytes, path);
    if (!header) return nullptr;
    Texture2D* texture =
        Texture2D::create(path, Size(static_cast<float>(header->width), static_cast<float>(header->height)));
    m_textures[path] = texture;
    return texture;
}

Texture2D* TextureCache::placeholder(const std::string& path, const char* why) {
    Size size = placeholderSize(path);
    if (m_loggedPlaceholders.insert(path).second)
        log("TextureCache: picture \"%s\" %s; a %d x %d placeholder stands in", path.c_str(), why,
            static_cast<int>(size.width), static_cast<int>(size.height));
    Texture2D* texture = Texture2D::create(path, size, true);
    m_textures[path] = texture;
    return texture;
}

// ---- placeholders

Size TextureCache::placeholderSize(const std::string& path) {
    readManifests();
    std::string key = path;
    while (key.rfind("./", 0) == 0) key.erase(0, 2);
    if (auto it = m_manifest.find(key); it != m_manifest.end()) return it->second;
    return Size(PLACEHOLDER_SIDE, PLACEHOLDER_SIDE);
}

void TextureCache::readManifests() {
    FileUtils& files = FileUtils::getInstance();
    std::string root = files.getDefaultResourceRootPath();
    std::vector<std::string> folders;
    for (const std::string& sp : files.getSearchPaths()) folders.push_back(folderOf(root, sp));
    folders.push_back(root);
    if (m_manifestRead && folders == m_manifestFolders) return;
    m_manifestRead = true;
    m_manifestFolders = folders;
    m_manifest.clear();
    m_manifestTexts.clear();
    std::set<std::string> seen;
    for (const std::string& folder : folders) {
        if (!seen.insert(folder).second) continue;
        std::string file = folder + SIZE_MANIFEST;
        if (access(file.c_str(), F_OK) != 0) continue;
        std::vector<uint8_t> bytes;
        std::string error;
        if (!FileBytes::read(file, bytes, error)) {
            log("TextureCache: cannot read the size manifest %s: %s", file.c_str(), error.c_str());
            continue;
        }
        // Read where it lies: the manifest lists every picture of the game, and is read at the
        // first placeholder, inside a frame.
        const std::string& kept =
            m_manifestTexts.emplace_back(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::string_view rest(kept);
        m_manifest.reserve(m_manifest.size() + bytes.size() / 32);
        int number = 0;
        while (!rest.empty()) {
            const std::size_t newline = rest.find('\n');
            const std::string_view line = rest.substr(0, newline);
            rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
            ++number;
            std::string_view text = trim(line);
            if (text.empty() || text.front() == '#') continue;
            // The last two words are the sides; everything before them is the path.
            Size size;
            std::string_view name = text;
            const std::string_view height = cutLastWord(name);
            const std::string_view width = name.empty() ? std::string_view() : cutLastWord(name);
            name = trim(name);
            if (name.empty() || !parseSide(width, size.width) || !parseSide(height, size.height)) {
                log("TextureCache: %s line %d is not \"path width height\"; skipped", file.c_str(), number);
                continue;
            }
            m_manifest.emplace(name, size);
        }
    }
}

// ---- async

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    if (path.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    if (auto it = m_textures.find(path); it != m_textures.end() && !it->second->isPlaceholder()) {
        RefPtr<Texture2D> keep = it->second;
        if (callback) callback(keep.get());
        return;
    }
    auto [entry, fresh] = m_pending.try_emplace(path);
    entry->second.push_back(std::move(callback));
    if (!fresh) return;
    if (m_readsOnCaller) {
        postFinish(readForAsync(path));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(path);
    }
    startWorker();
    m_wake.notify_one();
}

void TextureCache::unbindImageAsync(const std::string& path) {
    auto it = m_pending.find(path);
    if (it == m_pending.end()) return;
    for (Callback& cb : it->second) cb = nullptr;
}

void TextureCache::unbindAllImageAsync() {
    for (auto& [path, callbacks] : m_pending)
        for (Callback& cb : callbacks) cb = nullptr;
}

void TextureCache::startWorker() {
    if (m_worker.joinable()) return;
    m_worker = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    for (;;) {
        std::string path;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
            if (m_quit) return;
            path = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        postFinish(readForAsync(path));
    }
}

// On the worker, or on the caller when reads happen there; writes no log.
TextureCache::ReadResult TextureCache::readForAsync(const std::string& path) {
    ReadResult result;
    result.path = path;
    result.fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (result.fullPath.empty())
        result.error = "missing";
    else if (!FileBytes::read(result.fullPath, result.bytes, result.error) && result.error.empty())
        result.error = "unreadable";
    return result;
}

void TextureCache::postFinish(ReadResult result) {
    MainThreadQueue::instance().post([this, r = std::move(result)]() mutable { finishAsync(std::move(r)); });
}

void TextureCache::finishAsync(ReadResult result) {
    auto pending = m_pending.find(result.path);
    std::vector<Callback> callbacks;
    if (pending != m_pending.end()) {
        callbacks = std::move(pending->second);
        m_pending.erase(pending);
    }
    RefPtr<Texture2D> texture;
    if (auto it = m_textures.find(result.path); it != m_textures.end() && !it->second->isPlaceholder()) {
        texture = it->second;
    } else if (!result.error.empty()) {
        log("TextureCache: async load of \"%s\" failed: %s", result.path.c_str(), result.error.c_str());
    } else {
        texture = makeTexture(result.path, result.bytes);
        if (!texture) log("TextureCache: async load of \"%s\" failed: not a picture", result.path.c_str());
    }
    for (Callback& cb : callbacks)
        if (cb) cb(texture.get());
}

// ---- queries and removal

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second.get();
}

std::string TextureCache::getCachedTextureInfo() const {
    std::map<std::string, const Texture2D*> sorted;
    for (const auto& [path, texture] : m_textures) sorted.emplace(path, texture.get());
    std::string out;
    for (const auto& [path, texture] : sorted) {
        char line[96];
        std::snprintf(line, sizeof line, " %d x %d, refs %u%s\n", texture->getPixelsWide(), texture->getPixelsHigh(),
                      texture->getReferenceCount(), texture->isPlaceholder() ? ", placeholder" : "");
        out += "\"" + path + "\"" + line;
    }
    return out;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second.get() == texture) {
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) { m_textures.erase(path); }

void TextureCache::removeAllTextures() { m_textures.clear(); }

void TextureCache::reset() {
    unbindAllImageAsync();
    removeAllTextures();
    m_loggedPlaceholders.clear();
    m_manifestRead = false;
    m_readsOnCaller = false;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

}  // namespace engine

#include "engine/resources/TextureCache.h"


#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/base/BackgroundThread.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileBytes.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"

namespace engine {

namespace {

// A picture's header lies at its start, and a PNG's within its first 24 bytes; a JPEG's frame
// header may lie behind long metadata, so a JPEG larger than the start is read whole.
constexpr std::size_t kPictureStart = 4096;

bool readPicture(const std::string& fullPath, std::vector<uint8_t>& bytes, std::string& error) {
    bool whole = false;
    if (!FileBytes::readStart(fullPath, kPictureStart, bytes, error, whole)) return false;
    const bool jpeg = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
    if (whole || !jpeg) return true;
    bytes.clear();
    return FileBytes::read(fullPath, bytes, error);
}

std::string folderOf(const std::string& root, const std::string& searchPath) {
    return !searchPath.empty() && searchPath.front() == '/' ? searchPath : root + searchPath;
}

std::size_t hashOf(std::string_view path) { return std::hash<std::string_view>{}(path); }

// The textures a run keeps at once (a few hundred) fit with room to spare before the table grows.
constexpr std::size_t kTextureRoom = 2048;
// How many textures ahead of it the sweep asks for a texture, or a dropped one's slot: far enough
// that they have arrived by the time they are read.
constexpr std::size_t kSweepAhead = 12;

}  // namespace

TextureCache& TextureCache::getInstance() {
    // The queue and the file utilities are made first so that they outlive the worker.
    MainThreadQueue::instance();
    FileUtils::getInstance();
    static TextureCache instance;
    return instance;
}

// An overlay asks for a few dozen pictures at once. The pictures and the missing pictures' names
// gather over a run (several hundred): their tables get their room at once, so that no screen's
// frame pays to grow them.
TextureCache::TextureCache() {
    m_pending.reserve(64);
    m_slots.resize(2 * kTextureRoom);
    m_held.reserve(kTextureRoom);
    m_sweepDropped.reserve(kTextureRoom);
    m_dropped.reserve(kTextureRoom);
    m_loggedPlaceholders.reserve(2048);
}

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
    if (Texture2D* cached = find(path)) return cached;
    FileUtils& files = FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(path);
    if (fullPath.empty()) return placeholder(path, "missing");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!readPicture(fullPath, bytes, error)) {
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
    keep(texture);
    return texture;
}

void TextureCache::keep(Texture2D* texture) {
    const std::size_t hash = hashOf(texture->getPath());
    std::size_t slot = probe(texture->getPath(), hash);
    if (m_slots[slot].texture) {
        heldOf(m_slots[slot].texture.get())->texture = texture;
        m_slots[slot].texture = texture;
        return;
    }
    if (m_held.size() + 1 > m_slots.size() / 2) {
        grow();
        slot = probe(texture->getPath(), hash);
    }
    m_slots[slot] = Slot{hash, texture};
    m_held.push_back(Held{texture, hash});
}

std::size_t TextureCache::probe(std::string_view path, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = hash & mask;
    for (; m_slots[at].texture; at = (at + 1) & mask) {
        if (m_slots[at].hash == hash && m_slots[at].texture->getPath() == path) break;
    }
    return at;
}

std::vector<TextureCache::Held>::iterator TextureCache::heldOf(const Texture2D* texture) {
    return std::find_if(m_held.begin(), m_held.end(), [texture](const Held& held) { return held.texture == texture; });
}

Texture2D* TextureCache::find(std::string_view path) const { return m_slots[probe(path, hashOf(path))].texture.get(); }

void TextureCache::erase(std::size_t slot) {
    // Freeing the texture comes last, with the table whole again.
    RefPtr<Texture2D> gone = std::move(m_slots[slot].texture);
    *heldOf(gone.get()) = m_held.back();
    m_held.pop_back();
    closeGap(slot);
}

void TextureCache::closeGap(std::size_t hole) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = (hole + 1) & mask; m_slots[at].texture; at = (at + 1) & mask) {
        // An entry may move back only as far as its home: a probe starts there.
        const std::size_t home = m_slots[at].hash & mask;
        if (((at - home) & mask) >= ((at - hole) & mask)) {
            m_slots[hole] = std::move(m_slots[at]);
            hole = at;
        }
    }
}

void TextureCache::grow() {
    std::vector<Slot> slots(m_slots.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (Slot& slot : m_slots) {
        if (!slot.texture) continue;
        std::size_t at = slot.hash & mask;
        while (slots[at].texture) at = (at + 1) & mask;
        slots[at] = std::move(slot);
    }
    m_slots = std::move(slots);
}

Texture2D* TextureCache::placeholder(const std::string& path, const char* why) {
    const Size size = placeholderSize(path);
    if (!m_loggedPlaceholders.contains(path)) {
        m_loggedPlaceholders.insert(keepLoggedName(path));
        logPlaceholder(path, why, size);
    }
    Texture2D* texture = Texture2D::create(path, size, true);
    keep(texture);
    return texture;
}

std::string_view TextureCache::keepLoggedName(std::string_view name) {
    // A few hundred names of a few dozen letters each fill a block or two over a run.
    constexpr std::size_t kBlock = 16384;
    if (name.size() > m_loggedNameRoom) {
        const std::size_t size = std::max(kBlock, name.size());
        m_loggedNameFree = m_loggedNameBlocks.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get();
        m_loggedNameRoom = size;
    }
    const std::string_view kept(m_loggedNameFree, name.size());
    std::copy(name.begin(), name.end(), m_loggedNameFree);
    m_loggedNameFree += name.size();
    m_loggedNameRoom -= name.size();
    return kept;
}

// Put together by hand in one buffer: a screen's first build logs a line for each missing
// picture, and formatting or appending piece by piece cost more than the rest of the look-up.
void TextureCache::logPlaceholder(const std::string& path, const char* why, const Size& size) {
    // As "%s" wrote them: a name up to its first NUL.
    const std::string_view name(path.c_str());
    const std::string_view reason(why);
    constexpr std::string_view kStart = "TextureCache: picture \"", kWhy = "\" ", kSides = "; a ", kBy = " x ",
                               kEnd = " placeholder stands in";
    // Two sides of up to 11 characters each.
    const std::size_t most = kStart.size() + name.size() + kWhy.size() + reason.size() + kSides.size() + 11 +
                             kBy.size() + 11 + kEnd.size();
    char stack[256];
    char* const begin = most <= sizeof stack ? stack : (m_line.resize(most), m_line.data());
    char* at = begin;
    const auto put = [&at](std::string_view piece) { at = std::copy(piece.begin(), piece.end(), at); };
    put(kStart);
    put(name);
    put(kWhy);
    put(reason);
    put(kSides);
    at = std::to_chars(at, at + 11, static_cast<int>(size.width)).ptr;
    put(kBy);
    at = std::to_chars(at, at + 11, static_cast<int>(size.height)).ptr;
    put(kEnd);
    Log::write(std::string_view(begin, static_cast<std::size_t>(at - begin)));
}

// ---- placeholders

Size TextureCache::placeholderSize(const std::string& path) {
    readManifests();
    std::string_view key = path;
    while (key.substr(0, 2) == "./") key.remove_prefix(2);
    if (const Size* listed = m_manifest->find(key)) return *listed;
    return Size(PLACEHOLDER_SIDE, PLACEHOLDER_SIDE);
}

std::vector<std::string> TextureCache::manifestFolders() {
    FileUtils& files = FileUtils::getInstance();
    std::string root = files.getDefaultResourceRootPath();
    std::vector<std::string> folders;
    for (const std::string& sp : files.getSearchPaths()) folders.push_back(folderOf(root, sp));
    folders.push_back(root);
    return folders;
}

void TextureCache::readManifests() {
    // Most placeholders come with the paths unchanged: one comparison.
    const std::uint64_t generation = FileUtils::getInstance().getSearchPathGeneration();
    if (m_manifest && generation == m_manifestGeneration) return;
    std::vector<std::string> folders = manifestFolders();
    m_manifestGeneration = generation;
    if (m_manifest && folders == m_manifest->folders()) return;
    std::unique_ptr<SizeManifest> manifest = takePreparedManifest(folders);
    if (!manifest) manifest = SizeManifest::read(folders, SIZE_MANIFEST);
    for (const std::string& line : manifest->problems()) Log::write(line);
    m_manifest = std::move(manifest);
}

void TextureCache::reloadSizeManifest() {
    m_manifest.reset();
    ++m_prepareTicket;
}

void TextureCache::prepareSizeManifests() {
    const std::uint64_t ticket = ++m_prepareTicket;
    BackgroundLoader::getInstance().post([slot = m_prepared, ticket, folders = manifestFolders()] {
        std::unique_ptr<SizeManifest> manifest = SizeManifest::read(folders, SIZE_MANIFEST);
        std::lock_guard<std::mutex> lock(slot->mutex);
        slot->ticket = ticket;
        slot->manifest = std::move(manifest);
    });
}

std::unique_ptr<SizeManifest> TextureCache::takePreparedManifest(const std::vector<std::string>& folders) {
    std::unique_ptr<SizeManifest> taken;
    {
        std::lock_guard<std::mutex> lock(m_prepared->mutex);
        if (m_prepared->ticket != m_prepareTicket) return nullptr;
        taken = std::move(m_prepared->manifest);
    }
    if (taken && (taken->folders() != folders || !taken->unchanged())) taken.reset();
    return taken;
}

// ---- async

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    if (path.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    if (Texture2D* cached = find(path); cached && !cached->isPlaceholder()) {
        RefPtr<Texture2D> keep = cached;
        if (callback) callback(keep.get());
        return;
    }
    auto [entry, fresh] = m_pending.try_emplace(path);
    Waiting& waiting = entry->second;
    if (waiting.count++ == 0)
        waiting.first = std::move(callback);
    else
        waiting.more.push_back(std::move(callback));
    if (!fresh) return;
    if (m_readsOnCaller) {
        queueCallerRead(path);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(path);
    }
    startWorker();
    m_wake.notify_one();
}

// A frame's overlay asks for dozens of pictures in a row: one queued finish and one background
// job serve the run, with no read or post per picture on the frame.
void TextureCache::queueCallerRead(const std::string& path) {
    MainThreadQueue& queue = MainThreadQueue::instance();
    if (!m_callerReads || queue.postCount() != m_callerReadsPost) {
        auto batch = std::make_shared<CallerReads>();
        batch->paths.reserve(48);
        m_callerReads = batch;
        queue.post([this, batch = std::move(batch)]() mutable { finishCallerReads(std::move(batch)); });
        m_callerReadsPost = queue.postCount();
    }
    m_callerReads->paths.push_back(path);
}

void TextureCache::sendCallerReads() {
    if (!m_callerReads) return;
    BackgroundLoader::getInstance().post([batch = std::move(m_callerReads)] { readCallerReads(*batch); });
    m_callerReads.reset();
}

void TextureCache::readCallerReads(CallerReads& batch) {
    std::lock_guard<std::mutex> lock(batch.mutex);
    batch.results.reserve(batch.paths.size());
    for (std::size_t i = batch.results.size(); i < batch.paths.size(); ++i)
        batch.results.push_back(readForAsync(batch.paths[i]));
}

void TextureCache::finishCallerReads(std::shared_ptr<CallerReads> batch) {
    // A drain before the frame's end (or a host that runs no background jobs) finds it still open.
    if (m_callerReads == batch) m_callerReads.reset();
    readCallerReads(*batch);
    batch->finished.reserve(batch->results.size());
    for (const ReadResult& result : batch->results) {
        if (Pending::node_type entry = finishAsync(result)) batch->finished.push_back(std::move(entry));
    }
    // What is left of the batch is names, log lines and read bytes, a few hundred blocks for an
    // overlay's pictures: freeing them took a third of the batch's frame, so the background loader
    // frees them once this frame's work is done.
    BackgroundLoader::getInstance().post([done = std::move(batch)] {});
}

void TextureCache::unbindImageAsync(const std::string& path) {
    auto it = m_pending.find(path);
    if (it == m_pending.end()) return;
    it->second.first = nullptr;
    for (Callback& cb : it->second.more) cb = nullptr;
}

void TextureCache::unbindAllImageAsync() {
    for (auto& [path, waiting] : m_pending) {
        waiting.first = nullptr;
        for (Callback& cb : waiting.more) cb = nullptr;
    }
}

void TextureCache::startWorker() {
    if (m_worker.joinable()) return;
    m_worker = std::thread([this] {
        markBackgroundThread("texture-reads");
        workerLoop();
    });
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
    else if (!readPicture(result.fullPath, result.bytes, result.error) && result.error.empty())
        result.error = "unreadable";
    if (!result.error.empty()) {
        result.failure.reserve(path.size() + result.error.size() + 48);
        result.failure.append("TextureCache: async load of \"").append(path).append("\" failed: ").append(result.error);
    }
    return result;
}

void TextureCache::postFinish(ReadResult result) {
    MainThreadQueue::instance().post([this, r = std::move(result)] { finishAsync(r); });
}

TextureCache::Pending::node_type TextureCache::finishAsync(const ReadResult& result) {
    Pending::node_type entry = m_pending.extract(result.path);
    // The callbacks hold what their callers gave them (nodes among it): they go here, on the
    // main thread, and the entry keeps only its name.
    Waiting waiting;
    if (entry) {
        waiting = std::move(entry.mapped());
        entry.mapped() = Waiting();
    }
    RefPtr<Texture2D> texture;
    if (Texture2D* cached = find(result.path); cached && !cached->isPlaceholder()) {
        texture = cached;
    } else if (!result.error.empty()) {
        Log::write(result.failure);
    } else {
        texture = makeTexture(result.path, result.bytes);
        if (!texture) log("TextureCache: async load of \"%s\" failed: not a picture", result.path.c_str());
    }
    if (waiting.first) waiting.first(texture.get());
    for (Callback& cb : waiting.more)
        if (cb) cb(texture.get());
    return entry;
}

// ---- queries and removal

Texture2D* TextureCache::getTextureForKey(const std::string& path) const { return find(path); }

std::string TextureCache::getCachedTextureInfo() const {
    std::map<std::string, const Texture2D*> sorted;
    for (const Held& held : m_held) sorted.emplace(held.texture->getPath(), held.texture);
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
    const std::size_t slot = probe(texture->getPath(), hashOf(texture->getPath()));
    if (m_slots[slot].texture == texture) erase(slot);
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (const std::size_t slot = probe(path, hashOf(path)); m_slots[slot].texture) erase(slot);
}

void TextureCache::removeAllTextures() {
    for (Slot& slot : m_slots) slot.texture.reset();
    m_held.clear();
    m_dropped.clear();
}

void TextureCache::reset() {
    unbindAllImageAsync();
    m_callerReads.reset();
    removeAllTextures();
    m_loggedPlaceholders.clear();
    m_loggedNameBlocks.clear();
    m_loggedNameFree = nullptr;
    m_loggedNameRoom = 0;
    reloadSizeManifest();
    m_readsOnCaller = false;
}

void TextureCache::removeUnusedTextures() {
    // Trees of dropped scenes still being freed hold what they used: let them go first.
    NodeReleaseQueue::instance().releaseAll();
    // A screen's entry can drop hundreds: taken out of the table now (a later load makes a new
    // one, as before), their memory is given back over the next frames. The list of the held
    // textures knows each one's hash, so a dropped one's slot is found by comparing pointers, with
    // no path hashed or compared. Only the dropped ones' slots are asked for, after the walk: most
    // screens drop few, and asking for every slot would slow the walk's own reads.
    const std::size_t count = m_held.size();
    std::size_t stillHeld = 0;
    m_sweepDropped.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kSweepAhead < count) __builtin_prefetch(m_held[i + kSweepAhead].texture);
        const Held held = m_held[i];
        if (held.texture->getReferenceCount() == 1)
            m_sweepDropped.push_back(held);
        else
            m_held[stillHeld++] = held;
    }
    m_held.resize(stillHeld);
    const std::size_t mask = m_slots.size() - 1;
    const std::size_t dropped = m_sweepDropped.size();
    for (std::size_t i = 0; i < dropped; ++i) {
        if (i + kSweepAhead < dropped) __builtin_prefetch(&m_slots[m_sweepDropped[i + kSweepAhead].hash & mask]);
        const Held& held = m_sweepDropped[i];
        std::size_t at = held.hash & mask;
        while (m_slots[at].texture != held.texture) at = (at + 1) & mask;
        m_dropped.push_back(std::move(m_slots[at].texture));
        closeGap(at);
    }
}

void TextureCache::freeDroppedTextures(std::size_t budget) {
    for (std::size_t i = 0; i < budget && !m_dropped.empty(); ++i) m_dropped.pop_back();
}

}  // namespace engine

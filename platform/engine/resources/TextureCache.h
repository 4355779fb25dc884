#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/SizeManifest.h"

namespace engine {

// The textures of the pictures in use, by the name they were asked for. A texture holds the
// picture's size read from its PNG or JPEG header; no pixels are decoded.
//
// A picture that is missing, unreadable or broken still gives a texture: a placeholder whose size
// comes from the size manifest where the resource folder lists it, else 64 x 64, with one log
// line per path. The manifest is a text file "sizes.txt" in the resource root or in a search-path
// folder, one picture per line:
//
//     # comment
//     MainScene/panel.png 500 300
//
// the path relative to that folder (spaces allowed), then width and height in pixels. Folders are
// read in search order; the first that lists a path decides. The manifests are read at the first
// placeholder, or ahead of it on the background loader when asked to.
//
// Used from the main thread. Async loads read the file on a worker thread and finish on the main
// thread when the director drains its queue at the start of a later frame.
class TextureCache final {
public:
    static constexpr const char* SIZE_MANIFEST = "sizes.txt";
    static constexpr float PLACEHOLDER_SIDE = 64.f;

    using Callback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a picture, read now when it is not cached yet. Never null for a non-empty
    // path: a missing or broken picture gives its placeholder.
    Texture2D* addImage(const std::string& path);

    // The texture for a picture, handed to the callback on the main thread: at once when it is
    // cached, else in a later frame once the file has been read; null (with a log line) when the
    // file is missing or not a picture. Several loads of one path share one read.
    void addImageAsync(const std::string& path, Callback callback);
    // Forgets the callbacks still waiting for a path (the read goes on and fills the cache).
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();
    // Async loads whose callbacks have not run yet.
    std::size_t getPendingAsyncCount() const { return m_pending.size(); }
    // Scripted runs: the callbacks of async loads run at the next drain of the main-thread queue,
    // in the order they were asked for among the queue's other work, with the file read by then.
    // The frame in which a load finishes then no longer depends on the disk or the machine's load.
    // The files asked for in a frame are read on the background loader once the frame has ended
    // (a scripted host finishes its jobs before the next frame); a drain that comes first reads
    // what is left itself.
    void setReadsOnCaller(bool onCaller) { m_readsOnCaller = onCaller; }
    bool readsOnCaller() const { return m_readsOnCaller; }
    // Hands the reads asked for so far to the background loader. The director calls it at the end
    // of each frame.
    void sendCallerReads();

    // The cached texture, or null.
    Texture2D* getTextureForKey(const std::string& path) const;
    std::size_t getTextureCount() const { return m_held.size(); }
    // Paths with pixel sizes and reference counts, one per line, for logs.
    std::string getCachedTextureInfo() const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds (a texture made this frame is still held by
    // the frame's autorelease pool until the frame ends). They leave the cache at once; freeing
    // them (memory only) waits for freeDroppedTextures, which the director calls on later frames.
    void removeUnusedTextures();
    // Frees up to `budget` of the textures dropped before.
    void freeDroppedTextures(std::size_t budget);
    std::size_t getDroppedTextureCount() const { return m_dropped.size(); }

    // The size a placeholder for this path gets.
    Size placeholderSize(const std::string& path);
    // Reads the size manifests again at the next placeholder (they are also read again whenever the
    // resource root or the search paths have changed).
    void reloadSizeManifest();
    // Reads the size manifests of the present root and search paths on the background loader, so
    // that the first placeholder finds them read. They are taken only while the paths are the same
    // and the files unchanged; else the first placeholder reads them as it would have.
    void prepareSizeManifests();

    // What a new process starts with: no textures, no callbacks of pending loads, no placeholder
    // logged yet, the manifests read again, reads on the worker.
    void reset();

private:
    TextureCache();
    ~TextureCache();

    struct ReadResult {
        std::string path;
        std::string fullPath;
        std::vector<uint8_t> bytes;
        std::string error;    // empty when read
        std::string failure;  // the log line of a failed read, put together where it was read
    };

    // Main-thread side of async loads: callbacks by path, each path's in order of asking. Most
    // paths are asked for once: the first callback needs no list of its own.
    struct Waiting {
        std::size_t count = 0;
        Callback first;
        std::vector<Callback> more;
    };
    using Pending = std::unordered_map<std::string, Waiting>;

    // A slot of the texture table: empty when it holds no texture. The hash is the path's, taken
    // once when the texture is kept, so that growing and closing gaps never read a path again.
    struct Slot {
        std::size_t hash = 0;
        RefPtr<Texture2D> texture;
    };
    struct Held {
        Texture2D* texture;
        std::size_t hash;
    };

    // Reads asked for on the caller while nothing else was queued, finished by one queued call.
    struct CallerReads {
        std::mutex mutex;
        std::vector<std::string> paths;
        std::vector<ReadResult> results;  // the first paths' reads, in order
        // The finished paths' entries, their callbacks gone: names only, freed with the batch.
        std::vector<Pending::node_type> finished;
    };

    Texture2D* makeTexture(const std::string& path, const std::vector<uint8_t>& bytes);
    Texture2D* placeholder(const std::string& path, const char* why);
    // Makes the texture the cache's for its path, in place of any other.
    void keep(Texture2D* texture);
    // The slot holding the path's texture, else the empty slot that ends its probe.
    std::size_t probe(std::string_view path, std::size_t hash) const;
    Texture2D* find(std::string_view path) const;
    // The held list's entry of a texture the table holds.
    std::vector<Held>::iterator heldOf(const Texture2D* texture);
    // Empties an occupied slot, its texture let go once the table is whole again.
    void erase(std::size_t slot);
    // Pulls the later entries of the hole's chain back, so that every probe still reaches them.
    void closeGap(std::size_t hole);
    void grow();
    void logPlaceholder(const std::string& path, const char* why, const Size& size);
    // A lasting copy of a logged placeholder's name.
    std::string_view keepLoggedName(std::string_view name);
    void readManifests();
    static ReadResult readForAsync(const std::string& path);
    void postFinish(ReadResult result);
    void startWorker();
    void workerLoop();
    // Runs the callbacks waiting for a read's path; answers the path's entry, its callbacks let
    // go, for the caller to free.
    Pending::node_type finishAsync(const ReadResult& result);
    void queueCallerRead(const std::string& path);
    static void readCallerReads(CallerReads& batch);
    void finishCallerReads(std::shared_ptr<CallerReads> batch);

    // The manifests read on the background loader, with the preparation they answer.
    struct PreparedManifest {
        std::mutex mutex;
        std::uint64_t ticket = 0;
        std::unique_ptr<SizeManifest> manifest;
    };

    static std::vector<std::string> manifestFolders();
    std::unique_ptr<SizeManifest> takePreparedManifest(const std::vector<std::string>& folders);

    // The cached textures by path: open addressing with linear probing over a power-of-two count
    // of slots, at most half of them used, no slot ever marked deleted.
    std::vector<Slot> m_slots;
    // The textures the slots hold, with their hashes, in no order. The sweep for unused ones reads
    // this list, not the mostly empty slots, and asks for the textures ahead of it.
    std::vector<Held> m_held;
    std::vector<Held> m_sweepDropped;  // the sweep's own, kept for its room
    std::vector<RefPtr<Texture2D>> m_dropped;
    // The names of the placeholders logged so far, copied into blocks that never move (a name
    // costs no allocation of its own) and viewed by the set.
    std::unordered_set<std::string_view> m_loggedPlaceholders;
    std::vector<std::unique_ptr<char[]>> m_loggedNameBlocks;
    char* m_loggedNameFree = nullptr;
    std::size_t m_loggedNameRoom = 0;
    // A long placeholder log line is put together here, in the same buffer each time.
    std::string m_line;

    // Size manifest, and the search-path generation it was last checked against.
    std::unique_ptr<SizeManifest> m_manifest;
    std::uint64_t m_manifestGeneration = 0;
    // A preparation is taken only when it is the latest asked for since the last reload.
    std::uint64_t m_prepareTicket = 0;
    std::shared_ptr<PreparedManifest> m_prepared = std::make_shared<PreparedManifest>();

    Pending m_pending;
    bool m_readsOnCaller = false;
    // The batch still taking paths, and the queue's post count just after its finish was posted.
    std::shared_ptr<CallerReads> m_callerReads;
    std::uint64_t m_callerReadsPost = 0;

    // Worker side.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::string> m_jobs;
    bool m_quit = false;
    std::thread m_worker;
};

}  // namespace engine

/*
 * Turns sprite-sheet property lists into SpriteFrame objects kept by name, with a second table for
 * aliases and a third recording which names each property list added. The loading calls all end in
 * addSheet, which takes the format number from the metadata and has each description read into a
 * common form before the frame is made. Look-ups try frame names first, then aliases. The tables
 * have no lock, so calls must not overlap across threads.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// The numbers of "{{1,2},{3,4}}" or "{5, 6}", in order; nothing when a piece is no number.
std::optional<std::vector<float>> numbersIn(const std::string& text, std::size_t expected) {
    // Braces, commas and blanks are all mere separators, so the nesting is not checked, only the
    // count: "{{1,2},{3,4}}" gives 1, 2, 3, 4 and passes for 4 expected numbers, while "{5, 6}"
    // does not.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves `end` at `p` when it finds no number; without this exit the loop would
        // never move on.
        if (end == p) return std::nullopt;
        out.push_back(v);
        p = end;
    }
    if (out.size() != expected) return std::nullopt;
    return out;
}

std::optional<Rect> rectFrom(const ValueMap& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end()) return std::nullopt;
    auto n = numbersIn(it->second.asString(), 4);
    if (!n) return std::nullopt;
    return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::optional<Vec2> pointFrom(const ValueMap& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end()) return std::nullopt;
    auto n = numbersIn(it->second.asString(), 2);
    if (!n) return std::nullopt;
    return Vec2((*n)[0], (*n)[1]);
}

// Numbers written as strings are accepted; other kinds, such as a bool or a dictionary, count as
// absent instead of being converted.
std::optional<float> numberFrom(const ValueMap& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end()) return std::nullopt;
    Value::Type t = it->second.getType();
    if (t != Value::Type::INTEGER && t != Value::Type::DOUBLE && t != Value::Type::STRING) return std::nullopt;
    return it->second.asFloat();
}

bool flagFrom(const ValueMap& d, const char* key) {
    auto it = d.find(key);
    return it != d.end() && it->second.asBool();
}

// Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// "menu.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One frame description in a form that no longer depends on the sheet's format. `original` takes
// the size of `rect` when the sheet gives none, and `aliases` is filled only for format 3.
struct FrameInfo {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    std::vector<std::string> aliases;
};

// The caller must have checked the format: whatever is not 0, 1 or 2 is read as format 3. Only the
// frame's rectangle is required; the other entries have defaults.
std::optional<FrameInfo> frameFrom(const ValueMap& d, int format) {
    FrameInfo f;
    if (format == 0) {
        auto x = numberFrom(d, "x"), y = numberFrom(d, "y"), w = numberFrom(d, "width"), h = numberFrom(d, "height");
        if (!x || !y || !w || !h) return std::nullopt;
        f.rect = Rect(*x, *y, *w, *h);
        f.offset = Vec2(numberFrom(d, "offsetX").value_or(0.f), numberFrom(d, "offsetY").value_or(0.f));
        auto ow = numberFrom(d, "originalWidth"), oh = numberFrom(d, "originalHeight");
        // Both sides must be given, else the frame's own size stands. A negative side loses its
        // sign: -64 by 32 becomes 64 by 32.
        f.original = ow && oh ? Size(std::abs(*ow), std::abs(*oh)) : f.rect.size;
        return f;
    }
    if (format == 1 || format == 2) {
        auto rect = rectFrom(d, "frame");
        if (!rect) return std::nullopt;
        f.rect = *rect;
        // Format 1 has no rotation here: a "rotated" entry in such a sheet is ignored.
        f.rotated = format == 2 && flagFrom(d, "rotated");
        f.offset = pointFrom(d, "offset").value_or(Vec2());
        auto source = pointFrom(d, "sourceSize");
        f.original = source ? Size(source->x, source->y) : f.rect.size;
        return f;
    }
    // format 3
    auto rect = rectFrom(d, "textureRect");
    if (!rect) return std::nullopt;
    f.rotated = flagFrom(d, "textureRotated");
    f.offset = pointFrom(d, "spriteOffset").value_or(Vec2());
    auto source = pointFrom(d, "spriteSourceSize");
    auto size = pointFrom(d, "spriteSize");
    // "spriteSize" overrides the size in "textureRect" but leaves its origin: "{{2,2},{40,30}}"
    // with "{38,30}" gives a 38 by 30 rectangle at 2,2.
    f.rect = Rect(rect->origin, size ? Size(size->x, size->y) : rect->size);
    f.original = source ? Size(source->x, source->y) : f.rect.size;
    if (auto it = d.find("aliases"); it != d.end())
        for (const Value& alias : it->second.asValueVector()) f.aliases.push_back(alias.asString());
    return f;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // The empty name leaves the choice of picture to the sheet.
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // A loaded sheet answers true at once, even if another picture is named this time; its frames
    // keep the texture they have.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    std::optional<ValueMap> sheet = PropertyList::readDictionary(plist);
    if (!sheet) {
        log("SpriteFrameCache: sheet \"%s\" not loaded", plist.c_str());
        return false;
    }
    std::string picture = textureFile;
    if (picture.empty()) {
        auto meta = sheet->find("metadata");
        if (meta != sheet->end()) {
            const ValueMap& m = meta->second.asValueMap();
            // The first of the two keys with a non-empty name wins. That name is relative to the
            // property list, so its folder goes in front; a `textureFile` given by the caller is
            // used as it is.
            for (const char* key : {"textureFileName", "realTextureFileName"}) {
                auto it = m.find(key);
                if (it != m.end() && !it->second.asString().empty()) {
                    picture = folderOf(plist) + it->second.asString();
                    break;
                }
            }
        }
    }
    if (picture.empty()) {
        std::size_t dot = plist.rfind('.');
        // Only the last extension is replaced: "ui/menu.plist" looks for "ui/menu.png".
        picture = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    }
    // Indexing the map creates the entry that marks this property list as loaded, even if addSheet
    // then adds no frame. A std::map does not move its elements, so the pointer holds during the
    // call.
    addSheet(*sheet, TextureCache::getInstance().addImage(picture), plist, &m_framesOfFile[plist]);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    std::optional<ValueMap> sheet = PropertyList::readDictionary(plist);
    if (!sheet) {
        log("SpriteFrameCache: sheet \"%s\" not loaded", plist.c_str());
        return false;
    }
    addSheet(*sheet, texture, plist, &m_framesOfFile[plist]);
    return true;
}

std::size_t SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                                            const std::string& source) {
    // With no list to fill, these frames belong to no property list, and
    // removeSpriteFramesFromFile does not find them.
    return addSheet(sheet, texture, source, nullptr);
}

std::size_t SpriteFrameCache::addSheet(const ValueMap& sheet, Texture2D* texture, const std::string& source,
                                       std::vector<std::string>* added) {
    // A sheet without metadata or without a format entry is read as format 0.
    int format = 0;
    if (auto meta = sheet.find("metadata"); meta != sheet.end()) {
        const ValueMap& m = meta->second.asValueMap();
        if (auto f = m.find("format"); f != m.end()) format = f->second.asInt();
    }
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: %s: format %d is not a sprite-sheet format; nothing added", source.c_str(), format);
        return 0;
    }
    auto frames = sheet.find("frames");
    if (frames == sheet.end() || frames->second.getType() != Value::Type::MAP) {
        log("SpriteFrameCache: %s: no \"frames\" dictionary; nothing added", source.c_str());
        return 0;
    }
    std::size_t count = 0;
    for (const auto& [name, value] : frames->second.asValueMap()) {
        if (m_frames.count(name)) continue;  // the first sheet that names a frame keeps it
        std::optional<FrameInfo> info;
        if (value.getType() == Value::Type::MAP) info = frameFrom(value.asValueMap(), format);
        if (!info) {
            log("SpriteFrameCache: %s: frame \"%s\" is malformed; skipped", source.c_str(), name.c_str());
            continue;
        }
        m_frames[name] = SpriteFrame::createWithTexture(texture, info->rect, info->rotated, info->offset, info->original);
        // Unlike a frame name, an alias goes to the latest sheet that lists it.
        for (const std::string& alias : info->aliases) m_aliases[alias] = name;
        // Names skipped above are not recorded, so removing this property list does not take away
        // a frame that another sheet had already supplied.
        if (added) added->push_back(name);
        ++count;
    }
    return count;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_framesOfFile.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Replaces a frame already held under this name, where loading a sheet would keep the old one.
    m_frames[name] = frame;
}

// A real frame name beats an equal alias, and an alias whose frame is gone gives null. The cache
// keeps its own reference and hands out a bare pointer, so whoever needs the frame beyond its
// removal must hold a reference too.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it != m_frames.end()) return it->second.get();
    auto alias = m_aliases.find(name);
    if (alias == m_aliases.end()) return nullptr;
    it = m_frames.find(alias->second);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto alias = m_aliases.find(name);
    if (alias != m_aliases.end()) {
        // Given an alias, the frame behind it goes as well. It must go before the alias entry is
        // erased, because the frame's name is stored in that entry.
        m_frames.erase(alias->second);
        m_aliases.erase(alias);
    }
    m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_framesOfFile.find(plist);
    if (it == m_framesOfFile.end()) return;
    // Names already removed one by one are simply not found. Aliases stay in their table, and a
    // look-up through them gives null while the frame is absent.
    for (const std::string& name : it->second) m_frames.erase(name);
    m_framesOfFile.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_aliases.clear();
    m_framesOfFile.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // Trees of dropped scenes still being freed hold what they used: let them go first.
    NodeReleaseQueue::instance().releaseAll();
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // The table's own RefPtr accounts for one reference, so a count of 1 means nobody else
        // holds the frame. Erasing returns the next position, which keeps the walk valid.
        if (it->second->getReferenceCount() == 1)
            it = m_frames.erase(it);
        else
            ++it;
    }
}

}  // namespace engine

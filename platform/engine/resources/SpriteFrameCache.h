#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Texture2D;

// Sprite frames by name, filled from sprite-sheet property lists (formats 0 to 3: a "frames"
// dictionary of frame name to frame description, and "metadata" with the format and the sheet's
// picture). Sprites find their frames here by name.
//
// A sheet that is missing or malformed adds nothing and logs one line; a frame description that
// is broken is skipped with a log line, the rest of the sheet still loads. The sheet's picture
// comes from the texture cache, so a missing picture still gives frames (on a placeholder).
class SpriteFrameCache final {
public:
    static SpriteFrameCache& getInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // The picture is the one the metadata names, beside the property list; else the property
    // list's name with ".png". Answers whether the sheet was read (frames may still be skipped).
    // A sheet already loaded is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames of an already read sheet; `source` names it in log lines. Answers the frames added.
    std::size_t addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                              const std::string& source = "sheet");
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when unknown (the sprite that asked logs it).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    std::size_t getSpriteFrameCount() const { return m_frames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::size_t addSheet(const ValueMap& sheet, Texture2D* texture, const std::string& source,
                         std::vector<std::string>* added);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_map<std::string, std::string> m_aliases;             // alias -> frame name
    std::map<std::string, std::vector<std::string>> m_framesOfFile;     // plist -> frame names
};

}  // namespace engine

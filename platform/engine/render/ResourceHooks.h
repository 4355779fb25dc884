#pragma once

#include <functional>
#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

// Where sprites get their pictures from. Built in: the texture cache (a placeholder for a missing
// picture, the same object for the same path) and the sprite-frame cache; tests may install
// their own functions instead.
class ResourceHooks final {
public:
    // Answers a texture the caller may retain, or null when there is none.
    using TextureLoader = std::function<Texture2D*(const std::string& path)>;
    using SpriteFrameFinder = std::function<SpriteFrame*(const std::string& name)>;

    // An empty function restores the built-in behaviour.
    static void setTextureLoader(TextureLoader loader);
    static void setSpriteFrameFinder(SpriteFrameFinder finder);

    static Texture2D* loadTexture(const std::string& path);
    // Null when the name is unknown.
    static SpriteFrame* findSpriteFrame(const std::string& name);

    ResourceHooks() = delete;
};

}  // namespace engine

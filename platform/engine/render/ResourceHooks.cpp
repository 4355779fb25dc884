#include "engine/render/ResourceHooks.h"

#include "engine/render/Texture2D.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

ResourceHooks::TextureLoader& textureLoader() {
    static auto* loader = new ResourceHooks::TextureLoader();
    return *loader;
}

ResourceHooks::SpriteFrameFinder& spriteFrameFinder() {
    static auto* finder = new ResourceHooks::SpriteFrameFinder();
    return *finder;
}

}  // namespace

void ResourceHooks::setTextureLoader(TextureLoader loader) { textureLoader() = std::move(loader); }

void ResourceHooks::setSpriteFrameFinder(SpriteFrameFinder finder) { spriteFrameFinder() = std::move(finder); }

Texture2D* ResourceHooks::loadTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    if (const TextureLoader& loader = textureLoader()) return loader(path);
    // Every sprite asks here: the cache is found once, not through the instances it depends on.
    static TextureCache& cache = TextureCache::getInstance();
    return cache.addImage(path);
}

SpriteFrame* ResourceHooks::findSpriteFrame(const std::string& name) {
    if (!spriteFrameFinder()) return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    return spriteFrameFinder()(name);
}

}  // namespace engine

#include "engine/render/ResourceHooks.h"

#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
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

Texture2D* placeholderFor(const std::string& path) {
    static auto* textures = new std::unordered_map<std::string, RefPtr<Texture2D>>();
    auto it = textures->find(path);
    if (it != textures->end()) return it->second.get();
    Texture2D* texture = Texture2D::create(path, Size(64.f, 64.f), true);
    textures->emplace(path, texture);
    return texture;
}

}  // namespace

void ResourceHooks::setTextureLoader(TextureLoader loader) { textureLoader() = std::move(loader); }

void ResourceHooks::setSpriteFrameFinder(SpriteFrameFinder finder) { spriteFrameFinder() = std::move(finder); }

Texture2D* ResourceHooks::loadTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    if (textureLoader()) return textureLoader()(path);
    return placeholderFor(path);
}

SpriteFrame* ResourceHooks::findSpriteFrame(const std::string& name) {
    if (!spriteFrameFinder()) return nullptr;
    return spriteFrameFinder()(name);
}

}  // namespace engine

#include "engine/render/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(std::string path, const Size& size, bool placeholder) {
    auto* texture = new Texture2D(std::move(path), size, placeholder);
    texture->autorelease();
    return texture;
}

}  // namespace engine

#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

// The pictures of the list that no sprite of the running scene has, shown or hidden: what a list
// of pictures loaded ahead for a screen names that the screen does not ask for.
inline std::vector<std::string> picturesNotInScene(const engine::testkit::Harness& h,
                                                   const std::vector<std::string>& pictures) {
    std::vector<std::string> inScene;
    for (engine::Sprite* sprite : h.findAllOf<engine::Sprite>())
        if (const engine::Texture2D* texture = sprite->getTexture()) inScene.push_back(texture->getPath());
    std::vector<std::string> missing;
    for (const std::string& picture : pictures)
        if (std::find(inScene.begin(), inScene.end(), picture) == inScene.end()) missing.push_back(picture);
    return missing;
}

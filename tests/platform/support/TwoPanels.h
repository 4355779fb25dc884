#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace testsupport {

// A picture named `name` (its file "<name>.png") at (x, 10) under `parent`.
inline engine::Sprite* picture(engine::Node* parent, const std::string& name, float x) {
    engine::Sprite* sprite = engine::Sprite::create(name + ".png");
    sprite->setName(name);
    sprite->setPosition(x, 10);
    parent->addChild(sprite);
    return sprite;
}

// Two panels of three pictures each: "left0".."left2" at x 0, 40 and 80, and "right0".."right2"
// in a panel 300 points further right.
struct TwoPanels {
    engine::Node* left = nullptr;
    engine::Node* right = nullptr;
    std::vector<engine::Sprite*> leftPictures;
    std::vector<engine::Sprite*> rightPictures;
};

inline TwoPanels buildTwoPanels(engine::Node* root) {
    TwoPanels p;
    p.left = engine::Node::create();
    p.right = engine::Node::create();
    p.right->setPosition(300, 0);
    root->addChild(p.left);
    root->addChild(p.right);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        p.leftPictures.push_back(picture(p.left, "left" + n, 40.f * i));
        p.rightPictures.push_back(picture(p.right, "right" + n, 40.f * i));
    }
    return p;
}

}  // namespace testsupport

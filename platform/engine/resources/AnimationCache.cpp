#include "engine/resources/AnimationCache.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/actions/AnimationFrame.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/SpriteFrameCache.h"

namespace engine {

namespace {
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    std::optional<ValueMap> list = PropertyList::readDictionary(plist);
    if (!list) {
        log("AnimationCache: animation list \"%s\" not loaded", plist.c_str());
        return false;
    }
    addAnimationsWithDictionary(*list, plist);
    return true;
}

std::size_t AnimationCache::addAnimationsWithDictionary(const ValueMap& list, const std::string& source) {
    const Value* animations = find(list, "animations");
    if (!animations || animations->getType() != Value::Type::MAP) {
        log("AnimationCache: %s: no \"animations\" dictionary; nothing added", source.c_str());
        return 0;
    }
    int format = 1;
    if (const Value* properties = find(list, "properties")) {
        const ValueMap& p = properties->asValueMap();
        if (const Value* sheets = find(p, "spritesheets"))
            for (const Value& sheet : sheets->asValueVector())
                SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.asString());
        if (const Value* f = find(p, "format")) format = f->asInt();
    }
    if (format != 1 && format != 2) {
        log("AnimationCache: %s: format %d is not an animation-list format; nothing added", source.c_str(), format);
        return 0;
    }
    std::size_t added = 0;
    for (const auto& [name, description] : animations->asValueMap()) {
        if (description.getType() != Value::Type::MAP) {
            log("AnimationCache: %s: animation \"%s\" is not a dictionary; skipped", source.c_str(), name.c_str());
            continue;
        }
        Animation* animation = format == 1 ? parseFormat1(name, description.asValueMap(), source)
                                           : parseFormat2(name, description.asValueMap(), source);
        if (!animation) continue;
        m_animations[name] = animation;
        ++added;
    }
    return added;
}

Animation* AnimationCache::parseFormat1(const std::string& name, const ValueMap& d, const std::string& source) {
    const Value* names = find(d, "frames");
    const Value* delay = find(d, "delay");
    if (!names || names->getType() != Value::Type::VECTOR || !delay) {
        log("AnimationCache: %s: animation \"%s\" lacks \"frames\" or \"delay\"; skipped", source.c_str(), name.c_str());
        return nullptr;
    }
    std::vector<AnimationFrame*> frames;
    for (const Value& frameName : names->asValueVector()) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName.asString());
        if (!frame) {
            log("AnimationCache: %s: animation \"%s\" names frame \"%s\", which is not loaded", source.c_str(),
                name.c_str(), frameName.asString().c_str());
            continue;
        }
        frames.push_back(AnimationFrame::create(frame, 1.f));
    }
    if (frames.empty()) {
        log("AnimationCache: %s: animation \"%s\" has no frames; skipped", source.c_str(), name.c_str());
        return nullptr;
    }
    return Animation::create(frames, delay->asFloat(), 1);
}

Animation* AnimationCache::parseFormat2(const std::string& name, const ValueMap& d, const std::string& source) {
    const Value* list = find(d, "frames");
    if (!list || list->getType() != Value::Type::VECTOR) {
        log("AnimationCache: %s: animation \"%s\" lacks \"frames\"; skipped", source.c_str(), name.c_str());
        return nullptr;
    }
    std::vector<AnimationFrame*> frames;
    for (const Value& entry : list->asValueVector()) {
        const ValueMap& e = entry.asValueMap();
        const Value* frameName = find(e, "spriteframe");
        SpriteFrame* frame =
            frameName ? SpriteFrameCache::getInstance().getSpriteFrameByName(frameName->asString()) : nullptr;
        if (!frame) {
            log("AnimationCache: %s: animation \"%s\" names frame \"%s\", which is not loaded", source.c_str(),
                name.c_str(), frameName ? frameName->asString().c_str() : "");
            continue;
        }
        const Value* units = find(e, "delayUnits");
        const Value* info = find(e, "notification");
        frames.push_back(AnimationFrame::create(frame, units ? units->asFloat() : 1.f,
                                                info ? info->asValueMap() : ValueMap()));
    }
    if (frames.empty()) {
        log("AnimationCache: %s: animation \"%s\" has no frames; skipped", source.c_str(), name.c_str());
        return nullptr;
    }
    const Value* delay = find(d, "delayPerUnit");
    const Value* loops = find(d, "loops");
    Animation* animation = Animation::create(frames, delay ? delay->asFloat() : 0.f,
                                             loops ? static_cast<unsigned>(std::max(1, loops->asInt())) : 1u);
    if (const Value* restore = find(d, "restoreOriginalFrame")) animation->setRestoreOriginalFrame(restore->asBool());
    return animation;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) m_animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { m_animations.erase(name); }

}  // namespace engine

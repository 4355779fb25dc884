/*
 * Makes actions and labels that belong to no node yet: the caller runs or adds them.
 */
#include "guild/GuildTownKit.h"

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "engine/Engine.h"

// A one-second relative turn repeated, so 90 takes four seconds for a full circle.
engine::Action* GuildTownKit::turning(float degreesPerSecond) {
    return engine::RepeatForever::create(engine::RotateBy::create(1.f, degreesPerSecond));
}

// The first leg starts from whatever scale the node has then.
engine::Action* GuildTownKit::pulsing(float low, float high) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.7f, low), engine::ScaleTo::create(0.7f, high)));
}

engine::Label* GuildTownKit::fittedLabel(const std::string& text, float size, float widest, const std::string& font) {
    engine::Label* label = engine::Label::create();
    LabelFit::fitToWidth(label, text, font.empty() ? GameManager::getInstance()->getLanguageString3() : font, size,
                         widest);
    return label;
}

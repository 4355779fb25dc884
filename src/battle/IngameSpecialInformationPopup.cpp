/*
 * Builds a small panel for the buff whose id stands in the save data. init picks one of three text
 * methods by that id; each fills the name, the tag, the description label and the picture number,
 * and init then builds the background and the heading from them. So the description label must
 * exist before the text methods run, and the heading can only be made after them. From then on a
 * tick watches the same id and removes the panel once it is 0.
 */
#include "battle/IngameSpecialInformationPopup.h"

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

// The only language whose letters are coloured, because the ranges below are counted by hand for
// its texts.
constexpr int kKorean = 8;
const engine::Color3B kRed(255, 50, 50);
const engine::Color3B kViolet(220, 50, 225);

// Joins prefix and number: "gearpassive" and 9 give "gearpassive9".
std::string key(const char* prefix, int n) { return prefix + std::to_string(n); }

std::string text(const std::string& textKey) { return GameManager::getInstance()->getLanguageString(textKey); }

bool korean() { return GameManager::getInstance()->language == kKorean; }

}  // namespace

IngameSpecialInformationPopup::IngameSpecialInformationPopup() = default;

IngameSpecialInformationPopup::~IngameSpecialInformationPopup() = default;

bool IngameSpecialInformationPopup::init() {
    if (!Layer::init()) return false;
    GameManager* gm = GameManager::getInstance();
    const std::string font = gm->getLanguageString3();
    infokind = 0;
    // Created empty before the id is looked at, since setDescription and the highlights work on
    // this label.
    infolabel = engine::Label::createWithTTF("", font, 16.f);
    infolabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    infolabel->setColor(engine::Color3B(213, 207, 191));
    infolabel->setLineSpacing(gm->language == 20 || gm->language == 1 ? -4.f : 4.f);
    addChild(infolabel, 3);

    // Any id outside these branches leaves name, tag and description empty and infokind at 0. Only
    // 340 needs the second field, which carries the tier.
    const int id = savedata.getbufftouchcnt();
    if (id <= 35) {
        specialFunction(id);
    } else if (id == 310 || id == 320 || id == 330 || id == 350) {
        specialFunction3();
    } else if (id == 340) {
        specialFunction2(savedata.getrealbufftouchcnt());
    }

    infoback = engine::Sprite::create();
    // Set before the heading is placed, because the height read further down comes from this
    // picture. With infokind 0 no picture is loaded.
    if (infokind >= 1 && infokind <= 3) infoback->setTexture(key("Popup/specialpopup", infokind) + ".png");
    infoback->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    infoback->setPosition(0.f, 625.f);
    addChild(infoback, 1);
    // Both the panel and the description are anchored at mid-height, so the text keeps its place
    // 13 below the panel's centre whatever the picture's height.
    infolabel->setPosition(6.f, 612.f);

    // Name and tag share one line: both shrink together until they fit.
    float size = 18.f;
    namelabel = engine::Label::createWithTTF(infoname, font, size);
    taglabel = engine::Label::createWithTTF(infotag, font, size);
    // The widths are measured again after each step down from 18, and the lower bound of 1 ends
    // the loop even for a text that never fits into 235.
    while (namelabel->getContentSize().width + taglabel->getContentSize().width > 235.f && size > 1.f) {
        size -= 1.f;
        namelabel->initWithTTF(infoname, font, size);
        taglabel->initWithTTF(infotag, font, size);
    }
    namelabel->setAnchorPoint(engine::Vec2(0.f, 1.f));
    namelabel->setColor(engine::Color3B(255, 193, 74));
    taglabel->setAnchorPoint(engine::Vec2(0.f, 1.f));
    taglabel->setColor(engine::Color3B(255, 100, 35));
    const float height = infoback->getContentSize().height;
    namelabel->setPosition(6.f, height - 6.f);
    // The tag starts 3 after the name's end: 6 for the margin, the name's width, then 3, so a name
    // 120 wide puts it at 129. The width is final only after the loop above.
    taglabel->setPosition(namelabel->getContentSize().width + 9.f, height - 6.f);
    infoback->addChild(namelabel, 3);
    infoback->addChild(taglabel, 3);

    schedule(&IngameSpecialInformationPopup::scheduleFunction);
    return true;
}

// Replaces the label's text in place. Call it before any highlight, as the ranges refer to letters
// of the new text.
void IngameSpecialInformationPopup::setDescription(const std::string& description, float size) {
    infolabel->initWithTTF(description, GameManager::getInstance()->getLanguageString3(), size);
}

void IngameSpecialInformationPopup::highlight(int from, int last, const engine::Color3B& colour) {
    // Turns the inclusive end into the exclusive one labelColorFunction expects: 9 to 15 is passed
    // on as 9 and 16 and colours seven letters.
    if (korean()) labelColorFunction(infolabel, from, last + 1, colour);
}

void IngameSpecialInformationPopup::highlightTail(int letters, const engine::Color3B& colour) {
    // Counts characters, not bytes, as Korean letters take several bytes each in UTF-8. With 30
    // letters a tail of 8 covers 22 to 29; a text shorter than the tail gives a negative start,
    // which is later raised to 0.
    const int length = static_cast<int>(engine::Utf8::length(infolabel->getString()));
    highlight(length - letters, length - 1, colour);
}

void IngameSpecialInformationPopup::specialFunction(int id) {
    // The tag repeats every five ids: 17, 22, 27 and 32 all leave 2 and share globalstr738.
    switch (id % 5) {
        case 0: infotag = text("globalstr736"); break;
        case 1: infotag = text("globalstr737"); break;
        case 2: infotag = text("globalstr738"); break;
        case 3: infotag = text("globalstr739"); break;
        case 4: infotag = text("globalstr740"); break;
        default: break;
    }
    const int strength = valuedata.specialpersentvalue(id);
    const int seconds = valuedata.specialsecond(id);
    // The descriptions are translated texts with placeholders: filled, never used as formats.
    auto describe = [&](const char* format, bool withStrength, float size, int kind) {
        infoname = text(key("gearpassive", id));
        const std::string pattern = text(format);
        // The order of the values matters: strength comes first and seconds second, but a text
        // without strength gets the seconds as its first value.
        setDescription(withStrength ? TextFormat::fill(pattern, {strength, seconds}) : TextFormat::fill(pattern, {seconds}),
                       size);
        infokind = kind;
    };
    switch (id) {
        case 5:
            describe("globalstr741", false, 16.f, 1);
            highlight(9, 15, kRed);
            break;
        case 9:
            describe("globalstr742", true, 16.f, 2);
            highlight(4, 6, kViolet);
            highlight(14, 32, kRed);
            break;
        // The same text as id 9, yet the first range is one letter longer and the second starts
        // one later. The ranges depend on how many digits are filled in, so changed values or
        // texts need a new count.
        case 24:
            describe("globalstr742", true, 16.f, 2);
            highlight(4, 7, kViolet);
            highlight(15, 33, kRed);
            break;
        case 25:
            describe("globalstr743", true, 15.f, 1);
            highlight(9, 12, kViolet);
            highlight(15, 22, kRed);
            break;
        case 17: case 22: case 27: case 32:
            describe("globalstr744", true, 16.f, 2);
            highlight(8, 10, kViolet);
            highlight(21, 27, kRed);
            break;
        case 10: case 20: case 30: case 35:
            describe("globalstr745", true, 16.f, 2);
            highlight(8, 10, kViolet);
            highlight(21, 27, kRed);
            break;
        default:
            break;
    }
}

void IngameSpecialInformationPopup::specialFunction2(int tier) {
    infotag = text("globalstr746");
    infoname = text("globalstr747");
    switch (tier) {
        case 1: setDescription(text("globalstr748"), 16.f); infokind = 1; break;
        case 2: setDescription(text("globalstr749"), 16.f); infokind = 2; break;
        case 3: setDescription(text("globalstr750"), 16.f); infokind = 3; break;
        // Returns before the highlight, as there is no text to colour; name and tag stay set.
        default: setDescription("", 16.f); infokind = 0; return;
    }
    highlightTail(8, kRed);
}

void IngameSpecialInformationPopup::specialFunction3() {
    infotag = text("globalstr746");
    // All four effects use picture 1; the cases differ in texts and coloured ranges only.
    infokind = 1;
    switch (savedata.getbufftouchcnt()) {
        case 310:
            infoname = text("globalstr753");
            setDescription(text("globalstr751"), 16.f);
            highlightTail(8, kRed);
            break;
        case 320:
            infoname = text("globalstr754");
            setDescription(text("globalstr752"), 16.f);
            highlightTail(8, kRed);
            break;
        case 330:
            infoname = text("globalstr755");
            setDescription(text("globalstr1301"), 16.f);
            // This text is coloured at both ends, the first four letters and the last two.
            highlight(0, 3, kRed);
            highlightTail(2, kRed);
            break;
        case 350:
            infoname = text("globalstr756");
            setDescription(text("globalstr757"), 16.f);
            highlight(9, 15, kRed);
            break;
        default:
            break;
    }
}

void IngameSpecialInformationPopup::labelColorFunction(engine::Label* label, int from, int to,
                                                       const engine::Color3B& colour) {
    if (!label) return;
    for (int index = from < 0 ? 0 : from; index < to; ++index) {
        if (engine::Sprite* letter = label->getLetter(index)) letter->setColor(colour);
    }
}

void IngameSpecialInformationPopup::scheduleFunction(float) {
    // Nothing may follow the removal here, since it can end the panel's life.
    if (savedata.getbufftouchcnt() == 0) removeFromParent();
}

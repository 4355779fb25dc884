/*
 * Loads the crystal table and answers questions about it by kind and step: increase per level,
 * highest level, prices and what can still be raised. It also puts a crystal's picture, badge,
 * name, cover and star on a sprite. Rows are held beside a parallel list of their keys, which the
 * lookups search, so createList has to run before they find anything. Most lookups go through
 * findRow and give 0 when no row matches.
 */
#include "core/CristalManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/TableLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

CristalManager* CristalManager::pCristalManagerInstance_ = nullptr;

namespace {

constexpr int kLastStep = 25;
constexpr int kTopLevel = 5;
constexpr int kPictureTag = 100;
// The crystal's name shrinks to the picture's width, but not below a legible size.
constexpr float kSmallestNameSize = 8.f;

const TableLoader::Layout kLayout = {
    "Button/_library.txt",
    "Button/__CristalList.json",
    "\n=========    _library.txt   ===========\n",
    "CristalList",
    "Cristal",
};

// Shared by createList and prepareList, so both read the same fields from a record.
void readCristal(ObjCristalInfo& c, const TableRecord& d) {
    c.nAb = TableLoader::readInt(d, "nAb");
    c.nStep = TableLoader::readInt(d, "nStep");
    c.nGang0 = TableLoader::readInt(d, "nGang0");
    c.nGang1 = TableLoader::readInt(d, "nGang1");
    c.nGang2 = TableLoader::readInt(d, "nGang2");
    c.nGang3 = TableLoader::readInt(d, "nGang3");
    c.nGang4 = TableLoader::readInt(d, "nGang4");
    c.nGang5 = TableLoader::readInt(d, "nGang5");
    c.nPrice1 = TableLoader::readInt(d, "nPrice1");
    c.nPrice2 = TableLoader::readInt(d, "nPrice2");
    c.nPrice3 = TableLoader::readInt(d, "nPrice3");
    c.nPrice4 = TableLoader::readInt(d, "nPrice4");
    c.nPrice5 = TableLoader::readInt(d, "nPrice5");
    c.nSegong = TableLoader::readInt(d, "nSegong");
    c.nSep = TableLoader::readInt(d, "nSep");
}

// Does nothing when no child has the tag, so callers need not check first.
void dropChild(engine::Node* node, int tag) {
    if (engine::Node* child = node->getChildByTag(tag)) node->removeChild(child);
}

// The increase field of a level 0..5.
int gang(const ObjCristalInfo& c, int level) {
    // The level is used as an index unchecked, so callers must bring it into 0 to 5 first.
    const int fields[] = {c.nGang0, c.nGang1, c.nGang2, c.nGang3, c.nGang4, c.nGang5};
    return fields[level];
}

}  // namespace

CristalManager* CristalManager::getInstance() {
    if (!pCristalManagerInstance_) pCristalManagerInstance_ = new CristalManager();
    return pCristalManagerInstance_;
}

CristalManager::~CristalManager() { erase(); }

// Rows and keys are emptied together because they are matched by index.
void CristalManager::erase() {
    TableLoader::releaseAll(m_cristals);
    m_keys.clear();
}

void CristalManager::createList() {
    TableLoader::loadTable(m_cristals, kLayout, readCristal);
    m_keys.clear();
    m_keys.reserve(m_cristals.size());
    // Pushes one key per row in row order, so index i means the same crystal in both lists. Any
    // code that changes m_cristals must rebuild the keys as well.
    for (const ObjCristalInfo* c : m_cristals) m_keys.push_back(RowKey{c->nAb, c->nStep});
}

void CristalManager::prepareList() { TableLoader::prepareTable<ObjCristalInfo>(kLayout, readCristal); }

int CristalManager::GetIntFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readInt(dictionary, key);
}

// A linear search in which the first of duplicate rows wins. The smaller of the two sizes bounds
// it, so neither list is read past its end.
const ObjCristalInfo* CristalManager::findRow(CRISTAL_KIND kind, int step) const {
    const std::size_t rows = std::min(m_keys.size(), m_cristals.size());
    for (std::size_t i = 0; i < rows; ++i)
        if (m_keys[i].kind == kind && m_keys[i].step == step) return m_cristals[i];
    return nullptr;
}

// Levels 0 to 4 read their own field and any other number reads nGang5: level 3 gives nGang3,
// level 7 gives nGang5.
int CristalManager::getIncreaseData(CRISTAL_KIND kind, int step, int level) const {
    const ObjCristalInfo* c = findRow(kind, step);
    if (!c) return 0;
    return gang(*c, level >= 0 && level <= 4 ? level : kTopLevel);
}

// Searches from the top down, so a zero in the middle does not end it: with nGang2 at 0 and nGang4
// above 0 the answer is at least 4. A crystal with nothing above level 0 gives 0.
int CristalManager::getMaxGangwha(CRISTAL_KIND kind, int step) const {
    const ObjCristalInfo* c = findRow(kind, step);
    if (!c) return 0;
    for (int level = kTopLevel; level >= 1; --level)
        if (gang(*c, level) > 0) return level;
    return 0;
}

// Tells whether the next level exists, by testing its increase. Level 4 tests nGang5; level 5 is
// refused before the lookup, which would otherwise index past the last field.
bool CristalManager::checkGangwha(CRISTAL_KIND kind, int step, int level) const {
    const ObjCristalInfo* c = findRow(kind, step);
    return c && level >= 0 && level <= 4 && gang(*c, level + 1) > 0;
}

// Needs the current step to have no further level, and excludes the end of the last step: step 24
// at level 5 gives true, step 25 at level 5 gives false.
bool CristalManager::checkSegong(CRISTAL_KIND kind, int step, int level) const {
    if (checkGangwha(kind, step, level)) return false;
    return !(step >= kLastStep && level >= kTopLevel);
}

// The price fields count from 1 and levels from 0, so level 0 costs nPrice1 and level 4 costs
// nPrice5. Levels outside 0 to 4 also get nPrice1.
int CristalManager::getGangWhaPrice(CRISTAL_KIND kind, int step, int level) const {
    const ObjCristalInfo* c = findRow(kind, step);
    if (!c) return 0;
    switch (level) {
        case 1: return c->nPrice2;
        case 2: return c->nPrice3;
        case 3: return c->nPrice4;
        case 4: return c->nPrice5;
        default: return c->nPrice1;
    }
}

int CristalManager::getSegonPrice(CRISTAL_KIND kind, int step) const {
    const ObjCristalInfo* c = findRow(kind, step);
    return c ? c->nSegong : 0;
}

int CristalManager::getSeperatePrice(CRISTAL_KIND kind, int step) const {
    const ObjCristalInfo* c = findRow(kind, step);
    return c ? c->nSep : 0;
}

// An unknown kind returns an empty string without asking GameManager.
std::string CristalManager::getItemString(CRISTAL_KIND kind) const {
    const char* key = nullptr;
    switch (kind) {
        case CRISTAL_KIND1: key = "globalstr1782"; break;
        case CRISTAL_KIND2: key = "globalstr1783"; break;
        case CRISTAL_KIND3: key = "globalstr1784"; break;
        case CRISTAL_KIND4: key = "globalstr1837"; break;
        case CRISTAL_KIND5: key = "globalstr1838"; break;
        default: return {};
    }
    return GameManager::getInstance()->getLanguageString(key);
}

int CristalManager::getStarData(int step) const {
    if (step < 1 || step > kLastStep) return 0;
    // Five steps share a star through integer division: steps 1 to 5 give 1, step 6 gives 2 and
    // step 25 gives 5.
    return (step - 1) / 5 + 1;
}

// The file digits skip 2 and 3, so grade cannot be used directly: grade 2 gives
// "Gear/gearingframe4.png". Grades outside 1 to 5 use digit 0.
std::string CristalManager::getFrameName(int grade) const {
    int digit = 0;
    switch (grade) {
        case 1: digit = 1; break;
        case 2: digit = 4; break;
        case 3: digit = 5; break;
        case 4: digit = 6; break;
        case 5: digit = 7; break;
        default: digit = 0; break;
    }
    return "Gear/gearingframe" + std::to_string(digit) + ".png";
}

std::string CristalManager::getImagePath(CRISTAL_KIND kind, int step) const {
    // The empty path tells setImageSprite to leave the sprite untouched.
    if (step < 1) return {};
    return "Item/9/" + std::to_string(static_cast<int>(kind)) + "-" + std::to_string(step) + ".png";
}

// Can be called repeatedly on one sprite: each decoration is removed by its tag before it is added
// again, so none pile up, and one that is now switched off disappears.
void CristalManager::setImageSprite(engine::Sprite* sprite, CRISTAL_KIND kind, int step, int level, bool showName,
                                    int badgeOffsetY, bool showCover, bool showStar) const {
    if (!sprite) return;
    const std::string path = getImagePath(kind, step);
    if (path.empty()) return;
    sprite->setTexture(path);
    // Read after setTexture, so the decorations are placed by the size the sprite has with its new
    // picture.
    const engine::Size size = sprite->getContentSize();
    const std::string font = GameManager::getInstance()->getLanguageString3();

    dropChild(sprite, kBadgeTag);
    if (level > 0) {
        engine::Sprite* badge = engine::Sprite::create("Popup/ganghwa" + std::to_string(level) + ".png");
        badge->setAnchorPoint(engine::Vec2(1.f, 1.f));
        badge->setPosition(engine::Vec2(size.width - 10.f, size.height - 20.f + static_cast<float>(badgeOffsetY)));
        sprite->addChild(badge, 10, kBadgeTag);
    }

    dropChild(sprite, kNameTag);
    if (showName) {
        const std::string name = getItemString(kind);
        float fontSize = 18.f;
        engine::Label* label = engine::Label::createWithTTF(name, font, fontSize);
        // Goes down one point at a time from 18 and stops at 8, even if the name is still too
        // wide. The same label is initialised again instead of creating one per size.
        while (label->getContentSize().width > size.width && fontSize - 1.f >= kSmallestNameSize) {
            fontSize -= 1.f;
            label->initWithTTF(name, font, fontSize);
        }
        label->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        label->setPosition(engine::Vec2(size.width * 0.5f, -27.f));
        sprite->addChild(label, 10, kNameTag);
    }

    dropChild(sprite, kCoverTag);
    if (showCover) {
        engine::Sprite* cover = engine::Sprite::create("Gear/gearnumbercover.png");
        cover->setAnchorPoint(engine::Vec2(1.f, 1.f));
        cover->setPosition(engine::Vec2(size.width + 2.f, size.height + 2.f));
        // Order 9 draws the cover beneath the badge, name and star, which use 10.
        sprite->addChild(cover, 9, kCoverTag);
    }

    dropChild(sprite, kStarTag);
    if (showStar) {
        engine::Sprite* star = engine::Sprite::create("Gear/star1.png");
        star->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        star->setPosition(engine::Vec2(21.f, 8.f));
        sprite->addChild(star, 10, kStarTag);
        const engine::Size starSize = star->getContentSize();
        engine::Label* number = engine::Label::createWithTTF(std::to_string(step), font, 19.f, starSize);
        number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        number->setPosition(engine::Vec2(starSize.width + 15.f, 8.f));
        number->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        number->setTextColor(engine::Color4B::YELLOW);
        // The number hangs on the star, so dropping kStarTag removes both and the number needs no
        // tag.
        star->addChild(number, 10);
    }
}

// Removes the tagged children only; the sprite keeps its texture.
void CristalManager::removeImageSprite(engine::Sprite* sprite) const {
    if (!sprite) return;
    for (int tag : {kPictureTag, kBadgeTag, kNameTag, kCoverTag, kStarTag}) dropChild(sprite, tag);
}

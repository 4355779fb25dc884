/*
 * Turns the stored server codes into three scrolling lists of buttons and turns touches on those
 * buttons into a chosen slot. buildFrame comes first, since it makes the panels and keeps the
 * options that the later steps use; buildLists then creates entries and rows, and placeRows
 * positions the buttons after the owner has sorted the rows. Entries hold what is on screen, while
 * rows hold only the order, linked to the entries by buttonNo. A touch is traced back to its entry
 * by the button's pointer, and a completed press passes the entry's slot to the choose handler.
 */
#include "boot/ServerListBoard.h"

#include <cstdlib>

#include "boot/ServerSlots.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {
// Shared by finishBand, which sizes the lists with it, and placeRows, which spaces the buttons
// with it, so the rows fill the content height exactly.
constexpr float kRowHeight = 85.f;
constexpr float kBandOneWidth = 630.f;
constexpr float kColumnWidth = 320.f;
constexpr float kViewHeight = 370.f;
// Compared with a vertical distance cut to whole points: 7.9 counts as 7 and is still a press, 8
// is a slide.
constexpr int kSlideLimit = 8;
const engine::Color3B kTestNameColour(235, 235, 50);
const char* const kPanelPicture = "Popup/serverpopup.png";

engine::Label* headerLabel(const std::string& key) {
    engine::Label* label = ScreenWidgets::makeLabel(GameManager::getInstance()->getLanguageString(key), 28.f);
    label->setTextColor(ScreenWidgets::kCaption);
    ScreenWidgets::shadow(label);
    label->enableOutline(ScreenWidgets::kBlack, 1);
    return label;
}
}  // namespace

void ServerListBoard::buildFrame(engine::Node* owner, const Options& options) {
    // Kept because makeButton and buildLists need the status and font choices long after this
    // call.
    m_options = options;
    GameManager* manager = GameManager::getInstance();

    engine::Sprite* left = engine::Sprite::create(kPanelPicture);
    manager->addChild_WindowCenterOffset(owner, left, 3, -320, 0);
    m_bands[0].panel = left;
    // The two columns are placed 320 apart, which equals kColumnWidth, so they meet without a gap
    // or an overlap. A new column width needs new offsets.
    for (int band = 2; band <= 3; ++band) {
        engine::Scale9Sprite* column =
            engine::Scale9Sprite::create(kPanelPicture, engine::Rect(0.f, 0.f, 635.f, 483.f),
                                         engine::Rect(70.f, 70.f, 550.f, 450.f));
        column->setContentSize(engine::Size(kColumnWidth, 483.f));
        manager->addChild_WindowCenterOffset(owner, column, 3, band == 2 ? 160 : 480, 0);
        m_bands[band - 1].panel = column;
    }

    engine::Label* title = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr1347"), 34.f);
    title->setTextColor(ScreenWidgets::kCaption);
    title->enableOutline(ScreenWidgets::kBlack, 2);
    manager->addChild_WindowCenterOffset(owner, title, 5, 0, 280);
    engine::Label* footer = ScreenWidgets::makeLabel(manager->getLanguageString(options.footerKey), 22.f);
    footer->setTextColor(ScreenWidgets::kCaption);
    footer->enableOutline(ScreenWidgets::kBlack, 1);
    manager->addChild_WindowCenterOffset(owner, footer, 5, 0, -260);

    const char* headers[3] = {"globalstr1630", "globalstr1631", "globalstr1632"};
    for (int band = 1; band <= 3; ++band) {
        engine::Label* header = headerLabel(headers[band - 1]);
        header->setPosition(band == 1 ? 310.f : 150.f, 453.f);
        m_bands[band - 1].panel->addChild(header, 3);
    }
}

// Makes a button that has no parent yet; finishBand attaches it to the band's container. The entry
// keeps plain pointers for lookup, and the click handler captures the board, so the board has to
// outlive its buttons.
ServerListBoard::Entry ServerListBoard::makeButton(int band, int slot, const std::string& name,
                                                   const engine::Color3B& nameColour) {
    Entry entry;
    entry.slot = slot;
    entry.button = ScreenWidgets::makeButton("Popup/serverpopupbutton.png", 0,
                                           [this](engine::Ref* s, Widget::TouchEventType t) { onClickServerBtn(s, t); });
    entry.button->setAnchorPoint(Vec2(0.f, 0.f));
    // A drag on a button scrolls its list.
    entry.button->setSwallowTouches(false);

    // The special font applies only when words are off, the band is 2 or 3 and a font is named;
    // otherwise the label gets the usual font. The label exists in either case, so entry.status
    // can be used without a check.
    const bool quiet = !m_options.statusWords && band != 1 && !m_options.quietStatusFont.empty();
    entry.status = quiet ? ScreenWidgets::makeLabelInFont("", m_options.quietStatusFont, 26.f)
                         : ScreenWidgets::makeLabel("", 26.f);
    // Anchored at its right edge, the word grows to the left from x 276. With the 85 limit of
    // setStatusWord it reaches back to 191 at most.
    entry.status->setAnchorPoint(Vec2(1.f, 0.5f));
    entry.status->setPosition(276.f, 36.f);
    ScreenWidgets::shadow(entry.status);
    entry.button->addChild(entry.status, 3);

    engine::Label* label = ScreenWidgets::makeLabel(name, 25.f);
    label->setTextColor(engine::Color4B(nameColour));
    label->setAnchorPoint(Vec2(0.f, 0.5f));
    label->setPosition(10.f, 36.f);
    ScreenWidgets::shadow(label);
    if (band == 1) ScreenWidgets::shrinkToWidth(label, 25.f, 190.f);
    entry.button->addChild(label, 3);
    return entry;
}

void ServerListBoard::setStatusWord(engine::Label* label, int status, bool outline) const {
    const std::string key = ServerSlots::statusKey(status);
    // A status without a word leaves the label empty instead of looking up an empty key.
    if (key.empty()) return;
    label->setString(GameManager::getInstance()->getLanguageString(key));
    label->setTextColor(engine::Color4B(ServerSlots::statusColour(status)));
    // The width can be fitted only after the text is set, since it depends on the translated word.
    ScreenWidgets::shrinkToWidth(label, 26.f, 85.f);
    if (outline) label->enableOutline(ScreenWidgets::kBlack, 1);
}

// Repeats the selection rules of buildLists without making any nodes, so a change to either has to
// be made in both. A band 1 slot counts only above the language's offset; a slot of band 2 or 3
// counts wherever it stands.
bool ServerListBoard::listsAny(bool withTestRow) {
    if (withTestRow) return true;
    const int offset = ServerSlots::slotOffset(GameManager::getInstance()->language);
    for (int slot = 1; slot <= ServerSlots::kSlots; ++slot) {
        const int band = ServerSlots::band(ServerSlots::codeOf(slot));
        if ((band == 1 && slot > offset) || band == 2 || band == 3) return true;
    }
    return false;
}

void ServerListBoard::buildLists(bool withTestRow) {
    GameManager* manager = GameManager::getInstance();
    const int offset = ServerSlots::slotOffset(manager->language);
    // Empties the records but does not take earlier containers off the panels.
    // ServerChoosePopup::buildList checks built() first, so its lists are made once.
    for (Band& band : m_bands) {
        band.entries.clear();
        band.rows.clear();
    }
    // Each slot's code, read once for the three bands.
    int codes[ServerSlots::kSlots + 1] = {};
    // Index 0 stays unused, so a slot number is its own index.
    for (int slot = 1; slot <= ServerSlots::kSlots; ++slot) codes[slot] = ServerSlots::codeOf(slot);

    // Band 1: the device's slots, two columns; the test row after them.
    Band& first = m_bands[0];
    for (int slot = offset + 1; slot <= ServerSlots::kSlots; ++slot) {
        const int code = codes[slot];
        if (ServerSlots::band(code) != 1) continue;
        first.entries.push_back(
            makeButton(1, slot, manager->getLanguageString(ServerSlots::listNameKey(slot, code)), engine::Color3B(235, 235, 235)));
        // The entry has just been added, so the size is its 1-based place: the first button gets
        // 1, and placeRows subtracts 1 to find it again.
        first.rows.push_back({ServerSlots::orderKey(ServerSlots::statusDigit(code)), code,
                              static_cast<int>(first.entries.size())});
        if (m_options.statusWords) setStatusWord(first.entries.back().status, ServerSlots::statusDigit(code), true);
    }
    if (withTestRow) {
        // The test row has no stored code, so its name, order key and state are given here. It is
        // created last, and its order key decides where sorting puts it.
        first.entries.push_back(makeButton(1, ServerSlots::kTestSlot, "* TestServer *", kTestNameColour));
        first.entries.back().button->setTag(ServerSlots::kTestSlot);
        first.rows.push_back({ServerSlots::kTestOrderKey, 1, static_cast<int>(first.entries.size())});
    }
    // The rows follow what is listed, so a reply whose band counts disagree with its codes
    // still gives every button a place of its own.
    m_bandOneRows = (static_cast<int>(first.entries.size()) + 1) / 2;
    for (std::size_t u = 0; u < first.entries.size(); ++u) {
        Entry& entry = first.entries[u];
        // Tags in band 1 count from the device's first slot: with an offset of 10, slot 12 is
        // tagged 2. Presses do not depend on this, since entryOf compares pointers.
        if (entry.slot != ServerSlots::kTestSlot) entry.button->setTag(entry.slot - offset);
    }
    finishBand(1, kBandOneWidth, m_bandOneRows);

    // Bands 2 and 3: every slot, one column.
    for (int band = 2; band <= 3; ++band) {
        Band& column = m_bands[band - 1];
        for (int slot = 1; slot <= ServerSlots::kSlots; ++slot) {
            const int code = codes[slot];
            if (ServerSlots::band(code) != band) continue;
            column.entries.push_back(makeButton(band, slot, manager->getLanguageString(ServerSlots::listNameKey(slot, code)),
                                                engine::Color3B(235, 235, 235)));
            column.entries.back().button->setTag(slot);
            const int status = ServerSlots::statusDigit(code);
            // Here buttonNo is the slot itself, not a place in the entries as in band 1, and
            // placeRows searches for it accordingly.
            column.rows.push_back({ServerSlots::orderKey(status), status, slot});
            if (m_options.statusWords) setStatusWord(column.entries.back().status, status, false);
        }
        finishBand(band, kColumnWidth, static_cast<int>(column.entries.size()));
    }
    m_built = true;
}

// Runs after all entries of the band exist, because the container's height comes from the row
// count and the buttons are attached here. An empty band still gets a container, cover and scroll
// view, with a height of 0.
void ServerListBoard::finishBand(int bandNo, float width, int rowCount) {
    Band& band = m_bands[bandNo - 1];
    const engine::Size size(width, kRowHeight * static_cast<float>(rowCount));
    band.container = engine::Layer::create();
    band.container->setContentSize(size);
    band.container->setAnchorPoint(Vec2(0.f, 0.f));
    band.container->setPosition(0.f, 0.f);
    for (const Entry& entry : band.entries) band.container->addChild(entry.button, 2);

    band.cover = engine::Sprite::create("ButtonCover/servercover.png");
    band.cover->setAnchorPoint(Vec2(0.f, 0.f));
    band.cover->setVisible(false);
    // The cover sits in the same container as the buttons, so it scrolls with them and can take
    // over a button's position unchanged. At 100 it draws above the buttons at 2.
    band.container->addChild(band.cover, 100);

    band.scroll = engine::extension::ScrollView::create(engine::Size(width, kViewHeight), band.container);
    band.scroll->setAnchorPoint(Vec2(0.f, 0.f));
    band.scroll->setPosition(0.f, 45.f);
    band.scroll->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    band.scroll->setContentSize(size);
    // The first rows at the top.
    band.scroll->setContentOffset(Vec2(0.f, 375.f - kRowHeight * static_cast<float>(rowCount)), false);
    band.panel->addChild(band.scroll, 5);
}

// Positions count upwards from the bottom, so the first row gets the largest y. With 5 buttons in
// band 1 there are 3 rows: k 0 and 1 share y 170 at x 20 and 330, k 2 and 3 share y 85, and k 4
// stands alone at y 0.
void ServerListBoard::placeRows() {
    Band& first = m_bands[0];
    for (std::size_t k = 0; k < first.rows.size(); ++k) {
        const int index = first.rows[k].buttonNo - 1;
        // Skips a row whose number fits no entry, because the owner can change the rows through
        // rows().
        if (index < 0 || index >= static_cast<int>(first.entries.size())) continue;
        const int y = (m_bandOneRows - 1 - static_cast<int>(k) / 2) * static_cast<int>(kRowHeight);
        first.entries[index].button->setPosition(k % 2 == 0 ? 20.f : 330.f, static_cast<float>(y));
        engine::log("!!!! y:  %d    serverNum : %d", y, first.rows[k].buttonNo);
    }
    for (int band = 2; band <= 3; ++band) {
        Band& column = m_bands[band - 1];
        const int count = static_cast<int>(column.rows.size());
        for (int k = 0; k < count; ++k) {
            for (const Entry& entry : column.entries) {
                if (entry.slot != column.rows[k].buttonNo) continue;
                // One column, first row on top: with 4 rows, k 0 goes to y 255 and k 3 to y 0.
                entry.button->setPosition(17.f, kRowHeight * static_cast<float>(count - 1 - k));
            }
        }
    }
}

// Searches all bands by pointer, so tags that repeat between bands cannot mix up two servers. Null
// means the object is not a button of this board.
const ServerListBoard::Entry* ServerListBoard::entryOf(const engine::Ref* button) const {
    for (const Band& band : m_bands) {
        for (const Entry& entry : band.entries) {
            if (entry.button == button) return &entry;
        }
    }
    return nullptr;
}

engine::ui::Button* ServerListBoard::buttonOfSlot(int slot) const {
    for (const Band& band : m_bands) {
        for (const Entry& entry : band.entries) {
            if (entry.slot == slot) return entry.button;
        }
    }
    return nullptr;
}

int ServerListBoard::slotOfButton(const engine::Ref* button) const {
    const Entry* entry = entryOf(button);
    // Real slots start at 1, so 0 is free to mean that no entry matched.
    return entry ? entry->slot : 0;
}

engine::Label* ServerListBoard::statusLabelOfSlot(int slot) const {
    for (const Band& band : m_bands) {
        for (const Entry& entry : band.entries) {
            if (entry.slot == slot) return entry.status;
        }
    }
    return nullptr;
}

void ServerListBoard::hideCovers() {
    for (Band& band : m_bands) {
        // A band has no cover until finishBand has run for it.
        if (band.cover) band.cover->setVisible(false);
    }
}

void ServerListBoard::showCover(int bandNo, const engine::ui::Button* button) {
    engine::Sprite* cover = m_bands[bandNo - 1].cover;
    if (!cover) return;
    // Button and cover both have their anchor at the lower left corner, so equal positions make
    // them line up.
    cover->setPosition(button->getPosition());
    cover->setVisible(true);
}

void ServerListBoard::onClickServerBtn(engine::Ref* sender, Widget::TouchEventType type) {
    const Entry* entry = entryOf(sender);
    if (!entry) return;
    // The test slot is handled first because it has no stored code to take a band from.
    const int bandNo = entry->slot == ServerSlots::kTestSlot ? 1 : ServerSlots::band(ServerSlots::codeOf(entry->slot));
    // Band 0 has no panel, and showCover would index m_bands with -1.
    if (bandNo == 0) return;
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            m_moved = false;
            showCover(bandNo, entry->button);
            break;
        case Widget::TouchEventType::MOVED: {
            // Measured from where the touch began, not from the last move, so a slow drag adds up:
            // from y 200, a move to 207 is still a press and 208 ends it. Sideways movement does
            // not count.
            const int dy = static_cast<int>(entry->button->getTouchMovePosition().y -
                                            entry->button->getTouchBeganPosition().y);
            if (m_moved) break;
            if (std::abs(dy) >= kSlideLimit) {
                hideCovers();
                // Stays set until the next touch begins, so sliding back to the start neither
                // restores the cover nor chooses the server.
                m_moved = true;
            } else {
                showCover(bandNo, entry->button);
            }
            break;
        }
        case Widget::TouchEventType::ENDED: {
            hideCovers();
            if (m_moved) break;
            const int slot = entry->slot;
            if (m_onChoose) m_onChoose(slot);
            break;
        }
        case Widget::TouchEventType::CANCELED:
            // A finger lifted off the button leaves no highlight behind.
            hideCovers();
            break;
    }
}

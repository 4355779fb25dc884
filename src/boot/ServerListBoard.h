#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"

namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
namespace extension {
class ScrollView;
}  // namespace extension
}  // namespace engine

// The three server panels shared by the first-run server list and the account-load server
// list: title, footer, the band panels with their headers, one scrolling list per band with a
// button per listed server (name, optional status word), a press cover per band, and the touch
// rule of a server button (a vertical slide of 8 points or more is a scroll, not a choice).
//
// Each button stands for its own slot: whatever the device language, a press chooses the server
// whose name the button shows.
class ServerListBoard final {
public:
    // One row of a band's list: its order key, its state (band 1: the code; bands 2 and 3: the
    // status digit; the test row: 1) and its button (band 1: the 1-based place in creation
    // order; bands 2 and 3: the slot).
    struct Row {
        int sortKey = 0;
        int stateCode = 0;
        int buttonNo = 0;
    };

    struct Options {
        std::string footerKey;
        // Status words on the buttons (the first-run list shows them).
        bool statusWords = true;
        // Font of the empty status labels of bands 2 and 3 when no words are shown.
        std::string quietStatusFont;
    };

    using ChooseHandler = std::function<void(int slot)>;

    ServerListBoard() = default;
    ServerListBoard(const ServerListBoard&) = delete;
    ServerListBoard& operator=(const ServerListBoard&) = delete;

    // Title, footer, panels and headers on the owner.
    void buildFrame(engine::Node* owner, const Options& options);
    // The lists from the stored codes, rows in creation order; the buttons are placed by
    // placeRows, once the owner has the rows in the order it shows them.
    void buildLists(bool withTestRow);
    // Whether buildLists would list any server at all (for the device's language).
    static bool listsAny(bool withTestRow);
    // Moves every band's buttons to the places of their rows' order.
    void placeRows();

    std::vector<Row>& rows(int band) { return m_bands[band - 1].rows; }
    const std::vector<Row>& rows(int band) const { return m_bands[band - 1].rows; }

    void onClickServerBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Told the slot (999 for the test row) of a completed press.
    void setChooseHandler(ChooseHandler handler) { m_onChoose = std::move(handler); }

    // ---- what the lists hold
    engine::ui::Button* buttonOfSlot(int slot) const;
    int slotOfButton(const engine::Ref* button) const;
    engine::Label* statusLabelOfSlot(int slot) const;
    engine::Sprite* cover(int band) const { return m_bands[band - 1].cover; }
    engine::extension::ScrollView* scrollView(int band) const { return m_bands[band - 1].scroll; }
    engine::Node* panel(int band) const { return m_bands[band - 1].panel; }
    int listed(int band) const { return static_cast<int>(m_bands[band - 1].entries.size()); }
    int bandOneRowCount() const { return m_bandOneRows; }
    bool built() const { return m_built; }

private:
    struct Entry {
        engine::ui::Button* button = nullptr;
        engine::Label* status = nullptr;
        int slot = 0;
    };
    struct Band {
        engine::Node* panel = nullptr;
        engine::extension::ScrollView* scroll = nullptr;
        engine::Layer* container = nullptr;
        engine::Sprite* cover = nullptr;
        std::vector<Entry> entries;  // creation order
        std::vector<Row> rows;
    };

    Entry makeButton(int band, int slot, const std::string& name, const engine::Color3B& nameColour);
    void finishBand(int band, float width, int rowCount);
    void setStatusWord(engine::Label* label, int status, bool outline) const;
    const Entry* entryOf(const engine::Ref* button) const;
    void hideCovers();
    void showCover(int band, const engine::ui::Button* button);

    Options m_options;
    Band m_bands[3];
    int m_bandOneRows = 0;
    bool m_built = false;
    bool m_moved = false;
    ChooseHandler m_onChoose;
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class EditBox;
class WebView;
class Widget;
}  // namespace engine::ui

namespace engine::testkit {

class Harness;

// ---- the on-screen keyboard, as a player uses it

// Taps the middle of the box (as a finger would: what covers it gets the touch), then, when the
// keyboard opened for it, types the text and presses return. Answers whether the box took the
// typing.
bool typeInto(Harness& harness, ui::EditBox* box, std::string_view text, bool pressReturn = true);
// Taps the middle of a widget.
void tap(Harness& harness, const ui::Widget* widget);
// What the keyboard does for whichever box or field has it; false while it is closed.
bool typeText(std::string_view text);
bool deleteBackward(int count = 1);
bool pressReturn();
bool isKeyboardOpen();
void closeKeyboard();

// ---- web views

// While it lives, every web-view load waits until the test ends it (finish, fail), or is ended by
// a rule in the next frame. Ending a load runs the view's did-finish or did-fail callback.
class WebLoads final {
public:
    struct Load {
        ui::WebView* view;
        std::string url;
        int id;
    };

    WebLoads();
    ~WebLoads();
    WebLoads(const WebLoads&) = delete;
    WebLoads& operator=(const WebLoads&) = delete;

    // Addresses of every load started, in order.
    const std::vector<std::string>& requested() const { return m_requested; }
    const std::vector<Load>& pending() const { return m_pending; }

    // Ends the oldest waiting load whose address contains `piece` (any when empty); false when
    // there is none.
    bool finish(std::string_view piece = {});
    bool fail(std::string_view piece = {});
    // The loads waiting now (not those their callbacks start).
    void finishAll();
    void failAll();

    // From now on, loads whose address contains the piece end by themselves in the next frame.
    void finishWhenUrlContains(std::string piece) { m_autoFinish.push_back(std::move(piece)); }
    void failWhenUrlContains(std::string piece) { m_autoFail.push_back(std::move(piece)); }

private:
    bool end(std::string_view piece, bool success);

    std::vector<std::string> m_requested;
    std::vector<Load> m_pending;
    std::vector<std::string> m_autoFinish;
    std::vector<std::string> m_autoFail;
};

}  // namespace engine::testkit

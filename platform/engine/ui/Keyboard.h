#pragma once

#include <string>

namespace engine::ui {

class KeyboardClient;

// The device's on-screen keyboard: open for at most one client at a time. Opening it for another
// client detaches the first. A player's typing reaches the client through typeText,
// deleteBackward and pressReturn (the test harness calls them).
class Keyboard final {
public:
    static Keyboard& getInstance();

    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void attach(KeyboardClient* client);
    // Detaches the client when it is the attached one.
    void detach(KeyboardClient* client);
    // For a client's destructor: lets go of it without calling it.
    void forget(KeyboardClient* client) {
        if (client == m_client) m_client = nullptr;
    }
    // Closes the keyboard whoever has it.
    void close();
    bool isOpen() const { return m_client != nullptr; }
    KeyboardClient* getClient() const { return m_client; }

    // Ignored while the keyboard is closed; answer whether a client received it.
    bool typeText(const std::string& text);
    bool deleteBackward();
    bool pressReturn();

private:
    Keyboard() = default;
    KeyboardClient* m_client = nullptr;
};

}  // namespace engine::ui

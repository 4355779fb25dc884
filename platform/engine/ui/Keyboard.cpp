/*
 * Passes typed input to the one attached client and tells a client when it loses the keyboard.
 */
#include "engine/ui/Keyboard.h"

#include "engine/ui/KeyboardClient.h"

namespace engine::ui {

Keyboard& Keyboard::getInstance() {
    static Keyboard instance;
    return instance;
}

void Keyboard::attach(KeyboardClient* client) {
    if (client == m_client) return;
    KeyboardClient* previous = m_client;
    // The new client is in place before the old one is told, so if the old one calls detach on
    // itself in reply, nothing happens.
    m_client = client;
    if (previous) previous->keyboardDetached();
}

void Keyboard::detach(KeyboardClient* client) {
    if (!client || client != m_client) return;
    // Cleared before the call, so a client that detaches again from keyboardDetached is not called
    // twice.
    m_client = nullptr;
    client->keyboardDetached();
}

void Keyboard::close() { detach(m_client); }

bool Keyboard::typeText(const std::string& text) {
    if (!m_client) return false;
    m_client->keyboardInsertText(text);
    return true;
}

bool Keyboard::deleteBackward() {
    if (!m_client) return false;
    m_client->keyboardDeleteBackward();
    return true;
}

bool Keyboard::pressReturn() {
    if (!m_client) return false;
    m_client->keyboardReturn();
    return true;
}

}  // namespace engine::ui

#pragma once

#include <string>

// A text made from a whole number of seconds in the player's language, made again only when the
// seconds or the language change: the town asks for its countdowns on every frame, and the words
// come from the text table.
class CountdownText final {
public:
    template <class Compose>
    const std::string& of(int seconds, int language, Compose compose) {
        if (!m_made || seconds != m_seconds || language != m_language) {
            m_text = compose(seconds);
            m_seconds = seconds;
            m_language = language;
            m_made = true;
        }
        return m_text;
    }

private:
    std::string m_text;
    int m_seconds = 0;
    int m_language = 0;
    bool m_made = false;
};

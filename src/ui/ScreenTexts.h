#pragma once

#include <map>
#include <string>

// A screen's texts from the text table, each looked up once for the screen's life: screens that
// compose the same captions again on every reply or every second take them from here.
class ScreenTexts final {
public:
    const std::string& of(const std::string& key);
    // The text of "globalstr<number>".
    const std::string& of(int number);

private:
    std::map<std::string, std::string> m_byKey;
    std::map<int, std::string> m_byNumber;
};

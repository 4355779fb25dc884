#pragma once

#include <string>
#include <vector>

namespace engine {

// The platform's modal message box. Headless: a shown box is recorded (text and title) and
// logged; nothing waits for it to be closed.
class MessageBox final {
public:
    struct Shown {
        std::string text;
        std::string title;
    };

    static void show(const std::string& text, const std::string& title);

    // What was shown since the last clear, oldest first.
    static std::vector<Shown> shown();
    static void clear();
};

}  // namespace engine

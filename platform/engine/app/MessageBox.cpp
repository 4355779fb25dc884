/*
 * Logs each box and appends it to a process-wide list, with one mutex around every access to that
 * list.
 */
#include "engine/app/MessageBox.h"

#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::mutex& boxLock() {
    static std::mutex lock;
    return lock;
}

std::vector<MessageBox::Shown>& boxes() {
    static std::vector<MessageBox::Shown> shown;
    return shown;
}

}  // namespace

void MessageBox::show(const std::string& text, const std::string& title) {
    log("message box: %s: %s", title.c_str(), text.c_str());
    std::lock_guard<std::mutex> guard(boxLock());
    boxes().push_back({text, title});
}

std::vector<MessageBox::Shown> MessageBox::shown() {
    std::lock_guard<std::mutex> guard(boxLock());
    // The list is copied while the lock is held, so boxes shown later do not change the caller's
    // result.
    return boxes();
}

void MessageBox::clear() {
    std::lock_guard<std::mutex> guard(boxLock());
    boxes().clear();
}

}  // namespace engine

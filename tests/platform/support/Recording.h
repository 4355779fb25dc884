/*
 * Logs the life-cycle callbacks of nodes into one shared list, so that a test can compare their
 * order across a tree. Recorded nodes made with the same log append to it through note(), and
 * take() hands the lines over and starts afresh.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/CreateNode.h"

namespace testsupport {

// The order in which life-cycle callbacks reached the recorded nodes, as "name.callback".
struct CallLog {
    std::vector<std::string> calls;
    void add(const std::string& name, const char* what) { calls.push_back(name + "." + what); }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        // Swapping with the empty local moves the lines out and leaves the log empty for the next
        // phase.
        out.swap(calls);
        return out;
    }
};

// Any node class whose life-cycle callbacks are written to a CallLog.
template <typename Base>
class Recording : public Base {
public:
    static Recording* make(const std::string& name, CallLog& log) {
        Recording* node = engine::createNode<Recording>();
        node->m_label = name;
        // The node keeps a bare pointer, so the log must outlive it; callbacks before this line go
        // unrecorded.
        node->m_log = &log;
        return node;
    }
    void onEnter() override {
        Base::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        note("enterDone");
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }

private:
    void note(const char* what) {
        if (m_log) m_log->add(m_label, what);
    }
    std::string m_label;
    CallLog* m_log = nullptr;
};

}  // namespace testsupport

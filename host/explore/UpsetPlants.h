#pragma once

#include <optional>
#include <string>

class ServerControl;

namespace engine {
class Director;
}

// Faults planted for the explorer's own tests of its steps that upset a session, one a run,
// each of a kind a check of those steps must find (the host's --plant KIND):
//   restart-stage-behind    after a restart, once the town has stood a while, the device holds
//                           the normal stage before the one the server holds
//   told-reset-late         the server tells every device its resets come in 5 s (its replies of
//                           the server-time page spoiled), which its daily counts do not keep
//   defaults-after-refusal  after a refusal in the server's place, a label in front reads "No. 0"
//   failed-after-lost       after a reply lost once the server applied it, a label in front reads
//                           "Failed"
//   two-inputs-town         the first frame that takes two inputs pushes a town over the town
class UpsetPlants final {
public:
    enum class Kind { RestartStageBehind, ToldResetLate, DefaultsAfterRefusal, FailedAfterLost, TwoInputsTown };

    // The plant the option names; false when it names none of these.
    static bool parse(const std::string& option, std::optional<UpsetPlants>& plant);
    static const char* usage();

    explicit UpsetPlants(Kind kind) : m_kind(kind) {}

    bool done() const { return m_done; }
    void setDone() { m_done = true; }
    // Before each frame once the start is through, and after each frame (`resumed`: the
    // process started again after a restart; `refused`: a refusal in the server's place came,
    // `lost`: a reply was lost after the server applied it).
    void beforeFrame(const ServerControl& control);
    void afterFrame(engine::Director& director, long frame, bool resumed, bool refused, bool lost);
    void noteInput() { ++m_inputs; }

private:
    Kind m_kind;
    bool m_done = false;
    int m_inputs = 0;       // inputs played before the frame
    long m_townSince = -1;  // since when the town stands, after a restart
    bool m_refused = false;
    bool m_lost = false;
};

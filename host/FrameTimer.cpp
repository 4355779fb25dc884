/*
 * Measures a frame between beforeFrame and afterFrame, which must be called in pairs around it,
 * and turns the slowest one into a line of text for the end of the run.
 */
#include "FrameTimer.h"

#include <cstdio>

#include "NodeClassName.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

void FrameTimer::beforeFrame() {
    m_waitedBefore = m_waited();
    m_start = std::chrono::steady_clock::now();
}

void FrameTimer::afterFrame(const engine::Director& director, long frame) {
    // The wait counter is a running total, so only its growth is taken off: 20 ms elapsed with the
    // counter going from 5 to 17 ms counts as 8 ms.
    const auto took = std::chrono::steady_clock::now() - m_start - (m_waited() - m_waitedBefore);
    if (m_over && took > *m_over) {
        std::fprintf(m_overOut, "frame %ld took %lld us in %s\n", frame,
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()),
                     sceneClassName(director.getRunningScene()).c_str());
    }
    // The slowest time starts at -1 ns, so the first frame is kept even at 0; a tie keeps the
    // earlier frame.
    if (took <= m_slowest) return;
    m_slowest = took;
    m_frame = frame;
    // The class name is looked up only for a new slowest frame, not on every frame.
    m_screen = sceneClassName(director.getRunningScene());
}

std::string FrameTimer::line() const {
    if (m_frame < 0) return {};
    const double micros = static_cast<double>(m_slowest.count()) / 1000.0;
    const double budgetMicros = 1e6 / 59.0;
    char text[256];
    std::snprintf(text, sizeof text, "slowest frame: %.0f us at frame %ld in %s, %.2f %% of the 1/59 s budget", micros,
                  m_frame, m_screen.empty() ? "no scene" : m_screen.c_str(), 100.0 * micros / budgetMicros);
    return text;
}

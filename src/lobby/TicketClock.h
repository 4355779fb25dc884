#pragma once

#include <string>

namespace engine {
class Label;
class Node;
class Scale9Sprite;
}  // namespace engine

// The ticket clock both lobbies show while their ticket button is held: the time to the next
// ticket (or the "full" text) in the label, and the ticket count derived from the server's
// clock, one ticket per 600 s up to the cap.
class TicketClock final {
public:
    // fullShown: 1 while the label shows the "full" text (kept by the caller between calls).
    static void update(int cap, int& fullShown, engine::Label* label);
    // The count alone, as the clock has it now.
    static void follow(int cap);
    // From the first call on, every frame of the process follows the clock once it moved on, on
    // whatever screen is in front (a battle, the equipment screen): the lobbies are not the only
    // screens the next reply is read on.
    static void followOnEveryScreen();
    // The device's clock moved by more than the clock's second since it last ran (a phone left
    // for a day, or a load that set the server's time anew): the count is followed at once, so
    // that it is the clock's before the next reply is read.
    static bool overdue();
    // The clock's panel, hidden, added to the scene at z: its width by the language, its label
    // (hidden too) at its centre.
    static engine::Scale9Sprite* buildPanel(engine::Node* scene, int z, engine::Label** label);
    // "%02d:%02d" of the device's local time at a server time.
    static std::string localClock(int serverSeconds);
};

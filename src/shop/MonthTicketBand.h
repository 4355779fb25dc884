#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class LabelTTFScroll;

// The band that tells whether a month ticket runs, with its marquee caption: the ticket shop's
// and the package popup's (each with its own two texts).
class MonthTicketBand final {
public:
    // The empty band at (x, y) of `parent` (z 11) and its caption at (10, 3) of the band.
    void build(engine::Node* parent, float x, float y, const char* firstText);
    // "Popup/diaddi0.png" and `noneKey` while no month ticket runs (monthticketcnt 0), else
    // "Popup/diaddi1.png" and `runningKey`.
    void redraw(const char* noneKey, const char* runningKey);

    engine::Sprite* getBand() const { return band; }
    LabelTTFScroll* getCaption() const { return caption; }

private:
    engine::Sprite* band = nullptr;
    LabelTTFScroll* caption = nullptr;
};

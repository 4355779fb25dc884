#pragma once

// A screen made in parts under its entry cover: the first part with the screen, the others one a
// frame from its scheduler; a touch, a key or a hand-off that needs the whole screen makes the
// rest at once.
class BuildParts final {
public:
    explicit BuildParts(int parts) : m_parts(parts) {}

    bool done() const { return m_next >= m_parts; }
    // The screen has made part 0 itself.
    void madeFirst() { m_next = 1; }
    // Makes the next part (`make(part)`); false once every part is made.
    template <class Make>
    bool makeNext(const Make& make) {
        if (done()) return false;
        make(m_next++);
        return true;
    }
    template <class Make>
    void makeRest(const Make& make) {
        while (makeNext(make)) {
        }
    }

private:
    int m_parts;
    int m_next = 0;
};

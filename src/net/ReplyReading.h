#pragma once

// What a reply's own reader made of its tree where the tree was prepared, off the frame: plain
// values for the completion to store. Its owner knows the type it made (see ReplyTree::Reader).
class ReplyReading {
public:
    virtual ~ReplyReading() = default;
};

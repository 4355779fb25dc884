#pragma once

// What the reader of the illusion end reply (request 105) found: its verdict ("return"; 1 until
// a reply named one) and the number of reward rows it wrote into recgameover (none on a refusal).
// The result scene takes the rows once, so that no row of an earlier table is granted again.
// Main thread only.
class IllusionEndReply final {
public:
    static constexpr int kNoVerdict = 1;

    // The end request is on its way: nothing read yet.
    static void sent();
    static void read(int verdict, int rows);
    static int verdict();
    static int rows();
    // The rows written on the reply's success, handed out once (0 afterwards).
    static int takeRows();

    IllusionEndReply() = delete;
};

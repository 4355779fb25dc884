/*
 * Holds one reply's outcome in two file-level values, which sent() resets, read() fills and
 * takeRows() drains.
 */
#include "net/IllusionEndReply.h"

namespace {

int g_verdict = IllusionEndReply::kNoVerdict;
int g_rows = 0;

}  // namespace

void IllusionEndReply::sent() { read(kNoVerdict, 0); }

void IllusionEndReply::read(int verdict, int rows) {
    g_verdict = verdict;
    g_rows = rows < 0 ? 0 : rows;
}

int IllusionEndReply::verdict() { return g_verdict; }

int IllusionEndReply::rows() { return g_rows; }

// Clears the count even when the verdict is not 0, and leaves the verdict readable.
int IllusionEndReply::takeRows() {
    const int rows = g_verdict == 0 ? g_rows : 0;
    g_rows = 0;
    return rows;
}

#pragma once

#include <string>

// The key text of the enciphered data tables: the same deployment setting as the publisher
// platform client's cipher key ("ORVEL_CRYPTO_KEY"). Every reader of that key goes through here.
std::string tableCipherKey();

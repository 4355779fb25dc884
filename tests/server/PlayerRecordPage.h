#pragma once

#include <string>
#include <vector>

#include "FormParams.h"
#include "GameWorld.h"
#include "RequestRecord.h"

namespace gameserver {

// "GET /explore/record.php?user_index=N": what the server holds of one player, for the host's
// explorer to set beside what the device shows and stores, and the refusals so far whose reason
// begins "mismatch: " (a price or an item the client sent that the record does not bear out), and
// those of a day's count used up (the reason ends " today").
// Not a page of the game: it is left out of the request records, so a run's requests stay the
// game's own.
class PlayerRecordPage final {
public:
    static constexpr const char* kPath = "/explore/record.php";
    static constexpr const char* kMismatch = "mismatch: ";

    // The JSON object, or an empty text when the parameters name no account.
    static std::string answer(const GameWorld& world, const std::vector<RequestRecord>& requests,
                              const FormParams& params);
};

}  // namespace gameserver

#pragma once

#include <string>

#include "engine/storage/SerialWorker.h"

namespace engine {

// Makes what was written to files reach the disk on a worker thread, so that a commit that must
// survive a power cut does not hold the frame while the disk flushes. Requests are done in the
// order they come; wait() blocks until every request made so far is done.
class FileSyncWorker final {
public:
    // Flushes the file at the path to the disk, soon; a file that does not exist is skipped.
    void request(const std::string& path);
    // True when every file asked for so far that exists reached the disk.
    bool wait() { return m_worker.wait(); }
    // Whether a flush asked for is not done yet.
    bool busy() const { return m_worker.busy(); }

private:
    SerialWorker m_worker{"disk-flush"};
};

}  // namespace engine

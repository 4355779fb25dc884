// The host's machine code and read-only data on 2 MiB pages. A frame that runs code it has not
// run for a while pays for every 4 KiB page of it it touches (a page walk each, dearer under a
// hypervisor); on large pages the whole program is a handful of translations that stay cached.
#pragma once

#include <cstddef>
#include <string>

class HugeTextPages {
public:
    struct Result {
        std::size_t moved = 0;  // bytes of the program now on large pages
        std::string why;        // why nothing was moved, when nothing was
    };

    // Copies the program's read-only segments (code, constants) onto anonymous memory that asks
    // for large pages and puts the copy at the same addresses. Call it before any other thread
    // starts; where the system gives no large pages the program runs on as before.
    static Result moveProgram();
};

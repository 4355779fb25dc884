// thornveil-request-fuzz: the fuzzer of hand-made requests against the local game server, in
// process. Exit codes: 0 no breach, 1 a breach found (or a replayed script breaches), 2 bad
// arguments or an unreadable script.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "RequestFuzzer.h"

namespace {

constexpr const char* kUsage =
    "usage: thornveil-request-fuzz [--seed N] [--from N] [--sequences N] [--steps N] [--seconds N] [--strict]\n"
    "                              [--keep-going] [--tally] [--replay FILE] [--help]\n"
    "  --seed N        the run's seed (20261227): the same seed, the same requests\n"
    "  --from N        the first sequence's number (0): a breach's sequence run again\n"
    "  --sequences N   sequences to run, each on a new server (100)\n"
    "  --steps N       requests in a sequence (60)\n"
    "  --seconds N     run sequences until N seconds have passed, instead of --sequences\n"
    "  --strict        the known faults, mended elsewhere, fail the run too\n"
    "  --keep-going    shrink and print every kind of breach, not only the first\n"
    "  --tally         list each page's answers: applied, refused, another status\n"
    "  --replay FILE   replay a printed breach (its \"# world seed: N\" line and its steps)\n"
    "exit codes: 0 no breach, 1 a breach, 2 bad arguments or a script that does not read\n";

bool number(const char* text, long long low, long long high, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(text, &used);
        return used == std::string(text).size() && out >= low && out <= high;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    requestfuzz::FuzzOptions options;
    std::string replay;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long value = 0;
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "--keep-going") {
            options.keepGoing = true;
        } else if (arg == "--tally") {
            options.tally = true;
        } else if (arg == "--replay" && hasValue) {
            replay = argv[++i];
        } else if (arg == "--seed" && hasValue && number(argv[i + 1], 0, (1LL << 62), value)) {
            options.seed = static_cast<std::uint64_t>(value);
            ++i;
        } else if (arg == "--from" && hasValue && number(argv[i + 1], 0, 100000000, value)) {
            options.from = static_cast<int>(value);
            ++i;
        } else if (arg == "--sequences" && hasValue && number(argv[i + 1], 1, 100000000, value)) {
            options.sequences = static_cast<int>(value);
            ++i;
        } else if (arg == "--steps" && hasValue && number(argv[i + 1], 1, 100000, value)) {
            options.steps = static_cast<int>(value);
            ++i;
        } else if (arg == "--seconds" && hasValue && number(argv[i + 1], 1, 100000000, value)) {
            options.seconds = static_cast<int>(value);
            ++i;
        } else {
            std::cerr << "thornveil-request-fuzz: bad argument: " << arg << "\n" << kUsage;
            return 2;
        }
    }
    if (!replay.empty()) {
        std::ifstream in(replay, std::ios::binary);
        if (!in) {
            std::cerr << "thornveil-request-fuzz: cannot read " << replay << "\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto found = requestfuzz::RequestFuzzer::replayScript(text.str(), options.strict, error);
        if (!error.empty()) {
            std::cerr << "thornveil-request-fuzz: " << replay << ": " << error << "\n";
            return 2;
        }
        if (!found) {
            std::cout << "replayed " << replay << ": no breach\n";
            return 0;
        }
        std::cout << "replayed " << replay << ": breach at step " << found->step << ": " << found->breach.invariant
                  << ": " << found->breach.detail << "\n";
        return 1;
    }
    return requestfuzz::RequestFuzzer(options).run(std::cout);
}

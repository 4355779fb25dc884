/*
 * Turns the command line and two environment variables into a filled HostOptions, and holds the
 * help text that describes them. The parser walks the arguments once from left to right: flags
 * stand alone, while other options take the argument after them as their value. Numeric text goes
 * through range checks before a field is written, and the first bad argument ends the walk with a
 * message. Choices that depend on several options wait until the walk is over, so the order of the
 * options does not affect them. Paths are stored as given; none of them is opened here.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "InputScript.h"

namespace {

// Accepts the text only when strtoll consumes it to the end and the value lies in [low, high],
// both ends included. On failure out keeps its old value. Leading blanks and a sign are strtoll's
// to allow, so " 7" and "+7" both read as 7. With the range 1 to 65535, "65535" passes, while "0"
// is too low and "80x" stops at the 'x'.
bool wholeNumber(const std::string& text, long long low, long long high, long long& out) {
    // For an empty text strtoll converts nothing and leaves end on the terminator, which the test
    // below would take for a complete 0.
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier library call would make a good number fail.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The errno test is not covered by the range test: strtoll clamps an overflowing number to the
    // largest long long, and where long is as wide, that equals the high some callers pass.
    if (errno != 0 || end == nullptr || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// The counterpart of wholeNumber for fractions, with the same rule that out changes only on
// success. strtod also reads exponents, so "1e3" is 1000 seconds. The upper bound keeps the later
// frame count small: 1e7 seconds at 59 frames each is 590,000,000 frames, which fits a 32-bit
// long.
bool seconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // isfinite is needed for "nan", which strtod accepts and which passes both comparisons, as
    // each is false for it. A number too large for a double comes back as infinity and is turned
    // away here too, so errno is not consulted.
    if (end == nullptr || *end != '\0' || !std::isfinite(value) || value < 0 || value > 1e7) return false;
    out = value;
    return true;
}

// "--set NAME=TEXT": a value of the script's, on one line.
bool scriptValue(const std::string* setting, std::map<std::string, std::string>& values, std::string& error) {
    // A null setting means that --set was the last argument. It becomes npos, like a setting
    // without '=', so both cases end in the same message and the pointer is not followed in the
    // next test. The first '=' divides the setting: "A=b=c" gives the name "A" and the text "b=c".
    const std::size_t equals = setting ? setting->find('=') : std::string::npos;
    if (equals == std::string::npos || !InputScript::isValueName(setting->substr(0, equals))) {
        error = "--set needs NAME=TEXT (NAME: a letter or '_', then letters, digits, '_' and '-')";
        return false;
    }
    // Nothing after the '=' is allowed and gives an empty text. The entry is still made, so the
    // map tells a name set to nothing from a name not set.
    const std::string text = setting->substr(equals + 1);
    // A line break is refused wherever it stands, at the very end as well, and before the map is
    // touched.
    if (text.find_first_of("\r\n") != std::string::npos) {
        error = "--set " + setting->substr(0, equals) + ": the text must be one line";
        return false;
    }
    // Indexing overwrites, where insert would keep the first entry; this is what makes the last
    // --set of a name hold.
    values[setting->substr(0, equals)] = text;
    return true;
}

}  // namespace

// The text is one raw string literal, so quotes and backslashes in it are printed as they stand. A
// closing parenthesis directly followed by a double quote would end the literal early, so no line
// of the help may contain that pair. The defaults it quotes are typed by hand: 120 frames, 300
// steps and 35400 scripted frames (10 x 60 x 59) repeat values of the header and have to be
// changed together with them.
std::string HostOptions::usage() {
    return R"(usage: thornveil [options]
  --resources DIR   the resource folder (default: $THORNVEIL_RESOURCES, else "resources")
  --data DIR        the writable folder: settings store, device id (default "run")
  --config FILE     the deployment settings (default: $THORNVEIL_CONFIG when set)
  --frames N        run at most N frames of 1/59 s (default 120; 35400 with a script)
  --seconds S       run at most S seconds of game time (S x 59 frames, rounded up)
  --script FILE     play a script of touches, keys and waits (below)
  --set NAME=TEXT   the value of the script's "${NAME}" (below); given again, the last one holds
  --seed N          seed the game's random numbers and the device id of a fresh data folder
  --clock SECONDS   pin the wall clock to SECONDS since the epoch; it moves on by one second
                    every 59 frames of play (local dates follow $TZ); the monotonic clock moves
                    on by 1/59 s a frame of play, so round trips are timed in frames; the frames
                    in which a screen is made while the one in front stands still do not count
  --dump FILE       write the scene tree and the draw list of the last frame ("-": stdout)
  --screenshot FILE write the last frame's draw list as a PNG of 1280 x 720 (origin bottom
                    left): pictures as boxes of a tone of their file's own, named in small type
  --shots DIR       the folder the script's "shot" lines write their PNGs into
  --screenshot-scale S
                    pixels per design point of both (0.5 halves them, 2 doubles; 0.125 to 4)
  --log FILE        write the engine's log there instead of standard error
  --frames-over US  list each frame that takes longer than US microseconds on standard error
                    ("frame <n> took <us> us in <Screen>")
  --language CODE   the device language ("en", "ko", "ja", ...; default $THORNVEIL_LANGUAGE)
  --test-server     run as on the test server (its test-only buttons, such as the account deletion)
  --check-draws     draw anew every part of the screen that keeps its last frame's draws, and stop
                    with a log line where the two differ (slow; for checking the engine)
  --explore SEED    once the script (the start) is through, play random steps from SEED, each
                    written to the record as a script, with the game's invariants checked after
                    every frame; the first breach ends the run (exit code 4) with "breach-
                    invariant: ..." and "breach-evidence: ..." lines (scripts/explore.sh runs
                    it against the local game server and shrinks what breaches)
  --steps N         the steps an explored run takes (default 300)
  --record FILE     where the explored steps go (default "<data folder>/explored.script")
  --replay FILE     once the script is through, play the steps of FILE under the same
                    invariants (exit code 4 on a breach, 5 when a step cannot be played)
  --plant-stuck-reply PAGE
                    a planted fault for testing the explorer: the first request to PAGE (e.g.
                    "gear2") is never answered
  --plant FAULT     a planted fault for testing the explorer: double-credit, town-over-town,
                    missing-text=KEY, lost-reply, stale-balance, ... (host/explore/ExplorePlants.h
                    and UpsetPlants.h)
  --server-control PORT
                    the local server's control port (thornveil-server --control-port): an
                    explored run's clock steps move the server's clock too, and its refusals
                    have the server spoil replies
  --resume FILE     go on with the explored or replayed run that ended for a restart (exit code
                    6) from what it left in FILE, without the start's script
  --known-texts FILE
                    the texts known cut or drawn over another that an explored or replayed run
                    passes over, "SCREEN | TEXT" lines (host/explore/unmended-texts.txt)
  --help            this text

The host prints "scene <Class> at frame <n>" for each scene it enters and, at the end,
"player: gold <g>, diamonds <d>, stages <normal>/<hard>/<hell>, tutorial <t>, account <yes|no>"
(the next stage to clear of each difficulty, 1 when none is cleared; the tutorial's step, 999 once
it is over; whether the device holds an account; before the title's full load "player: no balances
on the device yet ..."), then "slowest frame: <us> us at frame <n> in <Screen>, <p> % of the 1/59 s budget", timed on the
machine's clock (the one line that differs between two runs of the same road).
Requests to the game server are answered before the next frame, so a run with --seed and
--clock is the same frame by frame on every machine. What the host writes in its data folder
(the settings store, the device id) and its log are readable by their owner only.

Exit codes:
  0  done: the script said "end" or ran through, or the frames ran out without a script (a
     game that ends itself ends its script with it)
  1  the game did not launch
  2  bad arguments, before any frame runs: an option, a configuration or a script that cannot
     be read (each file must be a regular UTF-8 file of 1 MiB at most; a byte-order mark is
     dropped), a data folder that cannot be made or written or whose device-id file holds no
     id (the file is left as it is), a resource folder without its res folder, a --shots path
     that is no folder, a script line that needs what the command line did not give (a "shot" without
     --shots, a "${NAME}" without --set NAME=...), a log that cannot be written; or, after
     the run, a dump or a screenshot that cannot be written
  3  the script failed ("the script failed at frame F: line L: ..."), or did not end: its
     frames ran out while it still had lines left ("the script did not end: frame limit N
     reached at line L")
  4  an explored or replayed run breached one of the game's invariants (--explore, --replay)
  5  a replayed step could not be played (--replay)
  6  an explored or replayed run's step ended the process for a restart: run it again with
     --resume <data folder>/restart.state
  130, 143
     stopped by Ctrl-C (SIGINT) or SIGTERM: the frame under way ends, the settings store keeps
     what the game stored, and "the run was stopped ..." says so (a second Ctrl-C ends it at once)

Script: one command a line; a '#' at the start of a line, or standing as a word of its own,
begins a comment. "${NAME}" in a line stands for the value --set NAME=TEXT gives it,
"${NAME:-TEXT}" for TEXT when none is given (a new player's nickname, say). Each line begins
with when it runs:
  N                 at frame N (counted from 0, the first frame of the run)
  +N                N frames after the line before it was done (a wait is done when its
                    condition holds)
Commands (design points, 1280 x 720, origin bottom left):
  touch X Y         a tap: finger down and up at (X, Y)
  down X Y | move X Y | up X Y
                    one finger's moves, for drags
  tap-text TEXT     a tap on the middle of the front-most label drawn reading TEXT; a tap that
                    nothing on the screen takes fails the script ("nothing on the screen took
                    the tap ..."), naming the reason where the screen takes no touches yet
                    (wait-touchable waits for that); a label drawn outside the control it names
                    (a building's name plate below the building) is outside any touch area:
                    when the game shows no sign of the tap (no sound, no node, no log line, no
                    other scene) the script fails with "the label ... is drawn but outside any
                    touch area"; touch the control then
  tap-text-of KEY...
                    tap-text on the label showing the text of KEY in the device's language (the
                    key of the game's text table, e.g. globalstr464, "OK" in English and "확인"
                    in Korean), so that one script plays in every language; given several keys,
                    the first whose text is drawn (the server list's name for an English device
                    and for a Korean one)
  tap-picture FILE  a tap on the middle of the front-most picture drawn from FILE
  type TEXT         TEXT typed on the on-screen keyboard (open it with a touch first)
  type "TEXT"       TEXT as it stands between the quotes, blanks at its ends and nothing at all
                    included (type "     ", type ""), and a '#'; \" is a quote, \\ a backslash
  key back          the device back key
  key return        the on-screen keyboard's return key
  delete N          the on-screen keyboard's delete key pressed N times (the text before the
                    cursor goes a character a press; presses on an empty field do nothing)
  wait-scene CLASS  wait until the running scene is of class CLASS
  wait-node CLASS   wait until a node of class CLASS is in the running scene
  wait-gone CLASS   wait until no node of class CLASS is in the running scene
  wait-text TEXT    wait until a label reading TEXT is drawn
  wait-text-of KEY...
                    wait until a label showing the text of KEY (of any KEY given) is drawn
  wait-picture FILE wait until a picture from FILE is drawn
  wait-log TEXT     wait until a log line containing TEXT is written
  wait-touchable    wait until the screen in front takes touches: no transition runs, no
                    screen is being made, and the town is past its store check (about 120
                    frames after it is entered)
  shot NAME         the last frame drawn as NAME.png in the --shots folder (NAME: letters,
                    digits, '.', '-' and '_'); a script with a shot needs --shots
  wait-limit N      later waits give up after N frames (default 6000); the run then fails,
                    naming the message the game showed meanwhile, if any ("the screen shows the
                    message "Connection lost" ...")
  native METHOD DESCRIPTOR ARG...
                    the activity calls the library's native METHOD with integer and text
                    arguments (no blanks in a text), as a device's store or video client does
  answer METHOD TEXT
                    the activity's text method METHOD answers TEXT from now on (a store record)
  chat CHANNEL SENDER MESSAGE
                    another player (chat user id SENDER) says MESSAGE, as the chat carries
                    it ("12#\"hello"), on CHANNEL of the in-process chat hub
  idle              nothing: the frames before it pass
  end               end the run
  restart, reinstall
                    in an explored run's steps: the process ends there, as a player's phone
                    ends it (exit code 6), and starts again on its data folder with --resume;
                    "reinstall" loses the settings store first and keeps the device id
)";
}

// Returns a string literal, which lives as long as the program, so the caller has nothing to free.
const char* HostOptions::briefUsage() {
    return "usage: thornveil [options] (thornveil --help lists them, the script format and the exit codes)";
}

// Writes over whatever options already holds and resets nothing first, so defaults come from the
// struct the caller passes in. After a false return the options read before the bad argument are
// already stored; only error is then meaningful. When an option that takes a single value is
// repeated, the last one holds.
bool HostOptions::parse(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
    // The environment is read before the arguments so that --config and --resources can replace
    // it. A variable that is set but empty counts as not set and leaves the field's default.
    if (const char* env = std::getenv("THORNVEIL_CONFIG"); env && *env) options.config = env;
    if (const char* env = std::getenv("THORNVEIL_RESOURCES"); env && *env) options.resources = env;
    // The frame count alone cannot show whether it was asked for, as "--frames 120" equals the
    // default. The defaults chosen after the loop need to know.
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            // The walk goes on after the help flag, so a bad argument later in the line still
            // makes the parse fail.
            options.help = true;
            continue;
        }
        if (name == "--test-server") {
            options.testServer = true;
            continue;
        }
        if (name == "--check-draws") {
            options.checkDraws = true;
            continue;
        }
        if (name == "--set") {
            // Handled ahead of the other options with values because it collects entries in a map
            // and has its own message for a missing value. The index moves only when a next
            // argument exists, and the pointer stays valid as args is not changed.
            if (!scriptValue(i + 1 < args.size() ? &args[++i] : nullptr, options.scriptValues, error)) return false;
            continue;
        }
        // Names are compared whole, so "--frames=10" is unknown; the value must be a separate
        // argument. An option with a value has to be added both here and to the chain of branches
        // below. With only the entry here, its value would fall through to the last branch and be
        // stored as the language.
        const bool known = name == "--frames" || name == "--seconds" || name == "--config" || name == "--data" ||
                           name == "--resources" || name == "--script" || name == "--seed" || name == "--clock" ||
                           name == "--dump" || name == "--log" || name == "--language" ||
                           name == "--frames-over" || name == "--screenshot" || name == "--shots" ||
                           name == "--screenshot-scale" || name == "--explore" || name == "--steps" ||
                           name == "--replay" || name == "--record" || name == "--plant-stuck-reply" ||
                           name == "--plant" || name == "--server-control" || name == "--resume" ||
                           name == "--known-texts";
        // Tested before the missing value, so a misspelt option at the end of the line is reported
        // as unknown and not as lacking a value.
        if (!known) {
            error = "unknown argument \"" + name + "\"";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: in "--script --dump", the script's
        // path becomes "--dump".
        const std::string& value = args[++i];
        long long number = 0;
        if (name == "--frames") {
            // The limit is that of long, the field's type, so the cast below loses nothing even
            // where long is narrower than long long. Zero frames is accepted.
            if (!wholeNumber(value, 0, std::numeric_limits<long>::max(), number)) {
                error = "--frames needs a whole number";
                return false;
            }
            options.frames = static_cast<long>(number);
            framesGiven = true;
        } else if (name == "--seconds") {
            double s = 0;
            if (!seconds(value, s)) {
                error = "--seconds needs a number of seconds";
                return false;
            }
            // Rounds up to whole frames: 0.5 seconds is 29.5 frames and gives 30. The small
            // subtraction keeps a product that floating point left a hair above a whole number
            // from costing an extra frame, and exact ones are unharmed: 2 seconds is 118 less a
            // trifle, which rounds up to 118. This writes the same field as --frames, so the later
            // of the two holds.
            options.frames = static_cast<long>(std::ceil(s * kFramesPerSecond - 1e-9));
            framesGiven = true;
        } else if (name == "--seed") {
            if (!wholeNumber(value, 0, std::numeric_limits<std::uint32_t>::max(), number)) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
            options.seed = static_cast<std::uint32_t>(number);
        } else if (name == "--explore") {
            if (!wholeNumber(value, 0, std::numeric_limits<std::uint32_t>::max(), number)) {
                error = "--explore needs a seed from 0 to 4294967295";
                return false;
            }
            // The optional is filled even for seed 0, and the checks after the loop ask whether it
            // is filled, so "--explore 0" is an explored run like any other.
            options.explore = static_cast<std::uint32_t>(number);
        } else if (name == "--steps") {
            if (!wholeNumber(value, 1, std::numeric_limits<long>::max(), number)) {
                error = "--steps needs a whole number above 0";
                return false;
            }
            options.steps = static_cast<long>(number);
        } else if (name == "--server-control") {
            // Port 0 is refused because the field uses 0 to mean that no control port was given.
            if (!wholeNumber(value, 1, 65535, number)) {
                error = "--server-control needs a port from 1 to 65535";
                return false;
            }
            options.serverControl = static_cast<int>(number);
        } else if (name == "--frames-over") {
            if (!wholeNumber(value, 0, std::numeric_limits<long>::max(), number)) {
                error = "--frames-over needs a whole number of microseconds";
                return false;
            }
            options.framesOver = static_cast<long>(number);
        } else if (name == "--screenshot-scale") {
            char* end = nullptr;
            const double scale = std::strtod(value.c_str(), &end);
            // The range is written as a negated "inside" test on purpose: comparisons with NaN are
            // false, so "nan" fails it, where a test for below or above the limits would let it
            // through. Infinity falls outside the upper limit.
            if (value.empty() || end == nullptr || *end != '\0' || !(scale >= 0.125 && scale <= 4.0)) {
                error = "--screenshot-scale needs a number from 0.125 to 4";
                return false;
            }
            options.screenshotScale = scale;
        } else if (name == "--clock") {
            if (!wholeNumber(value, 0, 253402300799LL, number)) {
                error = "--clock needs seconds since the epoch";
                return false;
            }
            options.clock = number;
        } else if (value.empty()) {
            // The branches above reject an empty value with their own messages; those below store
            // text unchecked and rely on this test. A new text option belongs after it, unless an
            // empty text is to mean something.
            error = name + " needs a value";
            return false;
        } else if (name == "--config") {
            options.config = value;
        } else if (name == "--data") {
            options.dataFolder = value;
        } else if (name == "--resources") {
            options.resources = value;
        } else if (name == "--script") {
            options.script = value;
        } else if (name == "--replay") {
            options.replay = value;
        } else if (name == "--record") {
            options.record = value;
        } else if (name == "--plant-stuck-reply") {
            options.plantStuckReply = value;
        } else if (name == "--plant") {
            options.plant = value;
        } else if (name == "--resume") {
            options.resume = value;
        } else if (name == "--known-texts") {
            options.knownTexts = value;
        } else if (name == "--dump") {
            options.dump = value;
        } else if (name == "--screenshot") {
            options.screenshot = value;
        } else if (name == "--shots") {
            options.shots = value;
        } else if (name == "--log") {
            options.log = value;
        } else {
            // Reached by --language alone, as long as each other name in the known list has a
            // branch of its own.
            options.language = value;
        }
    }
    // Checked after the loop so that the two clash in whichever order they come.
    if (options.explore && !options.replay.empty()) {
        error = "--explore and --replay exclude each other";
        return false;
    }
    // An explored or replayed run ends with its steps.
    if (!framesGiven && (options.explore || !options.replay.empty())) {
        // In effect no cap. This case comes before the scripted one because an explored or
        // replayed run may also have a start script, and the script's 35400 frames would otherwise
        // cut its steps short. A count given with --frames or --seconds is kept in both cases.
        options.frames = std::numeric_limits<long>::max();
    } else if (!framesGiven && !options.script.empty()) {
        // With neither a script nor explored or replayed steps, no branch applies and the field
        // keeps the value it came with, 120 by default.
        options.frames = kScriptedFrames;
    }
    return true;
}

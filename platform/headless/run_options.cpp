// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-sim's command line, read into RunOptions.
#include "platform/headless/run_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/headless/check_main.h"

namespace kv {

// Turns the command line into RunOptions and settles whether the program goes on. ParseOptions
// walks the arguments from left to right, sets the plain flags itself and passes options with a
// value to SetOption. kGoOn means carry on; another result is handed back at once: 0 after the
// help text, the checker's own result after --check, or 2 from Fail. Clashing options are looked
// for only after the walk, so their order on the line does not matter.
int Fail(const std::string& msg) {
    std::fprintf(stderr, "korvane-sim: %s\n", msg.c_str());
    return 2;
}

namespace {

// Accepts s only if it reads to its end as a decimal number within lo .. hi; otherwise out is left
// as it was. errno is cleared first because strtoll reports overflow only there, end == s catches
// text without digits, and *end catches a tail as in 12x.
bool ParseInt(const char* s, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (errno || end == s || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

void Usage() {
    std::fprintf(stderr,
                 "usage: korvane-sim [--folder DIR] [--seed N] [--frames N] [--input FILE] [--trace FILE]\n"
                 "                   [--shot FRAME:FILE.png]... [--state FILE] [--god] [--autopilot]\n"
                 "                   [--keep-settings] [--record FILE] [--replay FILE] [--checksum-every N]\n"
                 "                   [--stage N] [--export-sounds DIR] [--export-pictures DIR]\n"
                 "                   [--stages DIR] [--play-stage FILE]\n"
                 "                   [--save-state FRAME:FILE]... [--load-state FILE] [--pace F]\n"
                 "       korvane-sim --check FILE...\n");
}


// The value of one option taking one.
int SetOption(const std::string& a, const char* v, RunOptions& o) {
    // Relies on TakesValue having accepted the name: whatever matches no branch here ends up in
    // the last one and is read as --save-state. A repeated option replaces its earlier value,
    // except --shot and --save-state, which add to their lists.
    if (a == "--folder") o.folder = v;
    else if (a == "--input") o.inputPath = v;
    else if (a == "--trace") o.tracePath = v;
    else if (a == "--state") o.statePath = v;
    else if (a == "--export-sounds") o.exportDir = v;
    else if (a == "--export-pictures") o.pictureDir = v;
    else if (a == "--stages") o.stagesDir = v;
    else if (a == "--play-stage") o.playStage = v;
    else if (a == "--record") o.recordPath = v;
    else if (a == "--replay") o.replayPath = v;
    else if (a == "--load-state") o.loadState = v;
    else if (a == "--pace") {
        char* end = nullptr;
        errno = 0;
        o.pace = std::strtod(v, &end);
        // The range test is negated so that a NaN, which strtod can read, is refused too:
        // comparisons with it are false.
        if (errno || end == v || *end || !(o.pace >= 0 && o.pace <= 16)) return Fail("bad --pace value (0 to 16): " + std::string(v));
    }
    else if (a == "--checksum-every") { if (!ParseInt(v, 1, 1000000000LL, o.sumEvery)) return Fail("bad --checksum-every value: " + std::string(v)); }
    else if (a == "--seed") { if (!ParseInt(v, 0, 0x7fffffffffffffffLL, o.seed)) return Fail("bad --seed value: " + std::string(v)); }
    else if (a == "--stage") { if (!ParseInt(v, 1, 6, o.stage)) return Fail("bad --stage value (1 to 6): " + std::string(v)); }
    else if (a == "--frames") {
        if (!ParseInt(v, 0, 1000000000LL, o.frames)) return Fail("bad --frames value: " + std::string(v));
        o.framesGiven = true;
    } else {
        // --shot and --save-state: FRAME:FILE
        const bool shot = a == "--shot";
        std::string s = v;
        // The first colon splits the value, so the path may contain others: 120:a:b.png is frame
        // 120 and path a:b.png. An empty frame or an empty path is refused.
        size_t c = s.find(':');
        RunOptions::Shot sh;
        if (c == std::string::npos || c + 1 >= s.size() || !ParseInt(s.substr(0, c).c_str(), 0, 1000000000LL, sh.frame))
            return Fail(shot ? "bad --shot value (FRAME:FILE.png): " + s : "bad --save-state value (FRAME:FILE): " + s);
        sh.path = s.substr(c + 1);
        (shot ? o.shots : o.saveStates).push_back(sh);
    }
    return kGoOn;
}

bool TakesValue(const std::string& a) {
    // Has to agree with the branches of SetOption: an option handled there but left out here is
    // reported as unknown.
    for (const char* name : {"--folder", "--input", "--trace", "--state", "--export-sounds", "--export-pictures", "--seed",
                             "--frames", "--shot", "--stage", "--stages", "--play-stage", "--record", "--replay",
                             "--checksum-every", "--save-state", "--load-state", "--pace"})
        if (a == name) return true;
    return false;
}

} // namespace

int ParseOptions(int argc, char** argv, RunOptions& o) {
    // --help and --check act as soon as they are reached, so a bad option before them fails first,
    // and --check takes all the arguments after it as file names.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--god") o.god = true;
        else if (a == "--keep-settings") o.keepSettings = true;
        else if (a == "--autopilot") o.autopilot = true;
        else if (a == "--help" || a == "-h") { Usage(); return 0; }
        else if (a == "--check") return CheckScripts(argc - i - 1, argv + i + 1);
        else if (TakesValue(a)) {
            if (i + 1 >= argc) return Fail("option " + a + " needs a value");
            // The next argument is the value even if it looks like an option: --input --god sets
            // the input path to --god and leaves god mode alone.
            if (int rc = SetOption(a, argv[++i], o); rc != kGoOn) return rc;
        } else {
            Usage();
            return Fail("unknown option: " + a);
        }
    }
    // An empty folder stays empty; adding the slash there would turn it into the root directory.
    if (!o.folder.empty() && o.folder.back() != '/') o.folder += '/';
    if (o.stage > 0 && !o.playStage.empty()) return Fail("--stage and --play-stage choose the stage both: use one");
    // A recording starts with the game's Start, which a loaded state is past.
    if (!o.loadState.empty() && !o.recordPath.empty()) return Fail("--load-state and --record cannot be used together");
    return kGoOn;
}

} // namespace kv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/check_main.h"

#include <cstdio>
#include <string>
#include <vector>

#include "play/script/checker.h"

namespace kv {

// Runs the script checker over each named file in turn, printing findings to stdout and usage or
// read errors to stderr. A file that cannot be read does not stop the run: the files after it are
// still checked.
int CheckScripts(int count, char** files) {
    if (count == 0) {
        std::fprintf(stderr, "korvane-sim: --check needs at least one stage script\n");
        return 2;
    }
    bool found = false, unreadable = false;
    for (int i = 0; i < count; ++i) {
        std::vector<ScriptFinding> findings;
        if (!CheckScriptFile(files[i], findings)) {
            std::fprintf(stderr, "korvane-sim: cannot read %s\n", files[i]);
            unreadable = true;
            continue;
        }
        for (const ScriptFinding& f : findings) std::printf("%s\n", FormatFinding(files[i], f).c_str());
        found = found || !findings.empty();
    }
    // An unreadable file outranks findings: one of each gives 2, not 1.
    return unreadable ? 2 : found ? 1 : 0;
}

} // namespace kv

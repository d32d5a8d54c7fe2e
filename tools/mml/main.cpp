// SPDX-License-Identifier: GPL-3.0-or-later
// mmlc IN.mml OUT.mid [--info]: compiles one tune.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "mml.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mmlc IN.mml OUT.mid [--info]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mmlc: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    mml::Result r = mml::Compile(ss.str());
    // r.error already starts with line and column, so the file name in front completes the
    // position. Leaving here keeps an existing output file untouched, as it is opened further
    // down.
    if (!r.error.empty()) {
        std::fprintf(stderr, "%s:%s\n", argv[1], r.error.c_str());
        return 1;
    }
    // Binary mode keeps the MIDI bytes from being changed by line-end translation.
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(r.smf.data()), std::streamsize(r.smf.size()));
    if (!out) {
        std::fprintf(stderr, "mmlc: cannot write %s\n", argv[2]);
        return 1;
    }
    if (argc > 3 && std::string(argv[3]) == "--info")
    {
        std::printf("%s: %.1f s, %zu bytes;", argv[2], r.seconds, r.smf.size());
        // 4 * kPpq ticks make one 4/4 bar, so a track that ends mid-bar shows a fraction.
        for (auto& [letter, ticks] : r.tracks)
            std::printf(" %c %.2f bars", letter, double(ticks) / (4 * mml::kPpq));
        std::printf("\n");
    }
    return 0;
}

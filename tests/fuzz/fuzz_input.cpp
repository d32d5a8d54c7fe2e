// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's input file from arbitrary bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<kv::InputEvent> events;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!kv::ParseInputScript(text, events, error)) {
        if (error.rfind("input line ", 0) != 0) __builtin_trap();   // errors always name their line
    }
    return 0;
}

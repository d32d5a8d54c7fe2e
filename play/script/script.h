// SPDX-License-Identifier: GPL-3.0-or-later
// The stage script interpreter.
#pragma once
#include <cstdint>

namespace kv {
// One interpreter step, once per frame in Play.
void StepScript();
// Reads one value from the front of text and removes it from text (in place).
int16_t EvalScriptValue(char* text);
} // namespace kv

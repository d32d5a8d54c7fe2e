// The playfield's size and the main window's caption.
#pragma once
#include <cstdint>

namespace kv {

constexpr int16_t kFieldW = 333, kFieldH = 461;
constexpr const char* kCaption = "Korvane(仮)";

} // namespace kv

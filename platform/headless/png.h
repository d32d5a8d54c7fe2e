// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
namespace kv {
// Writes an RGB image (3 bytes a pixel) as an uncompressed PNG; false on failure.
bool WritePng(const std::string& path, int w, int h, const uint8_t* rgb);
} // namespace kv

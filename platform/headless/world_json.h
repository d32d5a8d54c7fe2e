// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
namespace kv {
// The whole World (and the settings and score line) as one JSON object.
std::string WorldJson();
} // namespace kv

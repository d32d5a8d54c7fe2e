// SPDX-License-Identifier: GPL-3.0-or-later
// The World as a replay sees it: a 64-bit checksum of every field plus the
// random generator's state, and the World written as text lines and read back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

// FNV-1a over every World field (field by field, so padding never counts)
// and the generator's state, then mixed. No allocation.
uint64_t WorldChecksum();

// One "NAME VALUE" text per field that is not zero (an empty text counts as
// zero), each ended by '\n', names such as "Score", "Enemies.3.Work.2",
// "CurEnemy.X", "SetnSlots.0.Text" (texts as hex bytes).
std::string WorldFieldLines();
std::string WorldFieldLines(struct World& w);
// Puts one field written by WorldFieldLines into w; false when the name is
// unknown or the value does not fit the field.
bool SetWorldField(struct World& w, std::string_view name, std::string_view value);
// Many of them in one walk of the World (a saved state's thousands); false
// when a name is unknown or a value does not fit, with that name in *bad
// when bad is given. The fields before it may have been set.
bool SetWorldFields(struct World& w, const std::vector<std::pair<std::string_view, std::string_view>>& fields,
                    std::string_view* bad);

} // namespace kv

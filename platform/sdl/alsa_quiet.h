// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
namespace kv {
// ALSA writes every failed look-up of a sound card to stderr by itself (nine
// lines at each start on a machine without one). This sends them nowhere; the
// program says "no sound device" once in its own words instead.
void QuietAlsa();
} // namespace kv

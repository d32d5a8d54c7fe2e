// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "media/audio/sfx.h"
namespace kv {
// Plays effect n (1000..1009); any other number plays nothing, yet is asked for.
void PlayEffect(int16_t n);
inline void PlayEffect(Sfx s) { PlayEffect(SfxNumber(s)); }
// Effects in play are heard only while sound is on.
void PlayEffectIfOn(Sfx s);
void PlayMusic(const std::string& path);
void StopMusic();
// Loads the ten effect buffers from the sounds built into the program.
void LoadEffects();
} // namespace kv

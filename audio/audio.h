#pragma once
#include <cstdint>
#include <string>
namespace kv {
void PlayEffect(int16_t n);
void PlayMusic(const std::string& path);
void StopMusic();
// Loads the ten effect buffers from the sounds built into the program.
void LoadEffects();
} // namespace kv

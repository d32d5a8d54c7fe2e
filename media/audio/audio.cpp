// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects from memory and music through the sequencer.
#include "base/files.h"
#include "base/program_state.h"
#include "base/seam/platform.h"
#include "base/world.h"
#include "media/audio/audio.h"
#include "media/embedded.h"

namespace kv {
namespace {
constexpr int16_t kFirstEffect = SfxNumber(Sfx::SmallPop);
constexpr int kEffects = kSfxCount;

// The ten effect buffers, filled once at start-up and kept for the whole run.
struct EffectBuffer {
    const uint8_t* data = nullptr;
    size_t size = 0;
};
EffectBuffer effects[kEffects];
} // namespace

void LoadEffects() {
    for (int i = 0; i < kEffects; ++i) {
        const EmbeddedSound* s = FindEmbeddedSound(kFirstEffect + i);
        effects[i] = s ? EffectBuffer{s->data, s->size} : EffectBuffer{};
    }
}

void PlayEffect(int16_t n) {
    // An effect that was never loaded is still asked for: the player then
    // has nothing to sound, and nothing is heard.
    EffectBuffer b;
    if (n >= kFirstEffect && n < kFirstEffect + kEffects) b = effects[n - kFirstEffect];
    Plat().PlaySound(n, b.data, b.size);
}

void PlayEffectIfOn(Sfx s) {
    if (world.SoundOn) PlayEffect(s);
}

void StopMusic() {
    // Asked even when nothing plays: the sequencer then has nothing to stop.
    Plat().StopMusic();
    programState.music.file.clear();
}

void PlayMusic(const std::string& path) {
    if (!programState.music.file.empty()) StopMusic();
    if (!FileExists(path)) return;
    // Any result but a busy port counts as playing, so the file is stopped later.
    Platform& p = Plat();
    if (p.StartMusic(path, 0) == MusicResult::PortBusy) return;
    programState.music.file = path;
    programState.music.startedAt = p.Ticks();
}

} // namespace kv

// Sound effects from memory and music through the sequencer's text commands.
#include "audio/audio.h"
#include "assets/embedded.h"
#include "core/files.h"
#include "core/world.h"
#include "platform/platform.h"

namespace kv {

void LoadEffects() {}

void PlayEffect(int16_t n) {
    const EmbeddedSound* s = FindEmbeddedSound(n);
    Plat().PlaySound(n, s ? s->data : nullptr, s ? s->size : 0);
}

void StopMusic() {
    // Sent even when nothing plays: the command then fails harmlessly.
    Plat().MciSendString("stop " + settings.MusicFile);
    settings.MusicFile.clear();
}

void PlayMusic(const std::string& path) {
    if (!settings.MusicFile.empty()) StopMusic();
    if (!FileExists(path)) return;
    int r = Plat().MciSendString("play " + path);
    if (r != kMciPortBusy) settings.MusicFile = path;
}

} // namespace kv

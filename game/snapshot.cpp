// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/snapshot.h"

#include "base/seam/platform.h"
#include "media/audio/audio.h"
#include "play/player/damage.h"

namespace kv {

void TakeSnapshot(Snapshot& into) {
    into.world = world;
    into.rnd = programState.rnd;
    for (int i = 0; i < kGameMenuItemCount; ++i) {
        const MenuItem& m = MenuOf(kGameMenuItems[i]);
        into.menus[i] = {m.checked, m.enabled};
    }
    for (int i = 0; i <= ProgramState::Files::kMaxFiles; ++i) into.files[i].CopyPlace(programState.files.open[i]);
    into.scoreLine = scoreLine;   // copied into the texts' own room
    const ProgramState::Music& music = programState.music;
    into.musicFile = music.file;
    into.musicMs = music.file.empty() ? 0 : Plat().Ticks() - music.startedAt;
}

void RestoreSnapshot(const Snapshot& from, MusicOnRestore music) {
    // The frame counter of the caption and the copy of the sound switch
    // follow the player's switches, not the state.
    const int16_t fps = world.FpsFrames, sound = world.SoundOn;
    world = from.world;
    world.FpsFrames = fps;
    world.SoundOn = sound;
    programState.rnd = from.rnd;
    for (int i = 0; i < kGameMenuItemCount; ++i) {
        MenuItem& m = MenuOf(kGameMenuItems[i]);
        m.checked = from.menus[i].checked;
        m.enabled = from.menus[i].enabled;
    }
    // Read on from the state's place: the file is opened again at the next read.
    for (int i = 0; i <= ProgramState::Files::kMaxFiles; ++i) programState.files.open[i].CopyPlace(from.files[i]);
    scoreLine = from.scoreLine;
    DrawShieldMeter();   // the meter is drawn only as the shield changes
    ProgramState::Music& m = programState.music;
    m.file = from.musicFile;
    m.startedAt = Plat().Ticks() - from.musicMs;
    if (music == MusicOnRestore::Follow) FollowMusic();
}

void FollowMusic() {
    Platform& p = Plat();
    ProgramState::Music& m = programState.music;
    if (m.file.empty() || !Checked(Mnu::Music)) {
        // Switched off since: nothing plays until the next tune is due.
        p.StopMusic();
        m.file.clear();
        return;
    }
    if (p.StartMusic(m.file, p.Ticks() - m.startedAt) == MusicResult::PortBusy) m.file.clear();
}

} // namespace kv

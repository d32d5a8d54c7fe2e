// SPDX-License-Identifier: GPL-3.0-or-later
// A saved state: the whole running game as one value, taken between two
// frames and put back later, in memory (practice, rewind, replay seeking) or
// in a file (the runner, a stage author's starting point).
//
// It holds the game, not the run: the World, the random generator, the menu
// items a game locks and sets (Start, the difficulty, the shot mode), the
// stage script files' places, the score line and the music's place. The
// player's own switches (music, sound, pause, fps, no-wait, the view) and
// the settings line stay as they are when a state is put back, as do the
// high scores, the notices already said and where the stages come from.
#pragma once
#include <cstdint>
#include <string>

#include "base/menu.h"
#include "base/program_state.h"
#include "base/rnd.h"
#include "base/stage_file.h"
#include "base/world.h"
#include "play/player/score_line.h"

namespace kv {

// The menu items a game sets: Start and the difficulty are locked while a
// game runs, the difficulty and shot mode checked as it is played.
inline constexpr Mnu kGameMenuItems[] = {Mnu::Start, Mnu::Difficulty, Mnu::Easy, Mnu::Normal,
                                         Mnu::Hard, Mnu::Auto, Mnu::Manual};
inline constexpr int kGameMenuItemCount = sizeof(kGameMenuItems) / sizeof(kGameMenuItems[0]);

struct Snapshot {
    World world;
    RandomGenerator rnd;
    struct MenuMark {
        bool checked = false, enabled = true;
    } menus[kGameMenuItemCount];   // by kGameMenuItems
    StageFile files[ProgramState::Files::kMaxFiles + 1];
    ScoreLine scoreLine;
    std::string musicFile;     // the tune playing, "" when none
    uint32_t musicMs = 0;      // how far into it, in milliseconds
    // The frame number of whoever took it (the runner, a replay being
    // played); TakeSnapshot leaves it alone, RestoreSnapshot does not read it.
    int32_t frame = 0;
};

// Copies the game as it stands into `into`. Allocates nothing once `into`
// has held a state of the same game (its texts keep their room).
void TakeSnapshot(Snapshot& into);

// What the music does when a state is put back.
enum class MusicOnRestore {
    Follow,   // the tune of the state starts at its place (silence if none, or music is off)
    Hold,     // the sequencer is left alone (a rewind in progress); FollowMusic later
};
// Puts the game back as it stood when `from` was taken.
void RestoreSnapshot(const Snapshot& from, MusicOnRestore music = MusicOnRestore::Follow);
// Brings the sequencer to the tune and place the game's music is at now.
void FollowMusic();

// The file form: text, versioned and checksummed. Written atomically through
// the host (false with error saying why); read bounded, and refused with a
// sentence for the player when it is not a saved state, is damaged, cut
// short or of another version (`into` is then left as it was).
bool WriteSnapshotFile(const std::string& path, const Snapshot& from, std::string& error);
bool ReadSnapshotFile(const std::string& path, Snapshot& into, std::string& error);

// The same as text, for tests and the two calls above.
std::string FormatSnapshot(const Snapshot& from);
bool ParseSnapshot(const std::string& text, Snapshot& into, std::string& error);

} // namespace kv

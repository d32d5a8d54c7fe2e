// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy catalogue: one constexpr row per kind, defined in the kind's own
// file beside its behaviour. Spawning, the enemy table and drawing read it.
#pragma once
#include <cstdint>

#include "base/arith.h"
#include "base/rnd.h"
#include "media/render/picture_table.h"

namespace kv {

struct Enemy;

// The kinds there are: ordinary kinds 0 .. kKindCount - 1, then the bosses
// kFirstBoss .. kFirstBoss + kBossCount - 1.
inline constexpr int kKindCount = 30;
inline constexpr int kFirstBoss = 128;
inline constexpr int kBossCount = 6;
inline constexpr int kKindLimit = kFirstBoss + kBossCount;   // above every kind

// A kind's behaviour: runs the enemy self (the table's working copy of its
// slot) for one frame and returns its BehaviourFrame.
using Behaviour = int16_t (*)(Enemy& self);
// Writes a kind's start words, Work(0) first, each draw in its own statement,
// from the requested point; words it does not name keep what the slot held.
using StartWords = void (*)(int16_t x, int16_t y, int16_t* work);

struct KindDef {
    int16_t Kind;             // the kind of this row, its index in the catalogue
    // The slot's size (its hit box; W 0 is immune to shots) and life at spawn
    // (Hard: life x 1.5). A boss or a kind that draws itself may start smaller
    // than its frame (boss 128 grows from 11 x 10) or change W and H later.
    int16_t W, H, Life;
    // One frame of its sheet as the kind draws it, the size the picture table
    // gives the sheet's frames (a boss's whole sprite).
    int16_t FrameW, FrameH;
    StartWords Start;
    Behaviour Run;
    // The kind's sheet: an ordinary kind's is drawn by the table unless the
    // kind draws itself; a boss draws its own.
    PicId Sheet;
    // Bosses ignore the requested point and come in from their own.
    bool OwnEntry = false;
    int16_t EntryX = 0, EntryY = 0;
};

// The row of a kind (0..29, 128..133); nullptr for any other kind.
const KindDef* KindOf(int kind);

// One draw each: a whole number 0 .. n - 1, or -1 / +1.
inline int16_t RndInt(int n) {
    const double r = Rnd();
    return Wrap16(Int(r * n));
}
inline int16_t RndSign() {
    const double r = Rnd();
    return Wrap16(Int(r * 2) * 2 - 1);
}

} // namespace kv

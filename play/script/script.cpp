// SPDX-License-Identifier: GPL-3.0-or-later
// The stage script interpreter: repeat slots, the boss warning and the
// reading of new lines, once per frame in Play.
#include "play/script/script.h"

#include <cstring>

#include "base/arith.h"
#include "base/files.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "base/seam/platform.h"
#include "base/trace.h"
#include "base/world.h"
#include "media/audio/audio.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/spawn.h"
#include "play/script/line.h"
#include "play/script/value.h"

namespace kv {
namespace {

// Lines read per frame, skipped ones included. A real script reads a few;
// the bound only keeps an enormous file from stalling one frame; reading
// goes on in the next frame exactly where it stopped.
constexpr int kMaxLinesPerFrame = 8192;
// The bytes of cut lines' tails skipped in one frame.
constexpr size_t kLongLineBytesPerFrame = 4u << 20;

// What a value reads in play: the game's random numbers and slot 0 as it is now.
struct PlayValues {
    double Draw() { return Rnd(); }
    int16_t Slot0X() { return world.Enemies[0].X; }
    int16_t Slot0Y() { return world.Enemies[0].Y; }
    void Number(const char*, const char*, bool, int16_t) {}
};

void CopyText(char (&dst)[kScriptLineMax + 1], const char* src) {
    size_t n = strnlen(src, kScriptLineMax);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

void RunRepeatSlots() {
    for (SetnSlot& s : world.SetnSlots) {
        if (s.Text[0] == '\0') continue;
        if (s.Delay > 0) {
            s.Delay -= 1;
            continue;
        }
        // Each spawn evaluates the list afresh: new random numbers, slot 0 where it is now.
        char work[kScriptLineMax + 1];
        CopyText(work, s.Text);
        int16_t kind = EvalScriptValue(work);
        int16_t x = EvalScriptValue(work);
        int16_t y = EvalScriptValue(work);
        SpawnEnemy(kind, x, y);
        s.Delay = EvalScriptValue(work);
        // A count of 0 or less never comes down to 0: the slot repeats until
        // the boss falls. It stays at the bottom instead of wrapping round.
        s.Count = Sat16(s.Count - 1);
        if (s.Count == 0) s.Text[0] = '\0';
    }
}

void RunWarning() {
    World& w = world;
    if (w.WarnTimer <= 0) return;
    if (w.WarnTimer == 40 && Checked(Mnu::Music)) PlayMusic(StageFilePath("boss.mid"));
    if (Mod(w.WarnTimer, 8) != 0) {
        BitBlt(Ksmap, (333 - 160) / 2, (461 - 45) / 2, 160, 45, Pic(PicId::picWarn), 0, 0, SRCCOPY);
    } else if (w.SoundOn) {
        PlayEffect(Sfx::WarningBeep);
    }
    w.WarnTimer -= 1;
}

void Carry(ScriptLineParts line) {
    World& w = world;
    switch (line.command) {
    case ScriptCommand::Wait:
        w.WaitTimer = EvalScriptValue(line.args);
        break;
    case ScriptCommand::Set: {
        int16_t kind = EvalScriptValue(line.args);
        int16_t x = EvalScriptValue(line.args);
        int16_t y = EvalScriptValue(line.args);
        SpawnEnemy(kind, x, y);
        break;
    }
    case ScriptCommand::Setn:
        // The count is read only once a slot is found: a dropped line draws no numbers.
        for (SetnSlot& s : w.SetnSlots) {
            if (s.Text[0] != '\0') continue;
            s.Count = EvalScriptValue(line.args);
            CopyText(s.Text, line.args);
            s.Delay = 0;
            break;
        }
        break;
    case ScriptCommand::Boss: {
        int16_t n = EvalScriptValue(line.args);
        SpawnEnemy(Sat16(128 + n), 0, 0);
        break;
    }
    case ScriptCommand::Warning:
        w.WarnTimer = 40;
        w.WaitTimer = 40;
        break;
    case ScriptCommand::Skip:
    case ScriptCommand::Other:
        break;
    }
}

// Reads and carries out lines while the script is not waiting. False when
// the end of the script was met (the frame's countdown and release are skipped).
bool ReadLines() {
    World& w = world;
    char buf[kScriptLineMax + 1];
    int budget = kMaxLinesPerFrame;
    size_t bytes = kLongLineBytesPerFrame;
    while (w.WaitTimer == 0) {
        if (Eof(w.ScriptFile)) return false;
        ScriptLineParts line;
        do {
            // departs: script-line-cap
            if (budget-- <= 0) return true;
            // The rest of an enormous line goes a few megabytes a frame.
            if (!SkipLongLine(w.ScriptFile, bytes)) return true;
            if (!LineInput(w.ScriptFile, buf, sizeof buf)) return false;
            line = ParseScriptLine(buf);
        } while (line.command == ScriptCommand::Skip);
        if (tracer) tracer->ScriptLine(line.text);
        Carry(line);
    }
    return true;
}

} // namespace

int16_t EvalScriptValue(char* text) {
    const char* p = text;
    PlayValues values;
    int16_t v = ReadScriptValue(p, values);
    std::memmove(text, p, std::strlen(p) + 1);
    return v;
}

void StepScript() {
    World& w = world;
    RunRepeatSlots();
    RunWarning();
    if (!ReadLines()) return;
    if (w.WaitTimer > 0) w.WaitTimer -= 1;
    // A wait holds the script only while something is going on. The
    // stage-end countdown is negative, so with live enemies it can cancel
    // out to 0 too; that release is the game's own and kept.
    // kept: countdown-releases-wait
    int32_t s = w.WarnTimer;
    for (const Enemy& e : w.Enemies) s += e.Life;
    for (const SetnSlot& slot : w.SetnSlots) s += static_cast<int32_t>(strnlen(slot.Text, sizeof slot.Text));
    if (s == 0) w.WaitTimer = 0;
}

} // namespace kv

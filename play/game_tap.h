// SPDX-License-Identifier: GPL-3.0-or-later
// Where a replay listens to the game and, when playing one back, speaks for
// the player: the frame's start, the logical input the ship reads, the menu
// commands, the event step and the answers of message boxes. With no tap set
// the game runs exactly as without replays.
#pragma once
#include "base/stage_source.h"
#include <string>

#include "base/menu.h"
#include "base/seam/platform.h"
#include "play/player/input.h"

namespace kv {

struct SettingsRecord;

class GameTap {
public:
    virtual ~GameTap() = default;
    // The top of every frame, before any game work; false holds the frame
    // (it does not run: a replay that has ended in the runner).
    virtual bool FrameStart() { return true; }
    // The direction and buttons the ship read this frame, after the keyboard
    // or joystick mapping; playback replaces them.
    virtual void Direction(kv::Direction& d) { (void)d; }
    virtual void Buttons(kv::Buttons& b) { (void)b; }
    // A menu command about to run; false refuses it.
    virtual bool Command(Mnu m) { (void)m; return true; }
    // After the window system's events of the event step.
    virtual void Events() {}
    // Before a message box that changes play: true with answer filled skips
    // the box. Answered tells the box's answer.
    virtual bool AnswerFor(Answer& answer) { (void)answer; return false; }
    virtual void Answered(Answer answer) { (void)answer; }
    // The program is ending (before the settings are written).
    virtual void Closing() {}
    // The settings line about to be written: a replay being played puts the
    // player's own settings into it.
    virtual void SavingSettings(SettingsRecord& r) { (void)r; }
    // The high scores of a source about to be saved: a replay being played
    // gives the player's own, as they stood before it (true), so the game
    // replayed raises neither score file.
    virtual bool SavingHighScores(StageSource source, HighScoreSet& out) { (void)source; (void)out; return false; }
};

// The tap in force, or nullptr.
GameTap* Tap();
void SetTap(GameTap* t);

// A message box whose answer changes the course of play (the digest prompt,
// the missing stage script): a replay records or supplies the answer.
Answer PlayBox(BoxKind kind, const std::string& text, const std::string& title);

} // namespace kv

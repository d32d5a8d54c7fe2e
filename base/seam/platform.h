// SPDX-License-Identifier: GPL-3.0-or-later
// The narrow seam between the game and the machine. The game logic calls
// only this and the host (base/seam/host.h: files and the process, the same
// on every build); the desktop (Qt + SDL + FluidSynth) and the headless
// build (fake clock, scripted input, recorded sound) each implement it.
//
// Every call is made from the frame loop's thread. Each method says what it
// gives on failure, whether it blocks, and whether game code may run inside
// it ("runs events": menu commands, dialog buttons and the shut-down path
// may run before it returns; no frame ever does).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// Keys the game polls. Keypad 8/4/6/2 are separate from the cursor keys.
enum class Key : int { Left, Right, Up, Down, Pad8, Pad4, Pad6, Pad2, Ctrl, Z, Shift, X, Count };

// Joystick 1 at the moment of reading.
struct JoyState {
    uint32_t x = 0, y = 0;           // on the range JoystickRange() gives
    bool button1 = false, button2 = false;
    bool connected = false;          // false: none plugged in, or the read failed; the rest is then 0
};
// The range the joystick's positions lie on, ends included.
struct JoyRange { uint32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0; };
// The game pad (a device with a known button layout) at the moment of reading.
struct PadState {
    int8_t dx = 0, dy = 0;           // -1, 0 or +1: left or up, centred, right or down
    bool button1 = false, button2 = false;
    bool connected = false;          // false: none plugged in; the rest is then 0
};

// The message boxes the game shows: their buttons, icon and default button.
enum class BoxKind {
    Note,       // OK alone, no icon
    Warning,    // OK alone, an exclamation mark
    OkCancel,   // OK and Cancel, no icon; Enter answers OK
    Question,   // Yes and No, a question mark; Enter answers No
};
// The button that closed a box. The numbers are those a replay file records.
enum class Answer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
// The answer of the box's default button, the one Enter presses.
Answer DefaultAnswer(BoxKind kind);
// The answer of a box closed without a button (Escape, its close box, the
// program ending): Cancel or No where the box has them, else OK.
Answer DismissAnswer(BoxKind kind);

// How the start of a tune went. The numbers are the sequencer's own error
// numbers, as the game was written against them.
enum class MusicResult : int {
    Playing = 0,
    PortBusy = 337,        // no output to play on: nothing plays
    CannotLoadSynth = 266, // no instruments to play it with: nothing plays
    FileNotFound = 275,
    InvalidFile = 296,     // not a Standard MIDI File
};

// A point on the desktop in its pixels: the main window's top-left corner.
struct ScreenPoint {
    int32_t x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // --- time ---
    // Milliseconds on one monotonic clock (serves both tick count and timer);
    // wraps after 49 days. Never fails, never blocks.
    virtual uint32_t Ticks() = 0;
    // Blocks until Ticks() has reached deadline (at once when it has).
    // Runs no events.
    virtual void WaitUntil(uint32_t deadline) = 0;
    // Blocks until Ticks() has reached deadline, or sooner when window events
    // have come; runs events. A platform that cannot wait for events looks
    // again every 10 ms.
    virtual void WaitForEvents(uint32_t deadline) {
        uint32_t now = Ticks();
        WaitUntil(deadline - now > 10 ? now + 10 : deadline);
    }
    // How long the frame loop paces a frame, in milliseconds from its start:
    // the designed period, unless the player has slowed the game down or
    // sped a replay up (0: no wait at all). Never fails, never blocks.
    static constexpr uint32_t kDesignedFramePeriod = 51;   // just over 50 ms
    virtual uint32_t FramePeriod() { return kDesignedFramePeriod; }

    // --- the window ---
    // Delivers every pending window event and returns; runs events. While
    // a drop-down menu is open it blocks until the menu closes.
    virtual void DoEvents() = 0;
    // True once the shut-down path has run; the frame loop then returns.
    virtual bool Quitting() = 0;
    // Sets the main window's caption. Never fails, never blocks.
    virtual void SetCaption(const std::string& text) = 0;
    // Shows the playfield surface, the meter window and the score line.
    // Never fails; does not wait for the display. Runs no events.
    virtual void Present() = 0;
    // Bits per pixel of the playfield's device. Never fails, never blocks.
    virtual int ColorDepth() = 0;
    // Places the main window's top-left corner. A place from which the
    // player could not reach the window's bars gives the usual place
    // instead. Never blocks.
    virtual void MoveWindow(ScreenPoint topLeft) { (void)topLeft; }
    // Where the main window's top-left corner stands; nothing when there is
    // no window or the window system does not tell. Never blocks.
    virtual std::optional<ScreenPoint> WindowPosition() { return std::nullopt; }

    // --- input ---
    // The key's state at the moment of the call, whatever window has the
    // focus; false for a key the platform cannot see. Never blocks.
    virtual bool KeyDown(Key k) = 0;
    // Joystick 1 at the moment of the call: a device without a known button
    // layout (a game pad is ReadPad's); not connected (all 0) when there is
    // none or the read fails. Finds a device plugged in since the last call.
    // Never blocks.
    virtual JoyState ReadJoystick() = 0;
    // The game pad at the moment of the call, read beside the keyboard and
    // the joystick; not connected when there is none. Finds a pad plugged in
    // since the last call. Never blocks.
    virtual PadState ReadPad() { return {}; }
    // The range ReadJoystick's positions lie on; all 0 when it cannot be
    // known. Never blocks.
    virtual JoyRange JoystickRange() = 0;

    // --- message boxes and dialogs ---
    // A modal box; lines of text are separated by '\r'. Blocks until it is
    // answered and runs events meanwhile (the game is held). Once the
    // program is ending, or when the shut-down path closes the box, it
    // answers DismissAnswer(kind).
    virtual Answer Ask(BoxKind kind, const std::string& text, const std::string& title) = 0;
    // The detailed-settings dialog and the version box: modal, blocking
    // until closed, running events meanwhile (the dialog's buttons run game
    // code). Do nothing once the program is ending.
    virtual void ShowSettingsDialog() = 0;
    virtual void ShowVersionDialog() = 0;
    // The help window at its contents; not modal, returns at once. A game
    // in progress is paused first (the Pause command runs). A help file
    // that cannot be shown is the help window's to say.
    virtual void HelpOpen() = 0;
    // Closes the help window if it is open. Never blocks.
    virtual void HelpClose() = 0;

    // --- sound ---
    // One effect voice: a whole RIFF WAVE image, which must stay in memory
    // for the program's life; cuts off the one still playing. Returns at
    // once. An image that cannot be played, or no sound device, is silence.
    virtual void PlaySound(int id, const uint8_t* wave, size_t size) = 0;
    // The MIDI sequencer, opened at start-up and closed at exit; closing it
    // silences the music. A failure is not told: the tunes then do not
    // start. Never block.
    virtual void OpenSequencer() = 0;
    virtual void CloseSequencer() = 0;
    // Starts a Standard MIDI File fromMs milliseconds into it (0: from its
    // beginning), in the background, in place of any tune still playing;
    // returns at once. Anything but Playing leaves silence; so does a place
    // past the tune's end, though it answers Playing (the tune counts as
    // started, and then ended).
    virtual MusicResult StartMusic(const std::string& path, uint32_t fromMs) = 0;
    // Silences the tune playing; nothing when none plays. Returns at once.
    virtual void StopMusic() = 0;

    // --- the program ---
    // The program folder, with a trailing '/'. Never fails.
    virtual std::string AppPath() = 0;
    // Ends the program after the shut-down sequence has run: closes every
    // open dialog and box, hides the window; Quitting() is true from then
    // on. Returns at once.
    virtual void Quit() = 0;
    // The desktop keeps "kavrin.ini" and places its window; the headless
    // runner does neither, so a player's settings never change a replay.
    virtual bool KeepsSettingsFile() { return false; }
};

// The program folder of the binary EXE: INSTALLED (the way from the binary's
// folder to the program folder as the build installs it, or an absolute
// folder) when that is a folder, else share/korvane beside its bin/ (the
// build tree), else the binary's own folder; "./" when EXE is "". Ends in
// '/'. Does not block beyond the host's folder checks.
std::string ProgramFolderOf(const std::string& exe, const std::string& installed);
// The same for the running binary and the install layout it was built for.
std::string ProgramFolderOfExecutable();

// The soundfont the music plays with: CONFIGURED when it is a file, else a
// file of the same name in sounds/sf2/ under a folder of $XDG_DATA_DIRS (a
// Flatpak or another prefix keeps it there), else CONFIGURED unchanged (the
// music then stays silent, as with no soundfont at all).
std::string FindSoundfont(const std::string& configured);

// The one platform the game runs on; set by main before anything else.
Platform& Plat();
void SetPlatform(Platform* p);

} // namespace kv

// The narrow seam between the game and the machine. The game logic calls
// only this and the host (platform/host.h: files and the process, the same
// on every build); the desktop (Qt + SDL + FluidSynth) and the headless
// build (fake clock, scripted input, recorded sound) each implement it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

// Keys the game polls. Keypad 8/4/6/2 are separate from the cursor keys.
enum class Key : int { Left, Right, Up, Down, Pad8, Pad4, Pad6, Pad2, Ctrl, Z, Shift, X, Count };

// Joystick 1, positions on the device's own range (0..65535 on ours).
struct JoyInfo { uint32_t wXpos = 0, wYpos = 0, wZpos = 0, wButtons = 0; };
struct JoyCaps { uint32_t wXmin = 0, wXmax = 0, wYmin = 0, wYmax = 0; };
inline constexpr uint32_t kJoyButton1 = 1, kJoyButton2 = 2;

// Message-box style bits and answers, with the values the game was written with.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbYesNo = 4,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256,
};
enum MsgBoxAnswer : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// The sequencer's error for an output port that is already in use.
inline constexpr int kMciPortBusy = 337;

class Platform {
public:
    virtual ~Platform() = default;

    // Milliseconds on one monotonic clock (serves both tick count and timer).
    virtual uint32_t Ticks() = 0;
    // Returns once Ticks() has reached deadline.
    virtual void WaitUntil(uint32_t deadline) = 0;
    // Returns once Ticks() has reached deadline, or sooner when window events
    // have come and been handled. A platform that cannot wait for events
    // looks again every 10 ms.
    virtual void WaitForEvents(uint32_t deadline) {
        uint32_t now = Ticks();
        WaitUntil(deadline - now > 10 ? now + 10 : deadline);
    }

    // Delivers every pending window event: menu commands, dialogs, the close box.
    virtual void DoEvents() = 0;
    // True once the shut-down path has run; the frame loop then returns.
    virtual bool Quitting() = 0;

    virtual void SetCaption(const std::string& text) = 0;
    // Shows the playfield surface, the meter window and the score line.
    virtual void Present() = 0;
    // Bits per pixel of the playfield's device.
    virtual int ColorDepth() = 0;

    virtual bool KeyDown(Key k) = 0;
    // joyGetPos: false when there is no joystick or the read fails.
    virtual bool JoyGetPos(JoyInfo& out) = 0;
    virtual void JoyGetDevCaps(JoyCaps& out) = 0;

    // A modal box; text lines are separated by '\r'. Returns an MsgBoxAnswer.
    virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;

    // One effect voice: a whole RIFF WAVE image; cuts off the one still playing.
    virtual void PlaySound(int id, const uint8_t* wave, size_t size) = 0;
    // The sequencer's text commands: "open sequencer", "close sequencer",
    // "play PATH", "stop PATH". Returns 0 or an error number (kMciPortBusy).
    virtual int MciSendString(const std::string& command) = 0;

    virtual void HelpOpen() = 0;
    virtual void HelpClose() = 0;

    // The program folder, with a trailing '/'.
    virtual std::string AppPath() = 0;

    // Dialogs opened by the menu: the detailed settings and the version box.
    virtual void ShowSettingsDialog() = 0;
    virtual void ShowVersionDialog() = 0;
    // Ends the program after the shut-down sequence has run.
    virtual void Quit() = 0;

    // The desktop keeps "kavrin.ini" and places its window; the headless
    // runner does neither, so a player's settings never change a replay.
    virtual bool KeepsSettingsFile() { return false; }
    // Places the main window's top-left corner, in twips (15 per pixel).
    virtual void MoveWindow(int32_t leftTwips, int32_t topTwips) { (void)leftTwips; (void)topTwips; }
    // The main window's top-left corner in twips; false when there is no window.
    virtual bool WindowPosition(int32_t& leftTwips, int32_t& topTwips) {
        (void)leftTwips;
        (void)topTwips;
        return false;
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The headless platform: a fake clock, scripted keys, menu commands and
// message-box answers, and a record of every sound, music and box call.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/seam/platform.h"
#include "platform/headless/input_script.h"

namespace kv {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(std::string folder);

    // --- what the runner and tests drive ---
    void SetInput(std::vector<InputEvent> events);   // sorted by frame is not required
    // Applies key presses and releases of the current frame; call before each RunFrame.
    void BeginFrame();
    // Ends the current frame (call after each RunFrame).
    void EndFrame();
    int Frame() const { return frame_; }
    // Goes on from the top of `frame` (a saved state put back): the keys as
    // the input's events before it left them, its menu commands and answers
    // taken as given, the clock at that frame's time (51 ms a frame).
    void SeekFrame(int frame);
    // Runs the shut-down path once this many frames have been shown (0 = never).
    void SetFrameLimit(int n) { limit_ = n; }
    void PressKey(Key k, bool down) { keys_[static_cast<int>(k)] = down; }
    void QueueAnswer(Answer a) { answers_.push_back(a); }
    void QueueMenu(int frame, Mnu m);
    // Plugs joystick 1 in (or pulls it out): its position and buttons from
    // now on, and its range.
    void SetJoystick(bool present, JoyState pos = {}, JoyRange range = {0, 65535, 0, 65535});
    // Plugs a game pad in (connected) or pulls it out: its state from now on.
    void SetPad(PadState pad) { pad_ = pad; }
    // Called after every present with the frame number (for screenshots).
    std::function<void(int frame)> onPresent;

    struct SoundCall { int frame; int id; size_t size; };
    struct BoxCall { int frame; std::string text; BoxKind kind; std::string title; Answer answer; };
    std::vector<SoundCall> sounds;
    // Every sequencer call, in order, in the words of the sequencer's text
    // commands: "open sequencer", "play PATH", "play PATH from MS" (a tune
    // started MS milliseconds in), "stop PATH" (the tune that was playing;
    // "stop " alone when none was), "close sequencer".
    std::vector<std::string> mci;
    std::vector<BoxCall> boxes;
    std::vector<std::string> captions;
    int helpOpens = 0, helpCloses = 0, settingsDialogs = 0, versionDialogs = 0;
    std::function<void(const std::string& ev)> onEvent;   // trace lines: effect, music, box
    MusicResult musicResult = MusicResult::Playing;   // what every StartMusic answers
    // The records above grow with every call; a long run that reads none of
    // them (the runner) turns them off so its memory stays flat.
    bool recordCalls = true;
    // Read kavrin.ini from the program folder at start-up and write it at
    // shut-down, as the game does (off by default so replays stay the same).
    bool keepSettings = false;

    // --- Platform ---
    uint32_t Ticks() override { return now_; }
    // The clock moves on by `pace` times the wait (the frame's pacing: slow
    // motion above 1, fast forward below, 0 as fast as possible).
    void WaitUntil(uint32_t deadline) override {
        if (deadline > now_) now_ += static_cast<uint32_t>((deadline - now_) * pace);
    }
    // A paused game's wait for events moves it on whatever the pace, 10 ms at a time.
    void WaitForEvents(uint32_t deadline) override {
        if (deadline > now_) now_ = deadline - now_ > 10 ? now_ + 10 : deadline;
    }
    double pace = 1.0;
    void DoEvents() override;
    bool Quitting() override { return quitting_; }
    void SetCaption(const std::string& text) override { if (recordCalls) captions.push_back(text); }
    void Present() override;
    int ColorDepth() override { return 8; }
    bool KeyDown(Key k) override { return keys_[static_cast<int>(k)]; }
    JoyState ReadJoystick() override;
    JoyRange JoystickRange() override { return joyRange_; }
    PadState ReadPad() override { return pad_.connected ? pad_ : PadState{}; }
    // The next queued answer, else the box's default button; once the
    // program is ending, DismissAnswer(kind) with nothing recorded.
    Answer Ask(BoxKind kind, const std::string& text, const std::string& title) override;
    void PlaySound(int id, const uint8_t* wave, size_t size) override;
    void OpenSequencer() override { Record("open sequencer"); }
    void CloseSequencer() override { Record("close sequencer"); }
    MusicResult StartMusic(const std::string& path, uint32_t fromMs) override;
    void StopMusic() override;
    void HelpOpen() override { ++helpOpens; }
    void HelpClose() override { ++helpCloses; }
    std::string AppPath() override { return folder_; }
    void ShowSettingsDialog() override { ++settingsDialogs; }
    void ShowVersionDialog() override { ++versionDialogs; }
    void Quit() override { quitting_ = true; }
    // departs: runner-leaves-settings
    bool KeepsSettingsFile() override { return keepSettings; }

    uint32_t now_ = 0;

private:
    std::string folder_;
    bool keys_[static_cast<int>(Key::Count)] = {};
    std::vector<InputEvent> input_;
    size_t keyCursor_ = 0;   // no event before it is of the current frame or later
    size_t menuCursor_ = 0;  // menu events before it have been delivered
    size_t FirstOfFrame();
    void Record(std::string call) { if (recordCalls) mci.push_back(std::move(call)); }
    std::deque<Answer> answers_;
    int frame_ = 0;
    int limit_ = 0;
    bool presented_ = false;
    bool quitting_ = false;
    JoyState joy_;
    PadState pad_;
    JoyRange joyRange_{0, 65535, 0, 65535};
    std::string playing_;    // the tune started last, "" when none plays
};

} // namespace kv

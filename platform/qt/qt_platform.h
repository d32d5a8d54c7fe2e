// SPDX-License-Identifier: GPL-3.0-or-later
// The platform on the desktop: a Qt 6 Widgets window, SDL2 joystick and audio.
#pragma once
#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "base/designed_window.h"
#include "base/seam/platform.h"
#include "platform/qt/practice_pace.h"
#include "platform/sdl/joystick.h"

class QSocketNotifier;

namespace kv {

class MainWindow;
class HelpWindow;
class PadNavigator;
class SdlAudioBox;

class QtPlatform : public Platform {
public:
    // folder: the program folder (stage scripts, music, help, settings).
    explicit QtPlatform(std::string folder);
    ~QtPlatform() override;

    MainWindow& Window() { return *window_; }
    PadNavigator& Pad() { return *pad_; }
    // Shows the main window for the first time, at its final size and place.
    void ShowWindow();
    // SIGINT, SIGTERM and the desktop session ending save the settings and end the program.
    void CatchEndSignals();
    // Opens the sequencer's and effects' sound device and the joystick.
    void OpenDevices(const std::string& soundfont);
    // A drop-down menu opened: the keys held go up (the game holds while it is open).
    void MenuShown();
    // The window-system key events.
    void SetKey(Key k, bool down) { keys_[static_cast<int>(k)] = down; }
    void ReleaseAllKeys();
    // The music and effects volumes, 0..100 %, heard at once (kept by the caller).
    int MusicVolume() const { return musicVolume_; }
    int EffectsVolume() const { return effectsVolume_; }
    void SetVolumes(int musicPercent, int effectsPercent);
    // An effect at the effects volume, whatever the effects switch says.
    void PlayTestTone();
    // Slow motion and fast forward: the frame loop's wait at this pace.
    Pace FramePace() const { return pace_; }
    void SetFramePace(Pace p) { pace_ = p; }
    // While on, sound effects are not played (frames run again by a rewind).
    void HoldEffects(bool on) { effectsHeld_ = on; }

    // --- Platform ---
    uint32_t Ticks() override;
    void WaitUntil(uint32_t deadline) override;
    void WaitForEvents(uint32_t deadline) override;
    uint32_t FramePeriod() override { return PeriodOf(pace_); }
    void DoEvents() override;
    bool Quitting() override { return quitting_; }
    void SetCaption(const std::string& text) override;
    void Present() override;
    int ColorDepth() override;
    bool KeyDown(Key k) override { return keys_[static_cast<int>(k)]; }
    JoyState ReadJoystick() override { return joystick_.Read(); }
    PadState ReadPad() override { return joystick_.ReadPad(); }
    JoyRange JoystickRange() override { return SdlJoystick::kRange; }
    Answer Ask(BoxKind kind, const std::string& text, const std::string& title) override;
    void PlaySound(int id, const uint8_t* wave, size_t size) override;
    void OpenSequencer() override;
    void CloseSequencer() override { StopMusic(); }
    MusicResult StartMusic(const std::string& path, uint32_t fromMs) override;
    void StopMusic() override;
    void HelpOpen() override;
    void HelpClose() override;
    std::string AppPath() override { return folder_; }
    void ShowSettingsDialog() override;
    void ShowVersionDialog() override;
    void Quit() override;
    bool KeepsSettingsFile() override { return true; }
    void MoveWindow(ScreenPoint topLeft) override;
    std::optional<ScreenPoint> WindowPosition() override;

private:
    void OnEndSignal();
    // Puts the window at the wanted place, or the usual one when its bars would be off every screen.
    void Place();
    static bool PositionUnknown();
    // The monotonic instant, in nanoseconds, at which Ticks() reaches deadline.
    int64_t DeadlineNs(uint32_t deadline) const;

    std::string folder_;
    std::unique_ptr<MainWindow> window_;
    QPointer<HelpWindow> help_;
    int64_t clockOrigin_ = 0;           // CLOCK_MONOTONIC nanoseconds at tick 0
    int wakeTimer_ = -1;                // a timerfd: the paused loop's next step
    QSocketNotifier* wakeNotifier_ = nullptr;
    SdlJoystick joystick_;
    PadNavigator* pad_ = nullptr;       // the window's child
    std::unique_ptr<SdlAudioBox> audio_;
    QSocketNotifier* signalNotifier_ = nullptr;
    bool quitting_ = false;
    int musicVolume_ = 100, effectsVolume_ = 100;
    Pace pace_ = Pace::Normal;
    bool effectsHeld_ = false;
    bool keys_[static_cast<int>(Key::Count)] = {};
    int placedX_ = -100000, placedY_ = -100000;   // where Place() put the window
    QPoint wanted_{116, 120};
};

} // namespace kv

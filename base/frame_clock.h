// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop's two clocks that outlast a frame: when the fps figure was
// last shown, and the tick at which the paused frame was last shown again.
#pragma once
#include <cstdint>

namespace kv {

class FrameClock {
public:
    // The fps stamp is taken once, by the first frame after the loop is entered.
    bool FpsStamped() const { return fpsStamped_; }
    void StampFps(uint32_t now) {
        fpsStamp_ = now;
        fpsStamped_ = true;
    }
    void ForgetFpsStamp() { fpsStamped_ = false; }
    // True when more than 999 ms have gone since the stamp, which is then now.
    bool FpsSecondGone(uint32_t now) {
        if (now - fpsStamp_ <= 999) return false;
        fpsStamp_ = now;
        return true;
    }
    // True on a tick that is a multiple of 50 ms, once for that tick: while
    // paused the frame is shown again then.
    bool PauseShowDue(uint32_t now) {
        if (now % 50 != 0 || now == lastPauseShow_) return false;
        lastPauseShow_ = now;
        return true;
    }
    bool operator==(const FrameClock&) const = default;

private:
    uint32_t fpsStamp_ = 0;
    bool fpsStamped_ = false;
    uint32_t lastPauseShow_ = 1;   // never a multiple of 50
};

} // namespace kv

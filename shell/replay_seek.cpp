// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/replay_seek.h"

#include <algorithm>

#include "base/menu.h"
#include "base/program_state.h"
#include "base/seam/platform.h"
#include "base/trace.h"
#include "game/frame_loop.h"

namespace kv {
namespace {

// The platform while frames are played unseen: its own clock moving a frame
// at a time, no window, no keys, no sound; only the program folder is the
// real platform's.
class QuietPlatform : public Platform {
public:
    explicit QuietPlatform(Platform& real) : real_(real), now_(real.Ticks()) {}
    uint32_t Ticks() override { return now_; }
    void WaitUntil(uint32_t deadline) override {
        if (static_cast<int32_t>(deadline - now_) > 0) now_ = deadline;
    }
    void DoEvents() override {}
    bool Quitting() override { return false; }
    void SetCaption(const std::string&) override {}
    void Present() override {}
    int ColorDepth() override { return real_.ColorDepth(); }
    bool KeyDown(Key) override { return false; }
    JoyState ReadJoystick() override { return {}; }
    JoyRange JoystickRange() override { return {}; }
    Answer Ask(BoxKind kind, const std::string&, const std::string&) override { return DefaultAnswer(kind); }
    void ShowSettingsDialog() override {}
    void ShowVersionDialog() override {}
    void HelpOpen() override {}
    void HelpClose() override {}
    void PlaySound(int, const uint8_t*, size_t) override {}
    void OpenSequencer() override {}
    void CloseSequencer() override {}
    MusicResult StartMusic(const std::string&, uint32_t) override { return MusicResult::Playing; }
    void StopMusic() override {}
    std::string AppPath() override { return real_.AppPath(); }
    void Quit() override {}
    bool KeepsSettingsFile() override { return real_.KeepsSettingsFile(); }

private:
    Platform& real_;
    uint32_t now_;
};

} // namespace

ReplaySeeker::ReplaySeeker(ReplayPlayer& player, int every) : player_(player), every_(every < 1 ? 1 : every) {
    // Room for an hour's states at once; the length a file claims is not trusted further.
    states_.reserve(std::min<size_t>(static_cast<size_t>(player_.length() / every_) + 1, 20 * 60 * 60 / kEvery));
    Record();
}

void ReplaySeeker::Record() {
    const int32_t f = player_.framesPlayed();
    if (f % every_ != 0 || f > player_.length() || player_.outcome() != ReplayPlayer::Outcome::Playing) return;
    if (static_cast<size_t>(f / every_) != states_.size()) return;   // kept already
    states_.emplace_back();
    TakeSnapshot(states_.back());
    states_.back().frame = f;
}

bool ReplaySeeker::SeekTo(int32_t frame) {
    if (frame < 0 || frame > player_.length() || states_.empty()) return false;
    if (player_.outcome() == ReplayPlayer::Outcome::TakenOver) return false;
    const size_t k = std::min(static_cast<size_t>(frame / every_), states_.size() - 1);
    RestoreSnapshot(states_[k], MusicOnRestore::Hold);
    player_.PlaceAt(states_[k].frame);
    // The frames up to it, unseen: no picture shown, no sound, no trace.
    Platform& real = Plat();
    QuietPlatform quiet(real);
    Tracer* const traced = tracer;
    const bool paused = Checked(Mnu::Pause);
    SetPlatform(&quiet);
    tracer = nullptr;
    SetChecked(Mnu::Pause, false);
    while (player_.framesPlayed() < frame && player_.outcome() == ReplayPlayer::Outcome::Playing) {
        RunFrame();
        Record();
    }
    SetChecked(Mnu::Pause, paused);
    tracer = traced;
    SetPlatform(&real);
    // The tune's place, from the quiet clock to the real one.
    programState.music.startedAt += real.Ticks() - quiet.Ticks();
    FollowMusic();
    return true;
}

} // namespace kv

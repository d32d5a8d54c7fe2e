// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a game as it is played, and playing a recorded one back, through
// the game's tap (play/game_tap.h). Both run between and at the top of frames;
// recording writes through a fixed buffer and allocates nothing per frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/replay_format.h"
#include "play/game_tap.h"

namespace kv {

// Where a recording goes. Write gets whole lines; Finish ends the file.
class ReplaySink {
public:
    virtual ~ReplaySink() = default;
    virtual void Write(const char* data, size_t size) = 0;
    // Every checksum frame: the score so far (a file named for it follows).
    virtual void Progress(int32_t score, int16_t difficulty) { (void)score; (void)difficulty; }
    // frames played, the final score and the difficulty (for the file's name)
    virtual void Finish(int32_t frames, int32_t score, int16_t difficulty) { (void)frames; (void)score; (void)difficulty; }
};

// Records every game from the Start command to its return to the title (game
// over, Reset, the digest prompt's "No") or the program's end.
class ReplayRecorder : public GameTap {
public:
    // open makes the sink of one game (nullptr: this game is not recorded).
    explicit ReplayRecorder(std::function<std::unique_ptr<ReplaySink>()> open) : open_(std::move(open)) {}
    ~ReplayRecorder() override;
    bool god = false;                   // the runner's --god: held shield, said in the header
    int sumEvery = kReplaySumEvery;     // frames between checksum lines
    bool Recording() const { return sink_ != nullptr; }
    // Ends the game being recorded now (footer written).
    void Stop();

    bool FrameStart() override;
    void Direction(kv::Direction& d) override { cur_.dx = d.dx; cur_.dy = d.dy; }
    void Buttons(kv::Buttons& b) override { cur_.b1 = b.Button1; cur_.b2 = b.Button2; }
    bool Command(Mnu m) override;
    void Answered(Answer answer) override;
    void Closing() override { Stop(); }

private:
    void Begin();
    void Put(const ReplayEvent& e);
    void Append(const char* s, size_t n);
    void Flush();
    void NoteInput();
    std::function<std::unique_ptr<ReplaySink>()> open_;
    std::unique_ptr<ReplaySink> sink_;
    int32_t current_ = -1, next_ = 0;
    ReplayEvent cur_, written_;
    int16_t stars_ = 0, starCount_ = 0, dots_ = 0;
    char buf_[8192];
    size_t used_ = 0;
};

// Plays one replay back: the recorded settings in force, the recorded input
// given to the ship, the recorded commands and answers delivered, every
// checksum compared. The player's own settings and high scores come back
// when it ends.
class ReplayPlayer : public GameTap {
public:
    // TakenOver: the player plays on from where the replay stood (TakeOver).
    enum class Outcome { Playing, Ok, Desync, Stopped, TakenOver };
    explicit ReplayPlayer(Replay r) : r_(std::move(r)) {}
    ~ReplayPlayer() override;
    // Starts the game as recorded; call between frames, with this as the tap.
    void Begin();
    // After the end, frames are held (the runner) or run on (the desktop).
    bool holdWhenEnded = true;
    // Called once when the playback ends (any outcome).
    std::function<void(ReplayPlayer&)> onEnd;
    Outcome outcome() const { return outcome_; }
    int32_t framesPlayed() const { return next_; }
    int32_t desyncFrame() const { return desyncFrame_; }
    // The stage scripts that differ from the ones recorded (or are gone),
    // by name, found when the playback began; a desync is then said to
    // come from them. Empty for a version 1 file, which names none.
    const std::vector<std::string>& differingScripts() const { return differing_; }
    // Ends the playback now (the player's Reset, the program's end).
    void Stop() { End(Outcome::Stopped); }
    // The frames the recording lasts: its footer's count, or up to its last
    // line when it was cut short.
    int32_t length() const { return r_.hasFooter ? r_.lastFrame : lastLineFrame_; }
    // Goes on from the top of frame `frame`, the game having been put back as
    // it stood there (a saved state of this replay): the recorded input,
    // commands, answers and star settings from that frame on. A playback
    // that had ended plays again. Call between frames, after Begin.
    void PlaceAt(int32_t frame);
    // Stops giving the recorded input: from this frame on the player plays
    // the game on, with the replay's difficulty and shot mode, as a practice
    // game (onTakeOver marks it so). The player's own settings and high
    // scores are still the ones saved, and come back with Stop or the end
    // of the program.
    void TakeOver();
    std::function<void(ReplayPlayer&)> onTakeOver;

    bool FrameStart() override;
    void Direction(kv::Direction& d) override;
    void Buttons(kv::Buttons& b) override;
    bool Command(Mnu m) override;
    void Events() override;
    bool AnswerFor(Answer& answer) override;
    void Closing() override { Stop(); }
    void SavingSettings(SettingsRecord& r) override;
    bool SavingHighScores(StageSource source, HighScoreSet& out) override;

private:
    void End(Outcome o);
    void UseRecordedSettings();
    void Deliver(int32_t before);
    void Restore();
    Replay r_;
    Outcome outcome_ = Outcome::Playing;
    int32_t current_ = -1, next_ = 0, delivered_ = -1, desyncFrame_ = -1, lastLineFrame_ = 0;
    size_t cursor_ = 0, boxCursor_ = 0, menuCursor_ = 0;
    ReplayEvent in_;
    bool applying_ = false;
    std::vector<std::string> differing_;
    struct Saved {
        int16_t dsflgStar, scrStars, dsflgDots, flgDigest, DigestStage;
        Mnu difficulty;
        bool manual;
        StageSource live;            // whose high scores were live
        HighScoreSet scores[3];      // every source's, by StageSource
    } saved_{};
};

// The game version written into replays.
const char* GameVersion();
// 0 EASY, 1 NORMAL, 2 HARD, as the menu checks stand.
int16_t CheckedDifficulty();

} // namespace kv

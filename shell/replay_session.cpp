// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/arith.h"
#include "shell/replay_session.h"

#include <cstring>

#include "base/files.h"
#include "base/game_texts.h"
#include "base/program_state.h"
#include "base/replay_world.h"
#include "base/rnd.h"
#include "base/seam/host.h"
#include "base/seam/platform.h"
#include "base/stage_source.h"
#include "base/world.h"
#include "game/frame_loop.h"
#include "game/score.h"
#include "play/player/score_line.h"
#include "shell/settings_file.h"
#include "shell/shell.h"

#ifndef KORVANE_VERSION
#define KORVANE_VERSION "0"
#endif

namespace kv {
namespace {

// The --god test option: the shield held, a fatal hit undone.
void HoldShield() {
    world.Shield = 100;
    if (world.MyHit < 0) world.MyHit = 0;
}

// A stage script is small; a file far larger is hashed as far as this.
constexpr size_t kScriptHashLimit = 64u << 20;

// FNV-1a over the file's bytes; false when it cannot be read.
bool HashFile(const std::string& path, uint64_t& hash) {
    std::string bytes;
    if (!TheHost().ReadFile(path, bytes, kScriptHashLimit)) return false;
    hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ULL;
    return true;
}

std::string BareName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Where a recorded script is read from now.
std::string ScriptPathNow(const ReplayHeader& h, const std::string& name) {
    if (h.stages == "quick" && QuickPlaying() && BareName(QuickPlayScript()) == name) return QuickPlayScript();
    return StageFilePath(name);
}

// The stage scripts a game starting now can read: the six stages (from the
// player's folder or the game's), or the one script played at once.
void NoteScripts(ReplayHeader& h) {
    StageSource s = CurrentStageSource();
    h.stages = s == StageSource::Game ? "game" : s == StageSource::UserStages ? "user" : "quick";
    auto note = [&](const std::string& path) {
        ReplayScript sc{BareName(path), 0};
        if (HashFile(path, sc.hash)) h.scripts.push_back(std::move(sc));
    };
    if (s == StageSource::QuickPlay) note(QuickPlayScript());
    else
        for (int n = 1; n <= 6; ++n) note(StageFilePath("stage" + std::to_string(n) + ".scb"));
}

bool SameInput(const ReplayEvent& a, const ReplayEvent& b) {
    return a.dx == b.dx && a.dy == b.dy && a.b1 == b.b1 && a.b2 == b.b2;
}

} // namespace

const char* GameVersion() { return KORVANE_VERSION; }

int16_t CheckedDifficulty() { return Checked(Mnu::Easy) ? 0 : Checked(Mnu::Hard) ? 2 : 1; }

// ---- recording ----

ReplayRecorder::~ReplayRecorder() { Stop(); }

void ReplayRecorder::Begin() {
    sink_ = open_ ? open_() : nullptr;
    if (!sink_) return;
    ReplayHeader h;
    h.game = GameVersion();
    h.seed = RndSeed();
    h.draws = RndCount();
    ReplaySettings& p = h.play;
    p.difficulty = CheckedDifficulty();
    p.manualShot = Checked(Mnu::Manual);
    p.digestStage = settings.flgDigest == 1 && !Practicing() ? Wrap16(settings.DigestStage + 1) : 0;
    if (const ProgramState::Practice& pr = programState.practice; pr.active) {
        h.version = kReplayVersionPractice;
        h.practice = {true, pr.stage, pr.lap, pr.shield};
    }
    p.dsflgStar = settings.dsflgStar != 0;
    p.scrStars = settings.scrStars < 0 ? 0 : settings.scrStars > 19 ? 19 : settings.scrStars;
    p.dsflgDots = settings.dsflgDots != 0;
    p.god = god;
    NoteScripts(h);
    std::string fields = WorldFieldLines();
    for (size_t pos = 0; pos < fields.size();) {
        size_t nl = fields.find('\n', pos), sp = fields.find(' ', pos);
        h.world.emplace_back(fields.substr(pos, sp - pos), fields.substr(sp + 1, nl - sp - 1));
        pos = nl + 1;
    }
    std::string text = FormatReplayHeader(h);
    sink_->Write(text.data(), text.size());
    current_ = -1;
    next_ = 0;
    cur_ = written_ = ReplayEvent{};
    stars_ = settings.dsflgStar;
    starCount_ = settings.scrStars;
    dots_ = settings.dsflgDots;
    used_ = 0;
}

void ReplayRecorder::Append(const char* s, size_t n) {
    if (used_ + n > sizeof buf_) Flush();
    std::memcpy(buf_ + used_, s, n);
    used_ += n;
}

void ReplayRecorder::Flush() {
    if (used_ && sink_) sink_->Write(buf_, used_);
    used_ = 0;
}

void ReplayRecorder::Put(const ReplayEvent& e) {
    char line[96];
    Append(line, FormatReplayEvent(line, sizeof line, e));
}

void ReplayRecorder::NoteInput() {
    if (current_ < 0 || SameInput(cur_, written_)) return;
    ReplayEvent e = cur_;
    e.type = ReplayEvent::Input;
    e.frame = current_;
    Put(e);
    written_ = cur_;
}

bool ReplayRecorder::FrameStart() {
    if (bool& show = programState.files.replayFailureShow; show && world.GameMode != Title) {
        show = false;
        scoreLine.lblPlus = TextOf(Text::ReplayNotSaved);
    }
    if (!sink_) return true;
    NoteInput();
    // Back at the title (game over, Reset, the digest prompt's No): the game is over.
    if (world.GameMode == Title) {
        Stop();
        return true;
    }
    if (settings.dsflgStar != stars_ || settings.scrStars != starCount_ || settings.dsflgDots != dots_) {
        ReplayEvent e;
        e.type = ReplayEvent::Set;
        e.frame = next_;
        e.dsflgStar = stars_ = settings.dsflgStar;
        e.scrStars = starCount_ = settings.scrStars;
        e.dsflgDots = dots_ = settings.dsflgDots;
        Put(e);
    }
    if (god) HoldShield();
    if (sumEvery > 0 && next_ % sumEvery == 0) {
        ReplayEvent e;
        e.type = ReplayEvent::Sum;
        e.frame = next_;
        e.sum = WorldChecksum();
        Put(e);
        sink_->Progress(world.Score, CheckedDifficulty());
    }
    current_ = next_++;
    // One write a frame at most: a crash keeps every frame before it.
    Flush();
    return true;
}

bool ReplayRecorder::Command(Mnu m) {
    if (m == Mnu::Start) {
        Stop();
        Begin();
        return true;
    }
    if (!sink_) return true;
    NoteInput();   // the frame before this event step has read all its input
    switch (m) {
    case Mnu::Pause: case Mnu::Break: case Mnu::Auto: case Mnu::Manual: case Mnu::Easy: case Mnu::Normal: case Mnu::Hard: {
        ReplayEvent e;
        e.type = ReplayEvent::Menu;
        e.frame = next_;   // after the work of the frame before it
        e.menu = m;
        Put(e);
        break;
    }
    default: break;
    }
    return true;
}

void ReplayRecorder::Answered(Answer answer) {
    if (!sink_) return;
    ReplayEvent e;
    e.type = ReplayEvent::Box;
    e.frame = current_ < 0 ? 0 : current_;
    e.answer = static_cast<int>(answer);
    Put(e);
}

void ReplayRecorder::Stop() {
    if (!sink_) return;
    NoteInput();
    char line[96];
    // The stage is held to the footer's range (an ending leaves StageNo at 7).
    const int16_t stage = world.StageNo < 1 ? 1 : world.StageNo > 7 ? 7 : world.StageNo;
    Append(line, FormatReplayFooter(line, sizeof line, next_, world.Score, WorldChecksum(), stage));
    Flush();
    sink_->Finish(next_, world.Score, CheckedDifficulty());
    sink_.reset();
}

// ---- playback ----

ReplayPlayer::~ReplayPlayer() {
    if (outcome_ == Outcome::Playing || outcome_ == Outcome::TakenOver) Restore();
}

void ReplayPlayer::UseRecordedSettings() {
    saved_ = {settings.dsflgStar, settings.scrStars, settings.dsflgDots, settings.flgDigest, settings.DigestStage,
              Checked(Mnu::Easy) ? Mnu::Easy : Checked(Mnu::Hard) ? Mnu::Hard : Mnu::Normal, Checked(Mnu::Manual),
              LiveHighScores(), {}};
    for (StageSource s : {StageSource::Game, StageSource::UserStages, StageSource::QuickPlay})
        saved_.scores[static_cast<int>(s)] = HighScoresOf(s);
    const ReplaySettings& p = r_.header.play;
    ChooseDifficulty(p.difficulty == 0 ? Mnu::Easy : p.difficulty == 2 ? Mnu::Hard : Mnu::Normal);
    ChooseShotMode(!p.manualShot);
    settings.flgDigest = p.digestStage ? 1 : 0;
    if (p.digestStage) settings.DigestStage = Wrap16(p.digestStage - 1);
    settings.dsflgStar = p.dsflgStar;
    settings.scrStars = p.scrStars;
    settings.dsflgDots = p.dsflgDots;
}

void ReplayPlayer::Begin() {
    if (world.GameMode != Title) ResetCommand();
    UseRecordedSettings();
    // The World as it stood at the Start command, the sound and fps switches aside.
    int16_t fps = world.FpsFrames, sound = world.SoundOn;
    world = World{};
    for (const auto& [name, value] : r_.header.world) SetWorldField(world, name, value);
    world.FpsFrames = fps;
    world.SoundOn = sound;
    SeedRnd(r_.header.seed);
    SkipRnd(r_.header.draws);
    lastLineFrame_ = r_.events.empty() ? 0 : r_.events.back().frame;
    differing_.clear();
    for (const ReplayScript& sc : r_.header.scripts) {
        uint64_t now = 0;
        if (!HashFile(ScriptPathNow(r_.header, sc.name), now) || now != sc.hash) differing_.push_back(sc.name);
    }
    const ReplayPractice& pr = r_.header.practice;
    programState.practice = {pr.on, pr.stage, pr.lap, pr.shield};
    StartCommand();
    delivered_ = 0;
    Deliver(0);   // commands given in the Start command's own event step
}

void ReplayPlayer::Deliver(int32_t before) {
    auto& ev = r_.events;
    while (menuCursor_ < ev.size() && ev[menuCursor_].frame <= before) {
        const ReplayEvent& e = ev[menuCursor_++];
        if (e.type != ReplayEvent::Menu || e.frame != before) continue;
        // A pause changes nothing in the game: the replay does not wait at it.
        // departs: replay-pause-not-waited
        if (e.menu == Mnu::Pause) continue;
        applying_ = true;
        MenuCommand(e.menu);
        applying_ = false;
        if (outcome_ != Outcome::Playing) return;
    }
}

void ReplayPlayer::PlaceAt(int32_t frame) {
    if (outcome_ != Outcome::Playing) {
        // Ended: the recorded settings are in force again, the player's saved anew.
        UseRecordedSettings();
        outcome_ = Outcome::Playing;
        desyncFrame_ = -1;
    }
    const auto& ev = r_.events;
    current_ = frame - 1;
    next_ = frame;
    // The commands of a frame come in the event step of the one before it.
    delivered_ = frame;
    in_ = ReplayEvent{};
    const ReplaySettings& p = r_.header.play;
    settings.dsflgStar = p.dsflgStar;
    settings.scrStars = p.scrStars;
    settings.dsflgDots = p.dsflgDots;
    cursor_ = menuCursor_ = boxCursor_ = ev.size();
    for (size_t i = 0; i < ev.size(); ++i) {
        const ReplayEvent& e = ev[i];
        if (e.frame >= frame && cursor_ == ev.size()) cursor_ = i;
        if (e.frame > frame && menuCursor_ == ev.size()) menuCursor_ = i;
        if (e.frame >= frame) continue;
        // What the frames before this one left in force.
        if (e.type == ReplayEvent::Input) in_ = e;
        if (e.type == ReplayEvent::Set) {
            settings.dsflgStar = e.dsflgStar;
            settings.scrStars = e.scrStars;
            settings.dsflgDots = e.dsflgDots;
        }
    }
    // The answers given before this frame have been used.
    size_t answered = 0;
    for (size_t i = 0; i < ev.size(); ++i)
        if (ev[i].type == ReplayEvent::Box && ev[i].frame < frame) answered = i + 1;
    boxCursor_ = answered;
}

void ReplayPlayer::TakeOver() {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::TakenOver;
    if (onTakeOver) onTakeOver(*this);
}

bool ReplayPlayer::FrameStart() {
    if (outcome_ == Outcome::TakenOver) return true;
    if (outcome_ != Outcome::Playing) return !holdWhenEnded;
    const int32_t f = next_;
    if (r_.hasFooter && f == r_.lastFrame) {
        bool same = WorldChecksum() == r_.finalSum && world.Score == r_.score;
        if (!same) desyncFrame_ = f;
        End(same ? Outcome::Ok : Outcome::Desync);
        return !holdWhenEnded;
    }
    if (world.GameMode == Title || (!r_.hasFooter && f > lastLineFrame_)) {
        // Back at the title before the recorded end, or the end of a file cut short.
        if (r_.hasFooter) desyncFrame_ = f;
        End(r_.hasFooter ? Outcome::Desync : Outcome::Ok);
        return !holdWhenEnded;
    }
    auto& ev = r_.events;
    const ReplayEvent* sum = nullptr;
    while (cursor_ < ev.size() && ev[cursor_].frame <= f) {
        const ReplayEvent& e = ev[cursor_++];
        if (e.frame != f) continue;
        if (e.type == ReplayEvent::Input) in_ = e;
        else if (e.type == ReplayEvent::Sum) sum = &e;
        else if (e.type == ReplayEvent::Set) {
            settings.dsflgStar = e.dsflgStar;
            settings.scrStars = e.scrStars;
            settings.dsflgDots = e.dsflgDots;
        }
    }
    if (r_.header.play.god) HoldShield();
    if (sum && WorldChecksum() != sum->sum) {
        desyncFrame_ = f;
        End(Outcome::Desync);
        return !holdWhenEnded;
    }
    current_ = f;
    next_ = f + 1;
    return true;
}

void ReplayPlayer::Direction(kv::Direction& d) {
    if (outcome_ != Outcome::Playing) return;
    d.dx = in_.dx;
    d.dy = in_.dy;
}

void ReplayPlayer::Buttons(kv::Buttons& b) {
    if (outcome_ != Outcome::Playing) return;
    b.Button1 = in_.b1;
    b.Button2 = in_.b2;
}

bool ReplayPlayer::Command(Mnu m) {
    // The game taken over ends as any other; the player's settings come back.
    if (outcome_ == Outcome::TakenOver && m == Mnu::Break) Stop();
    if (applying_ || outcome_ != Outcome::Playing) return true;
    switch (m) {
    case Mnu::Break:
        // The player's Reset ends the playback and goes back to the title.
        Stop();
        return true;
    case Mnu::Start: case Mnu::Auto: case Mnu::Manual: case Mnu::Easy: case Mnu::Normal: case Mnu::Hard: case Mnu::Program:
        return false;   // these would change the course of the recorded game
    default:
        return true;
    }
}

void ReplayPlayer::Events() {
    if (outcome_ != Outcome::Playing || delivered_ >= next_) return;
    delivered_ = next_;
    Deliver(next_);
}

bool ReplayPlayer::AnswerFor(Answer& answer) {
    if (outcome_ != Outcome::Playing) return false;
    auto& ev = r_.events;
    while (boxCursor_ < ev.size() && ev[boxCursor_].type != ReplayEvent::Box) ++boxCursor_;
    if (boxCursor_ >= ev.size()) {
        // The game asks where the recording had no box.
        desyncFrame_ = current_ < 0 ? 0 : current_;
        answer = Answer::No;
        End(Outcome::Desync);
        return true;
    }
    answer = static_cast<Answer>(ev[boxCursor_++].answer);
    return true;
}

void ReplayPlayer::Restore() {
    settings.dsflgStar = saved_.dsflgStar;
    settings.scrStars = saved_.scrStars;
    settings.dsflgDots = saved_.dsflgDots;
    settings.flgDigest = saved_.flgDigest;
    settings.DigestStage = saved_.DigestStage;
    // The Start of the replayed game may have made another source live.
    UseHighScoresOf(saved_.live);
    for (StageSource s : {StageSource::Game, StageSource::UserStages, StageSource::QuickPlay})
        SetHighScoresOf(s, saved_.scores[static_cast<int>(s)]);
    ChooseDifficulty(saved_.difficulty);
    ChooseShotMode(!saved_.manual);
}

void ReplayPlayer::SavingSettings(SettingsRecord& r) {
    if (outcome_ != Outcome::Playing && outcome_ != Outcome::TakenOver) return;
    r.dsflgStar = saved_.dsflgStar;
    r.scrStars = saved_.scrStars;
    r.dsflgDots = saved_.dsflgDots;
    r.flgDigest = saved_.flgDigest;
    r.DigestStage = saved_.DigestStage;
    r.Difficulty = saved_.difficulty == Mnu::Easy ? 1 : saved_.difficulty == Mnu::Hard ? 4 : 2;
    r.ShotMode = saved_.manual ? 2 : 1;
}

bool ReplayPlayer::SavingHighScores(StageSource source, HighScoreSet& out) {
    if (outcome_ != Outcome::Playing && outcome_ != Outcome::TakenOver) return false;
    out = saved_.scores[static_cast<int>(source)];
    return true;
}

void ReplayPlayer::End(Outcome o) {
    if (outcome_ != Outcome::Playing && outcome_ != Outcome::TakenOver) return;
    outcome_ = o;
    Restore();
    if (onEnd) onEnd(*this);
}

} // namespace kv

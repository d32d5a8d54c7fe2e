// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/replay_files.h"

#include <algorithm>
#include <vector>

#include "base/game_texts.h"
#include "base/program_state.h"
#include "base/seam/host.h"
#include "play/player/score_line.h"

namespace kv {
namespace {

// The replay folder has always been made open to whoever the umask lets in
// (unlike the settings folder), and stays so.
constexpr unsigned kReplayFolderMode = 0777;
// Games of the same second ending on the same score: -2, -3 ... up to this.
constexpr int kMaxSameName = 100;
// A replay of a whole game is a few megabytes; far more is not one of ours.
constexpr size_t kReplayReadLimit = 64u << 20;

std::string InFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

bool Digits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

} // namespace

std::unique_ptr<FileReplaySink> FileReplaySink::Open(const std::string& path, bool fresh) {
    std::unique_ptr<HostWriteFile> file = TheHost().OpenWrite(path, fresh ? Host::Create::Fresh : Host::Create::Replace);
    if (!file) return nullptr;
    return std::unique_ptr<FileReplaySink>(new FileReplaySink(std::move(file), path));
}

FileReplaySink::FileReplaySink(std::unique_ptr<HostWriteFile> file, std::string path)
    : file_(std::move(file)), path_(std::move(path)) {}

FileReplaySink::~FileReplaySink() = default;

void FileReplaySink::Write(const char* data, size_t size) {
    // After a failed write nothing more goes in: later frames after a gap
    // would make the file unreadable, while a file cut short still plays.
    if (!file_ || failed_) return;
    bool ok = file_->Write(data, size);
    // The header first of all: without it nothing after it can be played.
    if (ok && !synced_) ok = synced_ = file_->Sync();
    if (ok) {
        written_ = true;
        return;
    }
    failed_ = true;
    if (onFailed) onFailed(path_, TheHost().LastError());
}

bool FileReplaySink::MoveTo(int32_t score, int16_t difficulty) {
    Host& host = TheHost();
    for (int n = 1; n <= kMaxSameName; ++n) {
        std::string to = InFolder(keepFolder, ReplayFileName(started, difficulty, score, n));
        if (to == path_) return true;
        if (host.RenameNoReplace(path_, to)) {
            path_ = to;
            namedScore_ = score;
            return true;
        }
        if (!host.Exists(to)) return false;   // a failure other than a name taken
    }
    return false;
}

void FileReplaySink::Progress(int32_t score, int16_t difficulty) {
    // departs: replay-name-follows-score
    // The name follows the score, so a game killed half-way keeps the score reached.
    if (file_ && !keepFolder.empty() && score != namedScore_) MoveTo(score, difficulty);
}

void FileReplaySink::Finish(int32_t frames, int32_t score, int16_t difficulty) {
    if (!file_) return;
    file_.reset();
    if (keepFolder.empty()) return;
    // A game with no frame, or a file that never got its header: nothing to keep.
    if (frames == 0 || !written_) {
        TheHost().Remove(path_);
        return;
    }
    if (score != namedScore_) MoveTo(score, difficulty);
    PruneReplays(keepFolder, keep, path_.substr(path_.find_last_of('/') + 1));
}

std::string ReplayFileName(std::time_t t, int16_t difficulty, int32_t score, int n) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[96];
    std::strftime(b, sizeof b, "%Y%m%d-%H%M%S", &tm);
    std::string name = std::string(b) + "-" + DifficultyName(difficulty) + "-" + std::to_string(score);
    if (n > 1) name += "-" + std::to_string(n);
    return name + ".kvr";
}

bool IsOwnReplayName(const std::string& name) {
    // YYYYMMDD-HHMMSS-DIFF-SCORE[-N].kvr, the score maybe negative (it wraps).
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".kvr") != 0) return false;
    const size_t end = name.size() - 4;
    if (end < 16 || !Digits(name, 0, 8) || name[8] != '-' || !Digits(name, 9, 15) || name[15] != '-') return false;
    size_t p = 16;
    bool known = false;
    for (const char* d : {"EASY-", "NORMAL-", "HARD-"}) {
        std::string_view dv(d);
        if (name.compare(p, dv.size(), dv) == 0) { p += dv.size(); known = true; break; }
    }
    if (!known) return false;
    if (p < end && name[p] == '-') ++p;
    size_t q = p;
    while (q < end && name[q] >= '0' && name[q] <= '9') ++q;
    if (q == p) return false;
    if (q == end) return true;
    if (name[q] != '-' || (name[q + 1] == '0')) return false;
    return Digits(name, q + 1, end);
}

void PruneReplays(const std::string& folder, int keep, const std::string& spare) {
    Host& host = TheHost();
    struct Kept { long long mtime; std::string name; };
    std::vector<Kept> ours;
    for (const std::string& name : host.ListFolder(folder)) {
        if (!IsOwnReplayName(name)) continue;
        // A link by a replay's name is not a replay the game wrote.
        PathFacts f = host.Facts(InFolder(folder, name), false);
        if (f.type == PathFacts::File) ours.push_back({f.mtime, name});
    }
    if (static_cast<int>(ours.size()) <= keep) return;
    // departs: replays-pruned-by-age
    // By the time each was last written, not by the date in its name: a clock
    // that was ahead, or replays copied from elsewhere, cannot push a new one out.
    std::sort(ours.begin(), ours.end(),
              [](const Kept& a, const Kept& b) { return a.mtime != b.mtime ? a.mtime < b.mtime : a.name < b.name; });
    size_t excess = ours.size() - static_cast<size_t>(keep < 0 ? 0 : keep);
    for (size_t i = 0; i < ours.size() && excess > 0; ++i) {
        if (ours[i].name == spare) continue;
        host.Remove(InFolder(folder, ours[i].name));
        --excess;
    }
}

void SayReplayNotSaved(const std::string& path, const std::string& why) {
    bool& said = programState.files.replayFailureSaid;
    if (said) return;
    said = true;
    TheHost().Say("korvane: the replay " + path + " could not be written (" + why + "); it is kept as far as it was written");
    scoreLine.lblPlus = TextOf(Text::ReplayNotSaved);
    // Said at a game's Start, it would be blanked by the Start itself.
    programState.files.replayFailureShow = true;
}

bool MakeReplayFolder(const std::string& folder) { return TheHost().MakeFolders(folder, kReplayFolderMode); }

std::unique_ptr<ReplaySink> OpenReplayInFolder(const std::string& folder) {
    Host& host = TheHost();
    // A folder that cannot be made shows in the file that cannot then be opened.
    MakeReplayFolder(folder);
    std::time_t now = std::time(nullptr);
    // Named for the score as the game goes on; a fresh name, never a file already there.
    std::unique_ptr<FileReplaySink> sink;
    for (int n = 1; !sink && n <= kMaxSameName; ++n) {
        std::string path = InFolder(folder, ReplayFileName(now, CheckedDifficulty(), 0, n));
        sink = FileReplaySink::Open(path, true);
        if (!sink && !host.Exists(path)) break;
    }
    if (!sink) {
        SayReplayNotSaved(InFolder(folder, ReplayFileName(now, CheckedDifficulty(), 0)), host.LastError());
        return nullptr;
    }
    sink->keepFolder = folder;
    sink->started = now;
    sink->onFailed = SayReplayNotSaved;
    return sink;
}

bool ReadReplayFile(const std::string& path, Replay& out, std::string& error) {
    Host& host = TheHost();
    std::string text;
    if (!host.ReadFile(path, text, kReplayReadLimit + 1)) {
        error = host.LastError();
        return false;
    }
    if (text.size() > kReplayReadLimit) {
        error = "is larger than any replay (64 MB)";
        return false;
    }
    return ParseReplay(text, out, error);
}

} // namespace kv

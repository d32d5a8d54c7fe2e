// SPDX-License-Identifier: GPL-3.0-or-later
// "kavrin.ini": one line of eighteen comma-separated values, read at start-up
// and written at exit, and the small view file that sits beside it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/designed_window.h"
#include "base/stage_source.h"

namespace kv {

// The eighteen values in file order, each at the value the game is designed with.
struct SettingsRecord {
    int32_t Left = kDesignedWindowLeft, Top = kDesignedWindowTop;   // main window, twips
    int16_t spflgEt = 1, spflgMt = 1, spflgBm = 1, spflgEn = 1;
    int16_t dsflgDots = 1, dsflgStar = 1;
    int16_t scrStars = 19;
    int16_t flgDigest = 0, DigestStage = 0;
    int32_t HiScoreEasy = 0, HiScoreNormal = 0, HiScoreHard = 0;
    int16_t Audio = 3;        // 1 music + 2 sound effects
    int16_t Difficulty = 2;   // 1 EASY, 2 NORMAL, 4 HARD
    int16_t ShotMode = 1;     // 1 Auto, 2 Manual
    int16_t flgJoystick = 0;
    bool operator==(const SettingsRecord&) const = default;
};

inline constexpr const char* kSettingsFileName = "kavrin.ini";
inline constexpr const char* kViewFileName = "kavrin-view.ini";
// High scores made with an author's own stages, kept apart from kavrin.ini's.
inline constexpr const char* kUserScoresFileName = "kavrin-user-stages.ini";
// The desktop's key mapping.
inline constexpr const char* kKeysFileName = "kavrin-keys.ini";

// Reads the values in order; every value that is missing or cannot be read
// (not a number, out of its field's range) keeps its designed value.
SettingsRecord ParseSettingsLine(std::string_view text);
// The line as the game writes it, CR LF included.
std::string FormatSettingsLine(const SettingsRecord& r);

// What the program folder is to the player's settings.
enum class ProgramFolderUse {
    Own,           // writable, the player's own and no one else's: settings live there
    ReadOnly,      // not writable: a copy shipped there is read, nothing written
    Installed,     // under the install prefix: neither read nor written, root or not
    Shared,        // writable by others than the player, or owned by another user
};
ProgramFolderUse ProgramFolderUseOf(const std::string& programFolder);
// The prefix the program was built to be installed under ("" when none).
const char* InstallPrefix();
// Where the settings live: the program folder when it is the player's own
// (ProgramFolderUse::Own), else $XDG_CONFIG_HOME/korvane/ (or
// ~/.config/korvane/); a shared program folder is said once on stderr.
// Ends in '/'.
std::string SettingsFolderFor(const std::string& programFolder);
// Removes what saves killed half-way left in the settings folder: our
// temporaries (the settings files' names + ".tmp" and digits) older than
// this copy of the program. Links and other names are left alone.
void RemoveStaleTemporaries(const std::string& programFolder);
// Reads kavrin.ini from the settings folder (falling back to a copy shipped
// in a read-only program folder); designed values when there is none.
SettingsRecord ReadSettingsFile(const std::string& programFolder);
// Writes the line into the settings folder; false if it could not be written
// (the old file is then left as it was).
bool WriteSettingsFile(const std::string& programFolder, const SettingsRecord& r);

// The view file beside kavrin.ini holds the desktop's own settings, one
// "key=value" per line (the settings line itself never changes for them).
// A missing key, or a missing or unreadable file, reads as "".
std::string ReadViewValue(const std::string& programFolder, std::string_view key);
// Sets one key, keeping every other line of the file as it was.
bool WriteViewValue(const std::string& programFolder, std::string_view key, std::string_view value);

// Window zoom 1..3 from the view file, or kZoomFit ("zoom=fit": the largest
// the screen holds); 1 when missing or unreadable.
inline constexpr int kZoomFit = 0;
int ReadViewZoom(const std::string& programFolder);
bool WriteViewZoom(const std::string& programFolder, int zoom);

// The three high scores (EASY, NORMAL, HARD) of games played with user stages,
// lines "easy=N", "normal=N", "hard=N" in kavrin-user-stages.ini beside
// kavrin.ini; 0 for each one missing or unreadable.
HighScoreSet ReadUserStageScores(const std::string& programFolder);
bool WriteUserStageScores(const std::string& programFolder, const HighScoreSet& s);

// Sets the key=value lines of `lines` in a small file of the settings folder
// (made if missing), keeping every other line of the file as it was; the
// file's lines are then ended with eol.
bool MergeKeyLines(const std::string& programFolder, const char* file, std::string_view lines, const char* eol);
// The most a small key=value file of the settings folder may hold.
inline constexpr size_t kKeyFileLimit = 256 * 1024;

// Says once a run, on stderr, that the settings could not be saved in the
// settings folder, and why.
void SaySettingsNotSaved(const std::string& programFolder, const std::string& why);

// The host's atomic replace (Host::WriteFileAtomic), for the desktop's own files.
bool WriteFileAtomic(const std::string& path, std::string_view text);

} // namespace kv

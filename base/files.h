// SPDX-License-Identifier: GPL-3.0-or-later
// Sequential text files by file number, as the stage script is read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

// The lowest file number not in use (1..).
int16_t FreeFile();
// Opens a file for reading under that number; false if it cannot be opened.
bool OpenForInput(int16_t fileNo, const std::string& path);
// Reads one line (CR LF or bare LF ends it; neither is kept). A line longer
// than cap - 1 characters is cut there and the rest of it skipped (before
// the next line is read, unless SkipLongLine has done it). False at end of file.
bool LineInput(int16_t fileNo, char* buf, size_t cap);
// True while the rest of a cut line is still to be skipped.
bool InLongLine(int16_t fileNo);
// Skips at most `budget` bytes of that rest, taking them off the budget;
// true once it is gone (or the file has ended), false when more is left for
// a later call.
bool SkipLongLine(int16_t fileNo, size_t& budget);
bool Eof(int16_t fileNo);
bool IsOpen(int16_t fileNo);
// Closes one file; a number not in use is left alone.
void CloseFile(int16_t fileNo);
// Closes every open file.
void CloseAllFiles();
// A regular file.
bool FileExists(const std::string& path);
// The folder with its trailing '/'; "" (no folder) stays "".
std::string WithSlash(std::string folder);

// An author's own stage folder: its stage scripts (stageN.scb) and tunes
// (*.mid) are used instead of the program folder's files of the same name,
// file by file; everything else comes from the program folder. "" (the
// default) means none. Ends in '/' once set.
void SetUserStageFolder(const std::string& folder);
const std::string& UserStageFolder();
// $XDG_DATA_HOME/korvane/stages/ ($HOME/.local/share/korvane/stages/ when
// that is unset or relative). Ends in '/'.
std::string DefaultUserStageFolder();
// A folder of the XDG base directories, with its slash: the absolute value of
// the variable (e.g. "XDG_CONFIG_HOME"), or else the home folder (HOME, then
// the password entry, then /tmp) and underHome (e.g. ".config/").
std::string XdgFolder(const char* variable, const char* underHome);
// Where the game reads the stage script or tune of this bare file name: the
// user stage folder's copy when it holds one, else the program folder's.
std::string StageFilePath(const std::string& name);
// True when the user stage folder holds any of the six stage scripts: the
// game played is then not the game's own.
bool UserStageScriptsFound();

} // namespace kv

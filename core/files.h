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
// than cap - 1 characters is cut there and the rest of it skipped. False at end of file.
bool LineInput(int16_t fileNo, char* buf, size_t cap);
bool Eof(int16_t fileNo);
bool IsOpen(int16_t fileNo);
// Closes every open file.
void CloseAllFiles();
bool FileExists(const std::string& path);

} // namespace kv

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing "kavrin.ini" and the view file beside it.
#include "base/files.h"
#include "base/program_state.h"
#include "base/seam/host.h"
#include "shell/settings_fields.h"
#include "shell/settings_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kv {
namespace {

// One number as the sequential-file input reads it: plain decimal, maybe a
// fraction; anything else (empty, letters, hex, inf) cannot be read.
bool ParseNumber(std::string_view tok, double& out) {
    if (tok.empty() || tok.size() > 40) return false;
    for (char c : tok)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) return false;
    std::string s(tok);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A number stored into a whole-number field is rounded as CInt does; one
// outside [lo, hi] cannot be read into it.
// departs: settings-out-of-range
template <typename T> void Field(std::string_view tok, T& field, double lo, double hi) {
    double v;
    if (!ParseNumber(tok, v)) return;
    double r = std::nearbyint(v);
    if (r < lo || r > hi) return;
    field = static_cast<T>(r);
}

constexpr int kFieldCount = [] {
    SettingsRecord r;
    int n = 0;
    ForEachSettingsField(r, [&](auto&, FieldRange, auto) { ++n; });
    return n;
}();

bool IsBreak(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || IsBreak(c); }

std::string ConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config/"); }

bool ReadWhole(const std::string& path, std::string& out) {
    // The file is one short line; more than this is not ours to read.
    return TheHost().ReadFile(path, out, 4096);
}

// Into the settings folder, made first if missing; a failure is said once a run.
bool WriteSettingsFolderFile(const std::string& programFolder, const char* file, std::string_view text) {
    std::string folder = SettingsFolderFor(programFolder);
    if (TheHost().MakeFolders(folder) && WriteFileAtomic(folder + file, text)) return true;
    SaySettingsNotSaved(programFolder, TheHost().LastError());
    return false;
}

} // namespace

SettingsRecord ParseSettingsLine(std::string_view text) {
    SettingsRecord r;
    std::string_view tok[kFieldCount];
    int n = 0;
    size_t p = 0;
    while (n < kFieldCount) {
        while (p < text.size() && IsBlank(text[p])) ++p;
        if (p >= text.size()) break;
        size_t start = p;
        while (p < text.size() && text[p] != ',' && !IsBreak(text[p])) ++p;
        size_t end = p;
        while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
        tok[n++] = text.substr(start, end - start);
        if (p < text.size() && text[p] == ',') ++p;
    }
    int i = 0;
    ForEachSettingsField(r, [&](auto& field, FieldRange range, auto) { Field(tok[i++], field, range.lo, range.hi); });
    return r;
}

std::string FormatSettingsLine(const SettingsRecord& r) {
    std::string s;
    auto put = [&](long long v) {
        if (!s.empty()) s += ',';
        s += std::to_string(v);
    };
    ForEachSettingsField(r, [&](const auto& field, FieldRange, auto) { put(field); });
    return s + "\r\n";
}

#ifndef KORVANE_INSTALL_PREFIX
#define KORVANE_INSTALL_PREFIX ""
#endif

const char* InstallPrefix() { return KORVANE_INSTALL_PREFIX; }

namespace {

// The path with "." and ".." taken out and its trailing '/' (the program
// folder is found as bin/../share/korvane).
std::string Lexical(const std::string& path) {
    std::vector<std::string> parts;
    size_t p = 0;
    while (p < path.size()) {
        size_t end = path.find('/', p);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(p, end - p);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        p = end + 1;
    }
    std::string out = "/";
    for (const std::string& part : parts) out += part + "/";
    return out;
}

bool UnderInstallPrefix(const std::string& folder) {
    std::string prefix = InstallPrefix();
    // A prefix of "/" would hold every folder, build trees too.
    if (prefix.empty() || prefix[0] != '/' || Lexical(prefix) == "/") return false;
    std::string f = Lexical(folder), p = Lexical(prefix);
    return f.compare(0, p.size(), p) == 0;
}

} // namespace

ProgramFolderUse ProgramFolderUseOf(const std::string& programFolder) {
    Host& host = TheHost();
    std::string pf = WithSlash(programFolder);
    if (pf[0] == '/' && UnderInstallPrefix(pf)) return ProgramFolderUse::Installed;
    if (!host.IsWritable(pf)) return ProgramFolderUse::ReadOnly;
    PathFacts f = host.Facts(pf, true);
    // departs: shared-program-folder
    if (f.uid != host.UserId() || (f.mode & 022) != 0) return ProgramFolderUse::Shared;
    return ProgramFolderUse::Own;
}

std::string SettingsFolderFor(const std::string& programFolder) {
    std::string pf = WithSlash(programFolder);
    ProgramFolderUse use = ProgramFolderUseOf(pf);
    if (use == ProgramFolderUse::Own) return pf;
    std::string config = ConfigHome() + "korvane/";
    bool& said = programState.files.sharedFolderSaid;
    if (use == ProgramFolderUse::Shared && !said) {
        said = true;
        TheHost().Say("korvane: the program folder " + pf + " can be written by other users; the settings are kept in " +
                      config + " instead");
    }
    return config;
}

void RemoveStaleTemporaries(const std::string& programFolder) {
    Host& host = TheHost();
    std::string folder = SettingsFolderFor(programFolder);
    for (const std::string& name : host.ListFolder(folder)) {
        std::string path = folder + name;
        PathFacts f = host.Facts(path, false);
        if (f.type != PathFacts::File || f.mtime >= host.StartedAt()) continue;
        for (const char* ours : {kSettingsFileName, kViewFileName, kUserScoresFileName, kKeysFileName})
            if (Host::IsTemporaryOf(name, ours)) host.Remove(path);
    }
}

SettingsRecord ReadSettingsFile(const std::string& programFolder) {
    std::string pf = WithSlash(programFolder);
    std::string folder = SettingsFolderFor(pf);
    std::string text;
    // Only a folder nobody can write into may hold a copy to start from.
    bool shipped = folder != pf && ProgramFolderUseOf(pf) == ProgramFolderUse::ReadOnly;
    if (ReadWhole(folder + kSettingsFileName, text) || (shipped && ReadWhole(pf + kSettingsFileName, text)))
        return ParseSettingsLine(text);
    return SettingsRecord{};
}

bool WriteSettingsFile(const std::string& programFolder, const SettingsRecord& r) {
    return WriteSettingsFolderFile(programFolder, kSettingsFileName, FormatSettingsLine(r));
}

namespace {

// A key=value file as it stands: every line in file order, with its key and
// value split when it has them; comments, blank and unknown lines are kept as
// they were, so a save rewrites only the line of its own key.
struct KeyLine {
    std::string key, value, text;   // key "" for a line that is not key=value
};

// False, with why, when the file is there but cannot be read whole; a
// missing file reads as no lines.
bool ReadKeyFile(const std::string& programFolder, const char* file, std::vector<KeyLine>& lines, std::string* why = nullptr) {
    lines.clear();
    std::string path = SettingsFolderFor(programFolder) + file, text;
    Host& host = TheHost();
    if (!host.ReadFile(path, text, kKeyFileLimit + 1)) {
        if (why) *why = path + " " + host.LastError();
        return !host.Exists(path);
    }
    if (text.size() > kKeyFileLimit) {
        if (why) *why = path + " is larger than 256 KB";
        return false;
    }
    size_t p = 0;
    while (p < text.size()) {
        size_t end = text.find('\n', p);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(p, end - p);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        KeyLine k;
        size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0 && line[0] != '#' && line[0] != ';') {
            k.key = line.substr(0, eq);
            k.value = line.substr(eq + 1);
        }
        k.text = std::move(line);
        lines.push_back(std::move(k));
        p = end + 1;
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> KeyLines(const std::string& programFolder, const char* file) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<KeyLine> lines;
    ReadKeyFile(programFolder, file, lines);
    for (KeyLine& k : lines)
        if (!k.key.empty()) pairs.emplace_back(std::move(k.key), std::move(k.value));
    return pairs;
}

std::string ReadKeyValue(const std::string& programFolder, const char* file, std::string_view key) {
    for (auto& [k, v] : KeyLines(programFolder, file))
        if (k == key) return v;
    return {};
}

struct KeyValue {
    std::string_view key, value;
};

// Sets each key, keeping every other line of the file as it was.
bool WriteKeyValues(const std::string& programFolder, const char* file, const std::vector<KeyValue>& set,
                    const char* eol = "\r\n") {
    std::vector<KeyLine> lines;
    // departs: view-file-kept-whole
    // A file that cannot be read whole is not rewritten from the part that could.
    std::string why;
    if (!ReadKeyFile(programFolder, file, lines, &why)) {
        SaySettingsNotSaved(programFolder, why);
        return false;
    }
    for (const auto& [key, value] : set) {
        bool found = false;
        for (KeyLine& k : lines)
            if (k.key == key) {
                k.value = value;
                k.text = k.key + "=" + k.value;
                found = true;
            }
        if (!found) lines.push_back({std::string(key), std::string(value), std::string(key) + "=" + std::string(value)});
    }
    std::string text;
    for (const KeyLine& k : lines) text += k.text + eol;
    return WriteSettingsFolderFile(programFolder, file, text);
}


bool WriteKeyValue(const std::string& programFolder, const char* file, std::string_view key, std::string_view value) {
    return WriteKeyValues(programFolder, file, {{key, value}});
}

} // namespace

bool MergeKeyLines(const std::string& programFolder, const char* file, std::string_view lines, const char* eol) {
    std::vector<KeyValue> set;
    for (size_t p = 0; p < lines.size();) {
        size_t end = lines.find('\n', p);
        if (end == std::string_view::npos) end = lines.size();
        std::string_view line = lines.substr(p, end - p);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t eq = line.find('=');
        if (eq != std::string_view::npos && eq > 0) set.push_back({line.substr(0, eq), line.substr(eq + 1)});
        p = end + 1;
    }
    return WriteKeyValues(programFolder, file, set, eol);
}

std::string ReadViewValue(const std::string& programFolder, std::string_view key) {
    return ReadKeyValue(programFolder, kViewFileName, key);
}

bool WriteViewValue(const std::string& programFolder, std::string_view key, std::string_view value) {
    return WriteKeyValue(programFolder, kViewFileName, key, value);
}

int ReadViewZoom(const std::string& programFolder) {
    std::string z = ReadViewValue(programFolder, "zoom");
    if (z == "fit") return kZoomFit;
    return z.size() == 1 && z[0] >= '1' && z[0] <= '3' ? z[0] - '0' : 1;
}

bool WriteViewZoom(const std::string& programFolder, int zoom) {
    if (zoom == kZoomFit) return WriteViewValue(programFolder, "zoom", "fit");
    if (zoom < 1 || zoom > 3) zoom = 1;
    return WriteViewValue(programFolder, "zoom", std::to_string(zoom));
}

HighScoreSet ReadUserStageScores(const std::string& programFolder) {
    HighScoreSet s;
    for (auto& [k, v] : KeyLines(programFolder, kUserScoresFileName)) {
        if (k == "easy") Field(v, s.Easy, kI32Range.lo, kI32Range.hi);
        else if (k == "normal") Field(v, s.Normal, kI32Range.lo, kI32Range.hi);
        else if (k == "hard") Field(v, s.Hard, kI32Range.lo, kI32Range.hi);
    }
    return s;
}

bool WriteUserStageScores(const std::string& programFolder, const HighScoreSet& s) {
    std::string e = std::to_string(s.Easy), n = std::to_string(s.Normal), h = std::to_string(s.Hard);
    return WriteKeyValues(programFolder, kUserScoresFileName, {{"easy", e}, {"normal", n}, {"hard", h}});
}

void SaySettingsNotSaved(const std::string& programFolder, const std::string& why) {
    bool& said = programState.files.settingsFailureSaid;
    if (said) return;
    said = true;
    TheHost().Say("korvane: the settings could not be saved in " + SettingsFolderFor(programFolder) + " (" +
                  (why.empty() ? std::string("the file is read-only") : why) + ")");
}

bool WriteFileAtomic(const std::string& path, std::string_view text) { return TheHost().WriteFileAtomic(path, text); }

} // namespace kv

#include "shell/replay_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kv {
namespace fs = std::filesystem;

std::unique_ptr<FileReplaySink> FileReplaySink::Open(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return nullptr;
    return std::unique_ptr<FileReplaySink>(new FileReplaySink(f, path));
}

FileReplaySink::~FileReplaySink() {
    if (f_) std::fclose(f_);
}

void FileReplaySink::Write(const char* data, size_t size) {
    if (!f_) return;
    std::fwrite(data, 1, size, f_);
    std::fflush(f_);
}

void FileReplaySink::Finish(int32_t frames, int32_t score, int16_t difficulty) {
    if (!f_) return;
    std::fclose(f_);
    f_ = nullptr;
    if (keepFolder.empty()) return;
    std::error_code ec;
    if (frames == 0) {
        fs::remove(path_, ec);
        return;
    }
    fs::rename(path_, fs::path(keepFolder) / ReplayFileName(started, difficulty, score), ec);
    PruneReplays(keepFolder, keep);
}

std::string ReplayFileName(std::time_t t, int16_t difficulty, int32_t score) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[96];
    std::strftime(b, sizeof b, "%Y%m%d-%H%M%S", &tm);
    return std::string(b) + "-" + DifficultyName(difficulty) + "-" + std::to_string(score) + ".kvr";
}

void PruneReplays(const std::string& folder, int keep) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".kvr") files.push_back(e.path());
    if (static_cast<int>(files.size()) <= keep) return;
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + static_cast<size_t>(keep) < files.size(); ++i) fs::remove(files[i], ec);
}

std::unique_ptr<ReplaySink> OpenReplayInFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::time_t now = std::time(nullptr);
    // Named for the score once the game is over; until then (and after a crash) it reads 0.
    auto sink = FileReplaySink::Open((fs::path(folder) / ReplayFileName(now, CheckedDifficulty(), 0)).string());
    if (!sink) return nullptr;
    sink->keepFolder = folder;
    sink->started = now;
    return sink;
}

} // namespace kv

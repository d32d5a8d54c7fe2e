#include "shell/replay_files.h"

#include <algorithm>
#include <vector>

#include "platform/host.h"

namespace kv {
namespace {

// The replay folder has always been made open to whoever the umask lets in
// (unlike the settings folder), and stays so.
constexpr unsigned kReplayFolderMode = 0777;

std::string InFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

bool IsReplayName(const std::string& name) {
    // ".kvr" alone is a hidden file with no extension, not a replay.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".kvr") == 0;
}

} // namespace

std::unique_ptr<FileReplaySink> FileReplaySink::Open(const std::string& path) {
    std::unique_ptr<HostWriteFile> file = TheHost().OpenWrite(path);
    if (!file) return nullptr;
    return std::unique_ptr<FileReplaySink>(new FileReplaySink(std::move(file), path));
}

FileReplaySink::FileReplaySink(std::unique_ptr<HostWriteFile> file, std::string path)
    : file_(std::move(file)), path_(std::move(path)) {}

FileReplaySink::~FileReplaySink() = default;

void FileReplaySink::Write(const char* data, size_t size) {
    // A full disk loses the frames that do not fit; the game goes on.
    if (file_) file_->Write(data, size);
}

void FileReplaySink::Finish(int32_t frames, int32_t score, int16_t difficulty) {
    if (!file_) return;
    file_.reset();
    if (keepFolder.empty()) return;
    Host& host = TheHost();
    if (frames == 0) {
        host.Remove(path_);
        return;
    }
    host.Rename(path_, InFolder(keepFolder, ReplayFileName(started, difficulty, score)));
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
    Host& host = TheHost();
    std::vector<std::string> files = host.ListFolder(folder);
    std::erase_if(files, [](const std::string& name) { return !IsReplayName(name); });
    if (static_cast<int>(files.size()) <= keep) return;
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + static_cast<size_t>(keep) < files.size(); ++i) host.Remove(InFolder(folder, files[i]));
}

std::unique_ptr<ReplaySink> OpenReplayInFolder(const std::string& folder) {
    // A folder that cannot be made shows in the file that cannot then be opened.
    TheHost().MakeFolders(folder, kReplayFolderMode);
    std::time_t now = std::time(nullptr);
    // Named for the score once the game is over; until then (and after a crash) it reads 0.
    auto sink = FileReplaySink::Open(InFolder(folder, ReplayFileName(now, CheckedDifficulty(), 0)));
    if (!sink) return nullptr;
    sink->keepFolder = folder;
    sink->started = now;
    return sink;
}

} // namespace kv

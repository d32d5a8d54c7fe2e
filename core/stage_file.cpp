#include "core/stage_file.h"

#include "platform/host.h"

namespace kv {

bool StageFile::Open(const std::string& path) {
    Close();
    auto h = std::make_shared<Handle>();
    h->file = TheHost().OpenRead(path);
    if (!h->file) return false;
    open_ = true;
    path_ = path;
    handle_ = std::move(h);
    return true;
}

void StageFile::Close() { *this = StageFile{}; }

HostFile* StageFile::AtPlace() {
    if (!open_) return nullptr;
    if (handle_ && handle_->at == place_) return handle_->file.get();
    // Another copy has read on through the shared handle: this one takes a
    // handle of its own at its own place.
    auto h = std::make_shared<Handle>();
    h->file = TheHost().OpenRead(path_);
    handle_.reset();
    if (!h->file) return nullptr;
    while (h->at < place_ && h->file->Get() >= 0) ++h->at;
    if (h->at < place_) return nullptr;   // the file has become shorter
    handle_ = std::move(h);
    return handle_->file.get();
}

int StageFile::Get() {
    HostFile* f = AtPlace();
    if (!f) return -1;
    int c = f->Get();
    if (c >= 0) {
        ++place_;
        ++handle_->at;
    }
    return c;
}

int StageFile::Peek() {
    HostFile* f = AtPlace();
    return f ? f->Peek() : -1;
}

} // namespace kv

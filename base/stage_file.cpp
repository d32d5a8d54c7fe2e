// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/stage_file.h"

#include "base/seam/host.h"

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

void StageFile::Resume(const std::string& path, uint64_t place, bool inLongLine) {
    Close();
    open_ = true;
    path_ = path;
    place_ = place;
    inLongLine_ = inLongLine;
}

void StageFile::CopyPlace(const StageFile& from) {
    open_ = from.open_;
    path_ = from.path_;
    place_ = from.place_;
    inLongLine_ = from.inLongLine_;
    handle_.reset();
}

HostFile* StageFile::AtPlace() {
    if (!open_) return nullptr;
    if (!handle_ || handle_->at != place_) handle_ = Reopened();
    return handle_->file.get();
}

// Another copy has read on through the shared handle: this one opens a handle
// of its own and moves it on to its place. A file that can no longer be
// opened, or has become shorter than the place, reads as ended from there,
// without being looked for again at every read.
std::shared_ptr<StageFile::Handle> StageFile::Reopened() const {
    auto h = std::make_shared<Handle>();
    h->file = TheHost().OpenRead(path_);
    while (h->file && h->at < place_) {
        if (h->file->Get() < 0) h->file.reset();
        else ++h->at;
    }
    h->at = place_;
    return h;
}

int StageFile::Get() {
    HostFile* f = AtPlace();
    if (!f) return -1;
    int c = f->Get();
    if (c >= 0) {
        ++place_;
        handle_->at = place_;
    }
    return c;
}

int StageFile::SkipLine(size_t most, size_t& taken) {
    HostFile* f = AtPlace();
    if (!f) return -1;
    size_t before = taken;
    int r = f->SkipLine(most, taken);
    place_ += taken - before;
    handle_->at = place_;
    return r;
}

int StageFile::Peek() {
    HostFile* f = AtPlace();
    return f ? f->Peek() : -1;
}

} // namespace kv

// SPDX-License-Identifier: GPL-3.0-or-later
// The picture table: every sheet and screen picture with its size and layout,
// filled at start-up from the pictures built into the program.
#include "media/render/pictures.h"

#include <cstring>
#include <array>
#include <string>

#include "base/seam/host.h"
#include "media/embedded.h"

namespace kv {

namespace {

Picture pictures[kPictureCount];

using Entries = std::array<PictureEntry, kPictureCount>;

const Entries& TheEntries() {
    static const Entries entries = [] {
        Entries t{};
        for (int i = 0; i < kPictureCount; ++i) t[i] = {kPictureTable[i], &pictures[i]};
        return t;
    }();
    return entries;
}

} // namespace

Picture& Pic(PicId id) { return pictures[static_cast<int>(id)]; }

const PictureEntry* PictureTable(int& count) {
    count = kPictureCount;
    return TheEntries().data();
}

const PictureEntry* FindPictureEntry(const char* name) {
    for (const PictureEntry& p : TheEntries())
        if (std::strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

void LoadPictures() {
    for (const PictureEntry& entry : TheEntries()) {
        const EmbeddedPicture* e = FindEmbeddedPicture(entry.name);
        if (!e) {
            entry.pic->Resize(entry.w, entry.h, 0);
            continue;
        }
        // A built-in bitmap of another size is a broken build: the sheet
        // layouts would cut the wrong frames, so refuse to run at all.
        if (e->w != entry.w || e->h != entry.h || !e->px)
            TheHost().Fatal(std::string("built-in picture ") + entry.name + " is " + std::to_string(e->w) + " x " +
                            std::to_string(e->h) + ", the table needs " + std::to_string(entry.w) + " x " +
                            std::to_string(entry.h));
        entry.pic->Resize(entry.w, entry.h);
        std::memcpy(entry.pic->px.data(), e->px, entry.pic->px.size());
    }
}

} // namespace kv

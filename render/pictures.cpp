// The picture table: every sheet and screen picture with its size and layout,
// filled at start-up from the pictures built into the program.
#include "render/pictures.h"

#include <cstring>
#include <array>
#include <string>
#include <string_view>

#include "assets/embedded.h"
#include "platform/host.h"

namespace kv {

Picture chrMychr, chrBomb, picMeterBar, picMeterWaku, chrMytama, chrStar;
Picture chrEnemy[30];
Picture chrBoss[6];
Picture chrEntama[5];
Picture chrHibana, picTitle, picOrlen, picStage, picNumber, picReady, picClear,
    picPaused, picWarn, picOver, picCongratu, picEnd1, picEnd2, picEnd3, picSplash;

namespace {

// The game's picture of a table row, by its name.
Picture* PictureNamed(std::string_view name) {
    auto numbered = [name](std::string_view prefix, Picture* pics, int n) -> Picture* {
        if (name.substr(0, prefix.size()) != prefix) return nullptr;
        for (int k = 0; k < n; ++k)
            if (name.substr(prefix.size()) == std::to_string(k)) return &pics[k];
        return nullptr;
    };
    if (Picture* p = numbered("chrEnemy", chrEnemy, 30)) return p;
    if (Picture* p = numbered("chrBoss", chrBoss, 6)) return p;
    if (Picture* p = numbered("chrEntama", chrEntama, 5)) return p;
    static const struct { std::string_view name; Picture* pic; } kSingles[] = {
        {"chrMychr", &chrMychr}, {"chrBomb", &chrBomb}, {"picMeterBar", &picMeterBar},
        {"picMeterWaku", &picMeterWaku}, {"chrMytama", &chrMytama}, {"chrStar", &chrStar},
        {"chrHibana", &chrHibana}, {"picTitle", &picTitle}, {"picOrlen", &picOrlen}, {"picStage", &picStage},
        {"picNumber", &picNumber}, {"picReady", &picReady}, {"picClear", &picClear}, {"picPaused", &picPaused},
        {"picWarn", &picWarn}, {"picOver", &picOver}, {"picCongratu", &picCongratu}, {"picEnd1", &picEnd1},
        {"picEnd2", &picEnd2}, {"picEnd3", &picEnd3}, {"picSplash", &picSplash}};
    for (const auto& s : kSingles)
        if (s.name == name) return s.pic;
    return nullptr;
}

using Table = std::array<PictureEntry, kPictureCount>;

const Table& Entries() {
    static const Table table = [] {
        Table t{};
        for (int i = 0; i < kPictureCount; ++i) {
            t[i] = {kPictureTable[i], PictureNamed(kPictureTable[i].name)};
            // A table row without its picture is a broken build.
            if (!t[i].pic)
                TheHost().Fatal(std::string("picture ") + kPictureTable[i].name + " of the table has no picture in the game");
        }
        return t;
    }();
    return table;
}

} // namespace

const PictureEntry* PictureTable(int& count) {
    count = kPictureCount;
    return Entries().data();
}

const PictureEntry* FindPictureEntry(const char* name) {
    for (const PictureEntry& p : Entries())
        if (std::strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

void LoadPictures() {
    for (const PictureEntry& entry : Entries()) {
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pictures: every sheet and screen picture of the picture table,
// one Picture for each row, reached by its PicId.
#pragma once
#include "media/render/picture_table.h"
#include "media/render/surface.h"

namespace kv {

// The picture of a row of the picture table.
Picture& Pic(PicId id);

// One row of the picture table (media/render/picture_table.h) with the picture it fills.
struct PictureEntry : PictureSpec {
    Picture* pic;
};
// The rows, kPictureCount of them, in PicId order.
const PictureEntry* PictureTable(int& count);
// The row of that window name; nullptr when there is none.
const PictureEntry* FindPictureEntry(const char* name);

// Loads every picture from the pictures built into the program; a picture
// that is not built in is left blank (black) at its table size; one of
// another size than the table's stops the program with a message.
void LoadPictures();

} // namespace kv

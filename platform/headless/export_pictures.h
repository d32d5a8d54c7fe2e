// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
namespace kv {
// Writes every built-in picture as DIR/NAME.png and DIR/contact.png (all of
// them labelled on mid-grey, masks applied). Returns an error text, or "".
std::string ExportPictures(const std::string& dir);
} // namespace kv

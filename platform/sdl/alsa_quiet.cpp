// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/alsa_quiet.h"

#include <alsa/asoundlib.h>

namespace kv {
namespace {
void Ignore(const char*, int, const char*, int, const char*, ...) {}
} // namespace

// SDL opens the same libasound that this links, so the handler holds for its tries too.
void QuietAlsa() { snd_lib_error_set_handler(&Ignore); }

} // namespace kv

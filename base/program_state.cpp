// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/program_state.h"

namespace kv {

ProgramState programState;

} // namespace kv

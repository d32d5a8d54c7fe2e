#include "core/program_state.h"

namespace kv {

ProgramState programState;

} // namespace kv

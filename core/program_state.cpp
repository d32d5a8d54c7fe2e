#include "core/program_state.h"

namespace kv {

ProgramState programState;

void ResetProgramStateMembers() { programState = ProgramState{}; }

} // namespace kv

// Placeholder until this part is built.
#include "script/script.h"
namespace kv {
void StepScript() {}
int16_t EvalScriptValue(char*) { return 0; }
} // namespace kv

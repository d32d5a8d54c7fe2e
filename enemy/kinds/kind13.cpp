// Placeholder until this part is built.
#include "enemy/kinds/kinds.h"
namespace kv {
int16_t Kind13() { return 0; }
} // namespace kv

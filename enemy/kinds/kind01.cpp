// Placeholder until this part is built.
#include "enemy/kinds/kinds.h"
namespace kv {
int16_t Kind1() { return 0; }
} // namespace kv

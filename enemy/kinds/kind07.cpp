// Placeholder until this part is built.
#include "enemy/kinds/kinds.h"
namespace kv {
int16_t Kind7() { return 0; }
} // namespace kv

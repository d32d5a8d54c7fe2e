// Placeholder until this part is built.
#include "enemy/bosses/bosses.h"
namespace kv {
int16_t Boss129() { return -1; }
} // namespace kv

// Placeholder until this part is built.
#include "enemy/bosses/bosses.h"
namespace kv {
int16_t Boss128() { return -1; }
} // namespace kv

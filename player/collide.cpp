// Placeholder until this part is built.
#include "player/collide.h"
namespace kv {
void CheckHits() {}
} // namespace kv

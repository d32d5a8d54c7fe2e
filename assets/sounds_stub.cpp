// No sounds are built in yet: every effect is silent.
#include "assets/embedded.h"
namespace kv {
const EmbeddedSound* FindEmbeddedSound(int) { return nullptr; }
} // namespace kv

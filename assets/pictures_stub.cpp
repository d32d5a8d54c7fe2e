// No pictures are built in yet: every lookup misses and the loader draws blanks.
#include "assets/embedded.h"
namespace kv {
const EmbeddedPicture* FindEmbeddedPicture(const char*) { return nullptr; }
} // namespace kv

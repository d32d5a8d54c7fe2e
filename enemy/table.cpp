// Placeholder until this part is built.
#include "enemy/table.h"
namespace kv {
Behaviour BehaviourOf(int) { return nullptr; }
void UpdateEnemies() {}
} // namespace kv

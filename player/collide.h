#pragma once
namespace kv {
// Shots against enemies, kills and their points, bullets against the ship.
void CheckHits();
} // namespace kv

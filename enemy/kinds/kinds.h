// One behaviour per ordinary kind; each returns its BehaviourFrame.
#pragma once
#include <cstdint>
namespace kv {
// Thirty behaviours that take no arguments and hand back a single 16-bit number, numbered like the
// rows 0 to 29 of kOrdinary in enemy/spawn.cpp; the bosses, 128 to 133, are not among them.
int16_t Kind0();
int16_t Kind1();
int16_t Kind2();
int16_t Kind3();
int16_t Kind4();
int16_t Kind5();
int16_t Kind6();
int16_t Kind7();
int16_t Kind8();
int16_t Kind9();
int16_t Kind10();
int16_t Kind11();
int16_t Kind12();
int16_t Kind13();
int16_t Kind14();
int16_t Kind15();
int16_t Kind16();
int16_t Kind17();
int16_t Kind18();
int16_t Kind19();
int16_t Kind20();
int16_t Kind21();
int16_t Kind22();
int16_t Kind23();
int16_t Kind24();
int16_t Kind25();
int16_t Kind26();
int16_t Kind27();
int16_t Kind28();
int16_t Kind29();
} // namespace kv

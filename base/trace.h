// SPDX-License-Identifier: GPL-3.0-or-later
// Observation points for the headless runner's trace. Null by default, so
// the desktop game pays one pointer test per event.
#pragma once
#include <cstdint>
#include <string_view>

namespace kv {

class Tracer {
public:
    virtual ~Tracer() = default;
    virtual void Spawn(int slot, int kind, int x, int y, int life) = 0;
    virtual void Kill(int slot, int kind, int32_t points, int mult) = 0;
    virtual void Score(int32_t score) = 0;
    virtual void Hit(int shield) = 0;
    virtual void ScriptLine(std::string_view text) = 0;
};

extern Tracer* tracer;

} // namespace kv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/trace.h"
namespace kv { Tracer* tracer = nullptr; }

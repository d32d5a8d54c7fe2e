#include "core/trace.h"
namespace kv { Tracer* tracer = nullptr; }

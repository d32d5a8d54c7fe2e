// A low layer's file that reaches up: the check must refuse it.
#include "high.h"

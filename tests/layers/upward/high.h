// The higher layer.
#include "low.h"

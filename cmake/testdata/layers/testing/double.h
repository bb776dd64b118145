// A double that reaches up into the kit.
#include "text/status.h"
#include "voice/kit.h"

namespace norvane {}

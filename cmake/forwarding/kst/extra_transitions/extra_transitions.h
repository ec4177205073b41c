// Moved: the extra transitions is the module kst/transition/extra. This path is kept, installed
// only, so that games written against the earlier layout still build.
#pragma once
#include "kst/transition/extra/extra_transitions.h"

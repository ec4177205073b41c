// Moved: the transition table is the module kst/transition/kinds. This path is kept, installed
// only, so that games written against the earlier layout still build.
#pragma once
#include "kst/transition/kinds/transition.h"

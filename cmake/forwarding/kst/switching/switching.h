// Moved: switching with a transition is the module kst/transition/switching. This path is kept, installed
// only, so that games written against the earlier layout still build.
#pragma once
#include "kst/transition/switching/switching.h"

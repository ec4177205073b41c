// Moved: switching with a transition is the module kst/switching. This path is kept, installed
// only, so that games written against the earlier layout still build.
#pragma once
#include "kst/switching/switching.h"

// Moved: the image filters is the module kst/filter. This path is kept, installed
// only, so that games written against the earlier layout still build.
#pragma once
#include "kst/filter/filter.h"

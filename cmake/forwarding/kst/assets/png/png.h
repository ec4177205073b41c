// Moved: the PNG decoder is the module kst/png. This path is kept, installed only, so that
// games written against the earlier layout still build.
#pragma once
#include "kst/png/png.h"

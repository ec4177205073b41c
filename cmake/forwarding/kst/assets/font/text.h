// Moved: text drawing is the module kst/font. This path is kept, installed
// only, so that games written against the earlier layout still build.
#pragma once
#include "kst/font/text.h"

# The headers a game includes: the engine's API. Only these are installed; every other header
# is internal to its module and stays in the tree. The last group is not API but is included
# by public headers: draw.h's inline drawing calls reach the row functions, and the math
# rounding helpers share the pixel code's rule.
set(KST_PUBLIC_HEADERS
  platform/platform.h
  platform/event.h
  platform/text_input.h
  platform/image_buffer.h
  platform/headless/headless.h
  kst/event/event.h
  kst/engine/engine.h
  kst/engine/gamepad.h
  kst/engine/frame_pacing.h
  kst/engine/fixed_step.h
  kst/overlay/frame_overlay.h
  kst/transition/switching/switching.h
  kst/gametest/gametest.h
  kst/math/geometry.h
  kst/math/min_max.h
  kst/math/random_int.h
  kst/math/rounding.h
  kst/math/weighted_table.h
  kst/math/wrap.h
  kst/imaging/image.h
  kst/imaging/draw.h
  kst/imaging/blend_modes.h
  kst/imaging/resize.h
  kst/draw2d/sprite.h
  kst/draw2d/shapes.h
  kst/png/png.h
  kst/png/png_write.h
  kst/font/bitmap_font.h
  kst/font/font_format.h
  kst/font/text.h
  kst/font/default_font.h
  kst/truetype/truetype.h
  kst/color/color.h
  kst/color/hsl_color.h
  kst/animation/easing/easing.h
  kst/animation/tween/tween.h
  kst/filter/filter.h
  kst/transition/kinds/transition.h
  kst/transition/extra/extra_transitions.h
  kst/audio/audio.h

  kst/imaging/blend_rows.h
  platform/pixels/put_image_rows.h
  platform/common/rounding.h
)

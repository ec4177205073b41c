# Sprites, sprite sheets and shapes, on the headless window.
kst_test(test_draw2d SOURCES draw2d/*_test.cpp DEPS kst_draw2d kst_backend_headless)

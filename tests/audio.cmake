# The sound module: the decoders against sox and oggdec, refusals, the mix against its rule on
# the headless device, music streaming, and the SDL device through SDL's disk and dummy drivers.
kst_test(test_audio SOURCES audio/*_test.cpp DEPS kst_audio kst_backend_headless)
# The SDL device, through SDL's disk and dummy audio drivers (no sound card needed).
kst_test(test_audio_sdl SOURCES audio/sdl/*_test.cpp DEPS kst_audio kst_backend_sdl)

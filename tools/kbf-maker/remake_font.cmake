# Runs kbf-maker with ARGS on FONT into OUTPUT and fails unless OUTPUT matches EXPECTED byte for byte.
execute_process(COMMAND ${MAKER} ${ARGS} ${FONT} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kbf-maker failed with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}: remake it with kbf-maker ${ARGS}")
endif()

# Runs CMD (a ;-list) and passes only when it exits non-zero and its output
# matches MESSAGE.
# DATA, when given, is emptied first so every run starts from a new profile.
if(DATA)
  file(REMOVE_RECURSE "${DATA}")
endif()
execute_process(COMMAND ${CMD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "expected a failure, got exit 0:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${MESSAGE}")
  message(FATAL_ERROR "output lacks \"${MESSAGE}\":\n${out}${err}")
endif()

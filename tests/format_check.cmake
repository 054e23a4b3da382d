# Fails when a tracked C++ file differs from what clang-format would make of it.
execute_process(COMMAND ${GIT} ls-files *.cpp *.h WORKING_DIRECTORY ${SOURCE}
                OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${SOURCE}")
endif()
string(REPLACE "\n" ";" files "${files}")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} WORKING_DIRECTORY ${SOURCE}
                RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${out}\nsome files are not formatted: run ./sizzlora.sh format")
endif()
message(STATUS "every C++ file matches .clang-format")

# The fuzz build (-DQX48DN_FUZZ=ON, see ./fuzz): everything compiled by clang
# with libFuzzer's coverage, AddressSanitizer and UndefinedBehaviorSanitizer.
# Undefined behaviour aborts like a memory error, and the checks that only a
# debug build makes (NDEBUG unset) stay on, so that each is a finding.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz build needs clang: configure it with -DCMAKE_CXX_COMPILER=clang++")
endif()
set(CMAKE_BUILD_TYPE Debug CACHE STRING "" FORCE)
add_compile_options(-O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
                    -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)

# libFuzzer builds of the fuzz targets in tests/fuzz (clang only). Everything is instrumented for
# coverage and built with the address and undefined-behaviour sanitizers; the targets link the
# fuzzer's own main. Without this option the targets still build as replay programs.
option(BUILD_FUZZERS "Build the libFuzzer targets (clang)" OFF)

if(BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BUILD_FUZZERS needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# RapidJSON 1.1.0 trips clang's pointer-overflow check inside its own stack code on every parse:
# that one check is left out in its headers, and nowhere else.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (SANITIZE OR BUILD_FUZZERS))
  add_compile_options(
    "-fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/cmake/rapidjson-ubsan.ignorelist")
endif()

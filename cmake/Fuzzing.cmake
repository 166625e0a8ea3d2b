# Coverage-guided fuzzing with clang's libFuzzer: SIXDICE_FUZZ instruments every target for coverage,
# with ASan and UBSan, and builds the targets of tests/fuzz as libFuzzer binaries (scripts/fuzz.sh).
option(SIXDICE_FUZZ "Build the fuzz targets of tests/fuzz as libFuzzer binaries (needs clang)" OFF)
if(SIXDICE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "SIXDICE_FUZZ needs clang for libFuzzer, not ${CMAKE_CXX_COMPILER_ID}: configure "
                            "a fresh build folder with CC=clang CXX=clang++ (scripts/fuzz.sh does)")
    endif()
    if(NOT SIXDICE_SANITIZE STREQUAL "")
        message(FATAL_ERROR "SIXDICE_FUZZ brings its own sanitizers (ASan and UBSan): leave SIXDICE_SANITIZE "
                            "empty, not '${SIXDICE_SANITIZE}'")
    endif()
    if(NOT SIXDICE_BUILD_TESTS)
        message(FATAL_ERROR "SIXDICE_FUZZ builds the fuzz targets of tests/fuzz: leave SIXDICE_BUILD_TESTS on")
    endif()
    # fuzzer-no-link: the coverage counters everywhere; only the targets link libFuzzer and its main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

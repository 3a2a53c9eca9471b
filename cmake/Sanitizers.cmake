# Sanitizers for the whole tree.
#   -DTARNWICK_SANITIZE=ON   AddressSanitizer (with its LeakSanitizer) and UndefinedBehaviorSanitizer.
#                            Every undefined behaviour stops the process, as a failed check does.
#   -DTARNWICK_FUZZ=ON       also the coverage that libFuzzer steers by, and the fuzz targets of
#                            Tests/Fuzz (clang only; a build folder of its own, see scripts/fuzz.sh).
if(TARNWICK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  set(TARNWICK_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
# The vptr check of UBSan is left out: it needs the type information of every class whose objects
# cross a module's boundary, and modules export only what carries their API macro (and a reloaded
# module is a second copy of its classes).
if(TARNWICK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()

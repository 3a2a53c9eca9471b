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
#
# The sanitizer build for the tests is compiled with -O1 and line tables only: reports still name
# every function, file and line, and the build costs about half of -O2 with full debug information
# (it is one of the CI's three builds). The fuzz targets keep the build type's optimisation, for
# their executions per second.
if(TARNWICK_SANITIZE)
  if(NOT TARNWICK_FUZZ)
    add_compile_options(-O1 -g1)
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # gcc's may-be-uninitialized analysis loses track of the flag that guards a read once the
  # sanitizers instrument the code (an unset TOptional's value, an empty TFunction's buffer read
  # behind its null check): there it reports reads that never happen. The editor and game builds
  # keep the warning, with the optimisation it was made for.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()

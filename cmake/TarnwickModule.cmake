# Helpers that give every module the same shape:
#   tarnwick_module(<Name> [ENGINE] [ROOT <dir>] [DEPS <modules...>] [LIBS <libraries...>])
#     A shared library built from <dir>/Private/**.cpp. Its include path holds its own Public/ and
#     Private/ folders and, through DEPS, the Public/ folders of the modules it depends on.
#     <NAME>_API marks what the module exports. ENGINE marks an engine module (IS_ENGINE_MODULE=1):
#     its IMPLEMENT_MODULE registers the module statically instead of exporting InitializeModule.
#   tarnwick_module_tests(<Name> DEPS <targets...>)
#     One GoogleTest program from Tests/<Name>/*.cpp, each test registered with CTest.

function(tarnwick_module Name)
  cmake_parse_arguments(ARG "ENGINE" "ROOT" "DEPS;LIBS" ${ARGN})
  if(NOT ARG_ROOT)
    set(ARG_ROOT "${CMAKE_SOURCE_DIR}/Engine/${Name}")
  endif()
  file(GLOB_RECURSE Sources CONFIGURE_DEPENDS "${ARG_ROOT}/Private/*.cpp" "${ARG_ROOT}/Private/*.c")
  add_library(${Name} SHARED ${Sources})
  string(TOUPPER "${Name}" Upper)
  target_compile_definitions(${Name} PUBLIC "${Upper}_API=__attribute__((visibility(\"default\")))")
  target_include_directories(${Name} PUBLIC "${ARG_ROOT}/Public" PRIVATE "${ARG_ROOT}/Private")
  target_link_libraries(${Name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_LIBS})
  if(ARG_ENGINE)
    target_compile_definitions(${Name} PRIVATE IS_ENGINE_MODULE=1)
  endif()
  # The module manager finds a module's library as lib<Name>.so in the binaries folder.
  set_target_properties(${Name} PROPERTIES OUTPUT_NAME "${Name}")
endfunction()

function(tarnwick_module_tests Name)
  if(NOT TARNWICK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB Sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Tests/${Name}/*.cpp")
  if(NOT Sources)
    return()
  endif()
  set(Target "${Name}Tests")
  add_executable(${Target} ${Sources} ${ARG_SOURCES})
  target_include_directories(${Target} PRIVATE "${CMAKE_SOURCE_DIR}/Tests/${Name}" "${CMAKE_SOURCE_DIR}/Tests/Common")
  target_link_libraries(${Target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # Test programs spend their time being compiled, not running (the whole suite runs in seconds):
  # unoptimised they build in about two thirds of the time. The code they test stays optimised.
  target_compile_options(${Target} PRIVATE -O0)
  gtest_discover_tests(${Target}
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TARNWICK_BINARIES_DIR=${TARNWICK_BINARIES_DIR}")
endfunction()

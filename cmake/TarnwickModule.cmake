# Helpers that give every module the same shape:
#   tarnwick_module(<Name> [ENGINE] [ROOT <dir>] [DEPS <modules...>] [LIBS <libraries...>])
#     A shared library built from <dir>/Private/**.cpp. Its include path holds its own Public/ and
#     Private/ folders and, through DEPS, the Public/ folders of the modules it depends on.
#     <NAME>_API marks what the module exports. ENGINE marks an engine module (IS_ENGINE_MODULE=1):
#     its IMPLEMENT_MODULE registers the module statically instead of exporting InitializeModule.
#     Game modules are made the same way, from their own folder (see Templates/GameModule).
#   tarnwick_project_modules(<descriptor>)
#     Every module that the project descriptor's "Modules" list names, from Source/<Name>/ beside the
#     descriptor (its CMakeLists.txt calls tarnwick_module). The build configures itself again when
#     the descriptor changes, so a module added to it is built by the next build of the host.
#   tarnwick_module_tests(<Name> DEPS <targets...>)
#     One GoogleTest program from Tests/<Name>/*.cpp, each test registered with CTest (with the
#     properties TARNWICK_TEST_TEMPORARY_PROPERTIES, which Tests/CMakeLists.txt sets).
#   tarnwick_own_folder(<dir>)
#     add_subdirectory(<dir>) for a folder of the repository's own code (the engine, the plugin, the
#     game module, the host, the benchmarks, the tests): while TARNWICK_WARNINGS_AS_ERRORS is on (the
#     default), every target made there compiles with warnings as errors (CMake's
#     COMPILE_WARNING_AS_ERROR, -Werror for gcc and clang). Third-party code is not ours to fix:
#     Dear ImGui's sources build with -w, and gtest's and SDL's headers come through imported
#     targets, whose include folders are system folders.
#
# A game team's own module, added with a plain add_subdirectory and built by tarnwick_module, keeps
# its warnings as warnings. Its folder's CMakeLists.txt opts in with
#   set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
# before tarnwick_module; a single target of the repository opts out with
#   set_target_properties(<Target> PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
# and one build opts out entirely with -DTARNWICK_WARNINGS_AS_ERRORS=OFF (or cmake's own
# --compile-no-warning-as-error).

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
  set_property(GLOBAL APPEND PROPERTY TARNWICK_MODULE_TARGETS ${Name})
endfunction()

function(tarnwick_project_modules Descriptor)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${Descriptor}")
  get_filename_component(ProjectDir "${Descriptor}" DIRECTORY)
  get_filename_component(DescriptorName "${Descriptor}" NAME)
  file(READ "${Descriptor}" Json)
  string(JSON Count ERROR_VARIABLE NoModules LENGTH "${Json}" Modules)
  if(NoModules)
    return()
  endif()
  set(Names "")
  if(Count GREATER 0)
    math(EXPR Last "${Count} - 1")
    foreach(Index RANGE ${Last})
      string(JSON Name GET "${Json}" Modules ${Index} Name)
      list(APPEND Names "${Name}")
      # A module this build already has (one imported from the engine build it is built against).
      if(TARGET ${Name})
        continue()
      endif()
      if(NOT EXISTS "${ProjectDir}/Source/${Name}/CMakeLists.txt")
        message(FATAL_ERROR "${DescriptorName} lists the module ${Name}, but ${ProjectDir}/Source/${Name}/CMakeLists.txt "
          "does not exist: a module is a folder Source/<Name>/ whose CMakeLists.txt calls tarnwick_module(<Name> ...) "
          "(start from Templates/GameModule)")
      endif()
      add_subdirectory("${ProjectDir}/Source/${Name}" "${CMAKE_BINARY_DIR}/ProjectModules/${Name}")
      if(NOT TARGET ${Name})
        message(FATAL_ERROR "Source/${Name}/CMakeLists.txt defines no target ${Name}: its tarnwick_module line must name the module as ${DescriptorName} does")
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY TARNWICK_PROJECT_MODULES "${Names}")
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
    PROPERTIES ENVIRONMENT "TARNWICK_BINARIES_DIR=${TARNWICK_BINARIES_DIR}" ${TARNWICK_TEST_TEMPORARY_PROPERTIES})
endfunction()

# A function, so the setting stays with the folders added through it: a plain add_subdirectory after
# them does not inherit it.
function(tarnwick_own_folder Dir)
  if(TARNWICK_WARNINGS_AS_ERRORS)
    if(CMAKE_VERSION VERSION_LESS 3.24)
      message(WARNING "CMake ${CMAKE_VERSION} cannot build with warnings as errors (3.24 and later can): warnings stay warnings")
    endif()
    set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
  endif()
  add_subdirectory(${Dir})
endfunction()

# Checks that the plugin's sources use no name that only the stand-in engine has: every name of
# the list (the first word of each line that is not empty or a comment) is looked for as a whole
# word in every source and header under the given folders.
#
#   cmake -DNames=Engine/StandInOnlyNames.txt -DSources=Source/ImGui[,Folder...] -P CheckStandInOnlyNames.cmake
cmake_minimum_required(VERSION 3.16)

string(REPLACE "," ";" Sources "${Sources}")

file(STRINGS "${Names}" Lines)
set(NameList "")
foreach(Line IN LISTS Lines)
  if(Line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT Line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]+[^ \t]")
    message(FATAL_ERROR "${Names}: '${Line}' is not a name followed by its reason")
  endif()
  list(APPEND NameList "${CMAKE_MATCH_1}")
endforeach()
if(NOT NameList)
  message(FATAL_ERROR "${Names}: no names")
endif()

set(Found "")
foreach(Folder IN LISTS Sources)
  if(NOT IS_DIRECTORY "${Folder}")
    message(FATAL_ERROR "no source folder ${Folder}")
  endif()
  file(GLOB_RECURSE Files "${Folder}/*.h" "${Folder}/*.cpp" "${Folder}/*.inl")
  foreach(File IN LISTS Files)
    file(READ "${File}" Text)
    foreach(Name IN LISTS NameList)
      if(Text MATCHES "(^|[^A-Za-z0-9_])${Name}([^A-Za-z0-9_]|$)")
        string(APPEND Found "\n  ${File}: ${Name}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(Found)
  message(FATAL_ERROR "The plugin uses names the engine does not have (see ${Names}):${Found}")
endif()

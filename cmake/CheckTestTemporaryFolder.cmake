# The tests' temporary folder (every test runs with TMPDIR set to it):
#   cmake -DFolder=<dir> -DMode=Empty -P CheckTestTemporaryFolder.cmake   before the tests: an empty folder
#   cmake -DFolder=<dir> -DMode=Check -P CheckTestTemporaryFolder.cmake   after them: fails if anything is left
# What a run leaves stays there to be looked at, until the next run empties the folder.
if(Mode STREQUAL "Empty")
  file(REMOVE_RECURSE "${Folder}")
  file(MAKE_DIRECTORY "${Folder}")
  return()
endif()
file(GLOB Left LIST_DIRECTORIES true RELATIVE "${Folder}" "${Folder}/*" "${Folder}/.*")
if(Left)
  list(JOIN Left "\n  " Names)
  message(FATAL_ERROR "The tests left these in their temporary folder ${Folder}:\n  ${Names}")
endif()
message(STATUS "The tests left nothing in their temporary folder")

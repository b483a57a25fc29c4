# Explicit source lists. Every folder names its files; a .cpp or .h that no
# list names stops the configure step, so a forgotten file can never drop
# silently out of the build.

# zova_check_folder(folder file...): `folder` (relative to the current list's
# folder, "." for itself) holds exactly the .cpp and .h files named.
function(zova_check_folder folder)
  get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ABSOLUTE)
  set(listed)
  foreach(f ${ARGN})
    list(APPEND listed ${dir}/${f})
  endforeach()
  file(GLOB present CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  foreach(f ${present})
    if(NOT f IN_LIST listed)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
      message(FATAL_ERROR "${rel} is in no source list: add it to ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
  foreach(f ${listed})
    if(NOT EXISTS ${f})
      message(FATAL_ERROR "${f} is listed in ${CMAKE_CURRENT_LIST_FILE} but does not exist")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZOVA_LISTED_DIRS ${dir})
endfunction()

# zova_sources(target file...): adds the current folder's files to the target
# (when it is built at all) and checks that they are all of them.
function(zova_sources target)
  zova_check_folder(. ${ARGN})
  if(TARGET ${target})
    target_sources(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# Called last: every folder of the tree that holds sources has been checked.
function(zova_check_every_folder_listed)
  get_property(dirs GLOBAL PROPERTY ZOVA_LISTED_DIRS)
  file(GLOB_RECURSE all LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/*.h)
  foreach(f ${all})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
    if(rel MATCHES "^(build[^/]*|\\.git)/")
      continue()
    endif()
    get_filename_component(dir ${f} DIRECTORY)
    if(NOT dir IN_LIST dirs)
      message(FATAL_ERROR "${rel} lies in a folder that no CMakeLists.txt checks")
    endif()
  endforeach()
endfunction()

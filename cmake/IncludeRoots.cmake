# Each layer sees its own include root and the roots of the layers below it, and
# nothing else. The engine, the content and the program are included by paths
# that start with their folder ("engine/core/World.h"), so each gets a root of its
# own in the build tree that holds that one folder (a link into the sources).
function(velora_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} RESULT failed SYMBOLIC)
  if(failed)
    message(FATAL_ERROR "Cannot link ${root}/${folder} to ${PROJECT_SOURCE_DIR}/${folder}: ${failed}")
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The build's link graph as a file a test reads: a line per target of the
# tree, "target<TAB>type<TAB>folder<TAB>link;link;...", with the folder
# relative to the source tree and the links as the target names them (its
# own and its interface's, generator expressions kept as written).
include(${CMAKE_CURRENT_LIST_DIR}/TreeTargets.cmake)

function(quelin_write_link_graph file)
  quelin_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    set(links "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(more ${target} ${property})
      if(more)
        list(APPEND links ${more})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES links)
    string(APPEND lines "${target}\t${type}\t${folder}\t${links}\n")
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

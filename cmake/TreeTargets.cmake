# Every target of the tree below a folder, for what is done to them all.
include_guard(GLOBAL)

function(quelin_collect_targets directory result)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    quelin_collect_targets(${child} child_targets)
    list(APPEND targets ${child_targets})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# One static library per source folder, each naming the libraries it stands
# on. A folder's sources are compiled against a view of the tree that holds
# only its own folder and the folders below it (symbolic links under
# <build>/layers/<library>/), so an include against the layering does not
# compile. The same map is written to <build>/layers.map for the include
# check the test suite runs, which names the file and line of a wrong include.
#
#   zandorel_layer(<library> FOLDERS <folder>... [EXCLUDE <file name>...]
#                  [USES <layer library>...] [LINKS <other target>...]
#                  [PRIVATE_LINKS <other target>...])
#
# USES are layers declared before (their folders become visible, and theirs
# in turn); LINKS are outside libraries passed on to users, PRIVATE_LINKS ones
# kept to the layer (SDL for the platform). A folder without sources makes an
# interface library. zandorel_layer_view(<target> <library>) holds another
# target (the program's main) to a layer's view.

set(ZANDOREL_LAYER_MAP ${PROJECT_BINARY_DIR}/layers.map)
file(WRITE ${ZANDOREL_LAYER_MAP} "")
file(REMOVE_RECURSE ${PROJECT_BINARY_DIR}/layers)

function(zandorel_layer library)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;EXCLUDE;USES;LINKS;PRIVATE_LINKS")
  set(below)
  foreach(used IN LISTS LAYER_USES)
    get_property(usedFolders GLOBAL PROPERTY ZANDOREL_LAYER_VIEW_${used})
    if(NOT usedFolders)
      message(FATAL_ERROR "${library} uses ${used}, which is not a layer declared before it")
    endif()
    list(APPEND below ${usedFolders})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(view ${LAYER_FOLDERS} ${below})
  set_property(GLOBAL PROPERTY ZANDOREL_LAYER_VIEW_${library} ${view})

  set(viewRoot ${PROJECT_BINARY_DIR}/layers/${library})
  foreach(folder IN LISTS view)
    get_filename_component(parent ${viewRoot}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${viewRoot}/${folder} SYMBOLIC)
  endforeach()

  set(sources)
  foreach(folder IN LISTS LAYER_FOLDERS)
    file(GLOB folderSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(excluded IN LISTS LAYER_EXCLUDE)
      list(REMOVE_ITEM folderSources ${PROJECT_SOURCE_DIR}/${folder}/${excluded})
    endforeach()
    list(APPEND sources ${folderSources})
    set(allowed ${view})
    list(REMOVE_ITEM allowed ${folder})
    list(JOIN allowed " " allowedText)
    file(APPEND ${ZANDOREL_LAYER_MAP} "${folder}: ${allowedText}\n")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZANDOREL_LAYERS ${library})
  if(sources)
    add_library(${library} STATIC ${sources})
    target_include_directories(${library} PRIVATE ${viewRoot})
    target_link_libraries(${library} PUBLIC ${LAYER_USES} ${LAYER_LINKS} zandorel_options
                                     PRIVATE ${LAYER_PRIVATE_LINKS})
  else()
    add_library(${library} INTERFACE)
    target_link_libraries(${library} INTERFACE ${LAYER_USES} ${LAYER_LINKS} zandorel_options)
  endif()
endfunction()

function(zandorel_layer_view target library)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/layers/${library})
endfunction()

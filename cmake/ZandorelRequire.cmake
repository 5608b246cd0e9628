# What the build takes from the machine, each named with the Debian package
# that brings it: on a machine that lacks one, configuring stops and says which
# package to install, and to list in tools/debian-packages.txt.

function(zandorel_missing_package what package)
  message(FATAL_ERROR "${what} is missing: install the Debian package ${package} "
                      "(tools/install-deps installs every package tools/debian-packages.txt lists)")
endfunction()

# Finds a program into the cache variable `variable`.
function(zandorel_require_program variable program package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    zandorel_missing_package("the program ${program}" ${package})
  endif()
endfunction()

# Checks that `python` can import `module`.
function(zandorel_require_python_module python module package)
  execute_process(COMMAND ${python} -c "import ${module}" RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    zandorel_missing_package("the Python module ${module}" ${package})
  endif()
endfunction()

# Installs the build into a fresh prefix and runs the installed game's content check from another folder:
# the game must find its content under the prefix, with no path of the build or source tree.
# Run by ctest with -DBUILD_DIR=<build> -DPREFIX=<fresh folder> -DELSEWHERE=<another folder>.
file(REMOVE_RECURSE ${PREFIX} ${ELSEWHERE})
file(MAKE_DIRECTORY ${ELSEWHERE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
foreach(installed bin/volkaran bin/volkaran-server share/volkaran/content/resources share/volkaran/server-data/files)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "the install lacks ${installed}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/volkaran --check-content WORKING_DIRECTORY ${ELSEWHERE}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game's content check failed:\n${out}")
endif()
if(NOT out MATCHES "content check: 0 errors in ${PREFIX}/share/volkaran/content")
  message(FATAL_ERROR "the installed game did not check the content under the prefix:\n${out}")
endif()
file(REMOVE_RECURSE ${PREFIX} ${ELSEWHERE})

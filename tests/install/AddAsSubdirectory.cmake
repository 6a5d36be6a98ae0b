# cmake -P: configures an app that adds the project with add_subdirectory, once as it comes
# and once with the shared libraries asked for; the parent's CMakeLists checks the result.
foreach(shared OFF ON)
  set(work ${WORK_DIR}/shared-${shared})
  file(REMOVE_RECURSE ${work})
  if(shared)
    set(type SHARED_LIBRARY)
  else()
    set(type STATIC_LIBRARY)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${PARENT} -B ${work} -G ${GENERATOR}
                          -DVG_SOURCE_DIR=${SOURCE_DIR} -DVG_SHARED_LIBS=${shared}
                          -DEXPECTED_TYPE=${type}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(REMOVE_RECURSE ${work})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the parent app (VG_SHARED_LIBS=${shared}) failed:\n${out}")
  endif()
  message(STATUS "add_subdirectory with VG_SHARED_LIBS=${shared}: ok")
endforeach()

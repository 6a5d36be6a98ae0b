# cmake -P: install, then build and run the consumer with find_package and with pkg-config.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  message(STATUS "${what}: ok")
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# 1. find_package(VanityGlowParlor CONFIG)
run("configure the CMake consumer" ${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK_DIR}/cmake -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run("build the CMake consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
file(READ ${WORK_DIR}/cmake/run.txt paths)
list(GET paths 0 res)
list(GET paths 1 jni)
if(NOT res MATCHES "^${prefix}/")
  message(FATAL_ERROR "the package's resource folder ${res} is outside ${prefix}")
endif()
run("run the CMake consumer" ${WORK_DIR}/cmake/consumer ${res} ${jni})

# 2. pkg-config vanityglow, found only through the installed .pc file.
file(GLOB_RECURSE pc ${prefix}/*/vanityglow.pc)
get_filename_component(pcdir "${pc}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pcdir})
run("pkg-config" ${PKG_CONFIG} --cflags --libs vanityglow)
string(STRIP "${last_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run("pkg-config resdir" ${PKG_CONFIG} --variable=resdir vanityglow)
string(STRIP "${last_output}" pcres)
run("build the pkg-config consumer" ${CXX} -std=c++17 -O0 ${CONSUMER}/consumer.cpp -o
    ${WORK_DIR}/pc-consumer ${flags} -ldl)
run("run the pkg-config consumer" ${WORK_DIR}/pc-consumer ${pcres})
file(REMOVE_RECURSE ${WORK_DIR})

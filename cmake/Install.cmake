# Installs the game library (with the engine it is built on), the JNI glue, the public
# headers and the built resources, with a CMake package and a pkg-config file:
#   find_package(VanityGlowParlor CONFIG) -> VanityGlowParlor::game, VanityGlowParlor::jni
#   pkg-config vanityglow
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VG_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/VanityGlowParlor)
set(VG_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vanityglow)
set(VG_INSTALL_RESDIR ${CMAKE_INSTALL_DATADIR}/vanityglow/res)

set(vg_targets ge_engine vanityglow_game)
if(TARGET vanityglow_jni)
  list(APPEND vg_targets vanityglow_jni)
endif()
install(TARGETS ${vg_targets} EXPORT VanityGlowParlorTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Shared, the libraries find each other where they are installed side by side.
if(VG_SHARED_LIBS)
  set_target_properties(${vg_targets} PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
# `cmake --install --strip` strips executables and shared libraries only; the archives carry
# most of the debugging data, so a stripped install drops theirs too (their symbols stay).
if(NOT VG_SHARED_LIBS AND CMAKE_STRIP)
  foreach(archive ge_engine vanityglow_game)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${archive}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endforeach()
endif()
# The engine's public headers only (its private ones stay with its sources); the game's
# headers with the inline parts they include.
get_target_property(vg_engine_public_headers ge_engine GE_PUBLIC_HEADERS)
list(TRANSFORM vg_engine_public_headers PREPEND ${PROJECT_SOURCE_DIR}/engine/)
install(FILES ${vg_engine_public_headers} DESTINATION ${VG_INSTALL_INCLUDEDIR}/engine)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/ DESTINATION ${VG_INSTALL_INCLUDEDIR}/game
        FILES_MATCHING PATTERN "*.h" PATTERN "*.inl")
install(DIRECTORY ${VG_RES_DIR}/ DESTINATION ${VG_INSTALL_RESDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
              ${PROJECT_SOURCE_DIR}/host/jni/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/jni/sample/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/sample)

install(EXPORT VanityGlowParlorTargets NAMESPACE VanityGlowParlor::
        DESTINATION ${VG_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VanityGlowParlorConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VanityGlowParlorConfig.cmake
  INSTALL_DESTINATION ${VG_INSTALL_CMAKEDIR} PATH_VARS VG_INSTALL_RESDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VanityGlowParlorConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VanityGlowParlorConfig.cmake
              ${PROJECT_BINARY_DIR}/VanityGlowParlorConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/VanityGlowParlorDependencies.cmake
        DESTINATION ${VG_INSTALL_CMAKEDIR})

# The .pc file finds the prefix from where it lies, so `cmake --install --prefix` works.
file(RELATIVE_PATH VG_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" VG_PC_PREFIX "${VG_PC_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vanityglow.pc.in ${PROJECT_BINARY_DIR}/vanityglow.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vanityglow.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The libraries the engine links, found for the build and again for an installed package's
# user. The look-ups run inside a function and under names of this package's own, so none
# of their result variables (SDL2_LIBRARIES, CURL_INCLUDE_DIRS, ...) reaches the caller, whose
# own variables may have those names. The imported targets they leave are seen by the whole
# directory: PkgConfig::VanityGlowParlor_SDL2, PkgConfig::VanityGlowParlor_PUGIXML,
# CURL::libcurl and Threads::Threads.
# Sets <missing> in the caller to what could not be found (empty when all was).
function(vanityglowparlor_find_dependencies missing)
  set(absent)
  find_package(PkgConfig QUIET)
  if(NOT PKG_CONFIG_FOUND)
    list(APPEND absent pkg-config)
  else()
    pkg_check_modules(VanityGlowParlor_SDL2 QUIET IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer
                      SDL2_ttf)
    if(NOT TARGET PkgConfig::VanityGlowParlor_SDL2)
      list(APPEND absent "sdl2 SDL2_image SDL2_mixer SDL2_ttf (pkg-config)")
    endif()
    pkg_check_modules(VanityGlowParlor_PUGIXML QUIET IMPORTED_TARGET pugixml)
    if(NOT TARGET PkgConfig::VanityGlowParlor_PUGIXML)
      list(APPEND absent "pugixml (pkg-config)")
    endif()
  endif()
  find_package(CURL QUIET)
  if(NOT TARGET CURL::libcurl)
    list(APPEND absent libcurl)
  endif()
  find_package(Threads QUIET)
  if(NOT TARGET Threads::Threads)
    list(APPEND absent Threads)
  endif()
  set(${missing} "${absent}" PARENT_SCOPE)
endfunction()

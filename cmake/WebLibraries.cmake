# The libraries of the wasm build, from the prefix tools/web-deps.sh fills (VG_WEB_DEPS).
# emcc would map -lSDL2 and the like to its own ports, which cannot download here, so the
# static archives are linked by full path under the target names the native build uses.
if(NOT VG_WEB_DEPS OR NOT EXISTS ${VG_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "VG_WEB_DEPS must name the prefix tools/web-deps.sh printed")
endif()

add_library(PkgConfig::VanityGlowParlor_SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::VanityGlowParlor_SDL2 INTERFACE ${VG_WEB_DEPS}/include/SDL2
                                                     ${VG_WEB_DEPS}/include)
# Order matters for static archives: users before what they use.
target_link_libraries(PkgConfig::VanityGlowParlor_SDL2 INTERFACE
  ${VG_WEB_DEPS}/lib/libSDL2_ttf.a ${VG_WEB_DEPS}/lib/libfreetype.a
  ${VG_WEB_DEPS}/lib/libSDL2_image.a ${VG_WEB_DEPS}/lib/libSDL2_mixer.a
  ${VG_WEB_DEPS}/lib/libSDL2.a)

add_library(PkgConfig::VanityGlowParlor_PUGIXML INTERFACE IMPORTED)
target_include_directories(PkgConfig::VanityGlowParlor_PUGIXML INTERFACE ${VG_WEB_DEPS}/include)
target_link_libraries(PkgConfig::VanityGlowParlor_PUGIXML INTERFACE ${VG_WEB_DEPS}/lib/libpugixml.a)

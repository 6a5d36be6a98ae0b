# Puts the page beside the built game in OUT_DIR, with the app icon's pictures rendered from
# its one drawing (icon.svg) by librsvg, and writes its service worker with the list of
# every file there and a version made from their contents.
#   cmake -DPAGE_DIR=... -DOUT_DIR=... -DRSVG_CONVERT=... -P stamp.cmake
foreach(name index.html vg.js locale.js gamewindow.js turn.svg vg.css manifest.webmanifest icon.svg)
  file(COPY ${PAGE_DIR}/${name} DESTINATION ${OUT_DIR})
endforeach()
foreach(icon "icon.svg;192;icon-192.png" "icon.svg;512;icon-512.png"
             "icon-maskable.svg;512;icon-maskable-512.png")
  list(GET icon 0 drawing)
  list(GET icon 1 size)
  list(GET icon 2 picture)
  execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${PAGE_DIR}/${drawing}
                          -o ${OUT_DIR}/${picture}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "rsvg-convert cannot render ${drawing}: ${err}")
  endif()
endforeach()
file(GLOB_RECURSE files RELATIVE ${OUT_DIR} ${OUT_DIR}/*)
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "(^|/)\\.|\\.(gz|br)$")
list(SORT files)
set(sums "")
set(quoted "")
foreach(f ${files})
  file(SHA256 ${OUT_DIR}/${f} sum)
  string(APPEND sums "${f}:${sum}\n")
  list(APPEND quoted "'${f}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 VG_VERSION)
list(JOIN quoted ", " VG_FILES)
configure_file(${PAGE_DIR}/sw.js ${OUT_DIR}/sw.js @ONLY)

# Include roots made of one-line headers. A root decides which headers code may reach by the
# names it holds; each name either includes the source file by its full path, so the compiler
# and every message it gives name the file in the source tree (not a link in the build tree),
# or stops the build with the reason the header is out of reach.
#
# Every file is written only when missing or different: a fresh time stamp would rebuild
# everything that includes it. What a former configure wrote and no longer belongs is removed.

# vg_header_root(ROOT dir
#                FORWARD prefix source_dir header...   (repeatable: headers code may include)
#                REFUSE prefix "message" header...)     (repeatable: headers that stop the build)
# `prefix` is the folder the headers are included by ("game/shell"); in a REFUSE message,
# @HEADER@ stands for the refused header's include name.
function(vg_header_root)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "ROOT" "")
  set(root ${arg_ROOT})
  set(kept)
  set(mode "")
  set(field 0)
  foreach(item ${arg_UNPARSED_ARGUMENTS})
    if(item STREQUAL "FORWARD" OR item STREQUAL "REFUSE")
      set(mode ${item})
      set(field 0)
      continue()
    endif()
    math(EXPR field "${field} + 1")
    if(field EQUAL 1)
      set(prefix ${item})
    elseif(field EQUAL 2)
      set(detail ${item})  # FORWARD: the source folder; REFUSE: the message
    else()
      set(file ${root}/${prefix}/${item})
      if(mode STREQUAL "FORWARD")
        set(content "#include \"${detail}/${item}\"\n")
      else()
        string(REPLACE "@HEADER@" "${prefix}/${item}" text "${detail}")
        set(content "#error \"${text}\"\n")
      endif()
      file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
      list(APPEND kept ${file})
    endif()
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(file ${present})
    if(NOT file IN_LIST kept)
      file(REMOVE ${file})
    endif()
  endforeach()
endfunction()

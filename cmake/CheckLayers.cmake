# Checks the include layers of the tree: cmake -DROOT=<tree> -P CheckLayers.cmake
#
# - Qt is included only in a ui/ folder or in platform/qt/ (and their tests);
# - nothing outside a ui/ folder includes from one;
# - the top folders of the program stand in one order (kTopOrder), from the
#   bottom: platform; core; instructions; controls; compile; document; link;
#   monitor and simulator; print and hotkeys; editors; canopen, params and
#   wizards; app. A folder never includes one ranked above it; folders of
#   one rank may include each other. The reusable controls build on core
#   alone and serve the dialogs of every folder above them;
# - platform/, core/ and instructions/ include nothing of the three
#   libraries either, and a folder of core/ includes only its own folder and
#   those below it (the order of kCoreOrder);
# - the three libraries include nothing of the program but the sources they
#   compile themselves: the catalogue rows, the frame CRC, the code pages
#   (glossia) and the link class header;
# - any folder may include the resource library's C interface
#   (glossia/Glossia.h); tests/ and bench/ may include any folder, and no
#   folder of the program includes them.
# Every violation is printed as "layer violation: <file>: <reason>"; any
# violation fails the run.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(kCoreOrder program file catalogue controller statement devices services element il ladder ladder/edit fbd sfc)
# The ranks of the program's top folders from the bottom; folders of one rank
# are separated by commas.
set(kTopOrder platform core instructions controls compile document link "monitor,simulator" "print,hotkeys" editors
              "canopen,params,wizards" app)
set(kLibraries vorbix glossia portwick)
set(kTopFolders ${kLibraries} tests bench)
foreach(rank IN LISTS kTopOrder)
  string(REPLACE "," ";" folders "${rank}")
  list(APPEND kTopFolders ${folders})
endforeach()
set(kLibraryShared
    "^core/catalogue/[A-Za-z]+\\.inc$" "^core/catalogue/InstrCatalogueCodes\\.h$"
    "^core/catalogue/ExcludedInstructionLists\\.h$" "^core/file/Crc16\\.h$" "^portwick/CSerial\\.h$")

function(core_rank path out)
  # The deepest folder of kCoreOrder that holds the path.
  set(rank -1)
  set(i 0)
  foreach(folder IN LISTS kCoreOrder)
    string(LENGTH "core/${folder}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "core/${folder}/")
      set(rank ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(top_rank top out)
  # The rank of a top folder in kTopOrder, -1 for one that has none.
  set(rank -1)
  set(i 0)
  foreach(entry IN LISTS kTopOrder)
    string(REPLACE "," ";" folders "${entry}")
    if(top IN_LIST folders)
      set(rank ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(allowed_by_library lib target out)
  set(ok FALSE)
  if(target MATCHES "^${lib}/")
    set(ok TRUE)
  endif()
  if(lib STREQUAL "glossia" AND target STREQUAL "platform/CodePage.h")
    set(ok TRUE)
  endif()
  foreach(re IN LISTS kLibraryShared)
    if(target MATCHES "${re}")
      set(ok TRUE)
    endif()
  endforeach()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

set(files "")
foreach(top IN LISTS kTopFolders)
  if(IS_DIRECTORY "${ROOT}/${top}")
    file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.c"
         "${ROOT}/${top}/*.inc")
    list(APPEND files ${found})
  endif()
endforeach()
# The fixtures of this check's own tests break the rules on purpose.
list(FILTER files EXCLUDE REGEX "^tests/layers/")

set(violations 0)
foreach(f IN LISTS files)
  set(inUi FALSE)
  if(f MATCHES "(^|/)ui/" OR f MATCHES "^(tests/)?platform/qt/")
    set(inUi TRUE)
  endif()
  string(REGEX MATCH "^[^/]+" top "${f}")
  core_rank("${f}" ownCoreRank)
  file(STRINGS "${ROOT}/${f}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    set(reason "")
    if(line MATCHES "#[ \t]*include[ \t]*<(Qt[A-Za-z]*/[^>]*|Q[A-Z][A-Za-z]*)>")
      if(NOT inUi)
        set(reason "includes Qt (${CMAKE_MATCH_1}) outside a ui/ folder")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" targetTop "${target}")
      if(NOT targetTop IN_LIST kTopFolders OR NOT target MATCHES "/")
        # A header beside the file or of a test's own folder.
      elseif(target STREQUAL "glossia/Glossia.h")
        # The resource library's C interface, which the program loads by name:
        # every folder may know its types.
      elseif(target MATCHES "(^|/)ui/" AND NOT inUi)
        set(reason "includes the Qt code of ${target}")
      elseif(top MATCHES "^(vorbix|glossia|portwick)$")
        allowed_by_library(${top} "${target}" ok)
        if(NOT ok)
          set(reason "the library ${top} includes ${target} of the program")
        endif()
      else()
        top_rank("${top}" ownRank)
        top_rank("${targetTop}" targetRank)
        if(top MATCHES "^(tests|bench)$")
          # The tests and benchmarks build on everything.
        elseif(targetRank GREATER ownRank OR targetTop MATCHES "^(tests|bench)$")
          set(reason "${top}/ includes ${target} of the higher ${targetTop}/")
        elseif(targetRank LESS 0 AND top MATCHES "^(platform|core|instructions)$")
          set(reason "${top}/ includes ${target} of the library ${targetTop}/")
        elseif(top STREQUAL "core" AND targetTop STREQUAL "core")
          core_rank("${target}" targetCoreRank)
          if(targetCoreRank GREATER ownCoreRank)
            set(reason "a lower folder of core/ includes the higher ${target}")
          endif()
        endif()
      endif()
    endif()
    if(reason)
      message("layer violation: ${f}: ${reason}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} layer violation(s) in ${count} files")
endif()
message("layers hold in ${count} files")

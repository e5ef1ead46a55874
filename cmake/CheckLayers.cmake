# Checks the include layers of the tree: cmake -DROOT=<tree> -P CheckLayers.cmake
#
# - Qt is included only in a ui/ folder or in platform/qt/ (and their tests);
# - nothing outside a ui/ folder includes from one;
# - platform/ includes only platform/; core/ only core/ and platform/, and a
#   folder of core/ only its own folder and those below it (the order of
#   kCoreOrder); instructions/ only core/, platform/ and itself;
# - the top folders above those keep an order (kTopOrder): the shell (app/)
#   stands above the editors, and the services both share (print/, hotkeys/)
#   below both, so editors/ never includes app/ and print/ and hotkeys/
#   include neither;
# - the three libraries include nothing of the program but the sources they
#   compile themselves: the catalogue rows, the frame CRC, the code pages
#   (glossia) and the link class header;
# - any folder may include the resource library's C interface
#   (glossia/Glossia.h).
# Every violation is printed as "layer violation: <file>: <reason>"; any
# violation fails the run.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(kCoreOrder program file catalogue controller statement devices services element il ladder ladder/edit)
set(kTopFolders platform core instructions compile document link controls print hotkeys app editors monitor
                simulator canopen params wizards vorbix glossia portwick tests bench)
# Pairs "folder|higher folders it never includes".
set(kTopOrder "print|app,editors" "hotkeys|app,editors" "editors|app")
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

function(above_folder top targetTop out)
  # Whether targetTop stands above top in kTopOrder.
  set(above FALSE)
  foreach(pair IN LISTS kTopOrder)
    string(REGEX REPLACE "[|,]" ";" parts "${pair}")
    list(GET parts 0 lower)
    list(SUBLIST parts 1 -1 higher)
    if(lower STREQUAL top AND targetTop IN_LIST higher)
      set(above TRUE)
    endif()
  endforeach()
  set(${out} ${above} PARENT_SCOPE)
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
  core_rank("${f}" ownRank)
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
      elseif(top STREQUAL "platform" AND NOT targetTop STREQUAL "platform")
        set(reason "platform/ includes ${target}")
      elseif(top STREQUAL "core")
        if(NOT targetTop STREQUAL "core" AND NOT targetTop STREQUAL "platform")
          set(reason "core/ includes ${target}")
        elseif(targetTop STREQUAL "core")
          core_rank("${target}" targetRank)
          if(targetRank GREATER ownRank)
            set(reason "a lower folder of core/ includes the higher ${target}")
          endif()
        endif()
      elseif(top STREQUAL "instructions" AND NOT targetTop MATCHES "^(core|platform|instructions)$")
        set(reason "instructions/ includes ${target}")
      elseif(top MATCHES "^(vorbix|glossia|portwick)$")
        allowed_by_library(${top} "${target}" ok)
        if(NOT ok)
          set(reason "the library ${top} includes ${target} of the program")
        endif()
      else()
        above_folder("${top}" "${targetTop}" above)
        if(above)
          set(reason "${top}/ includes ${target} of the higher ${targetTop}/")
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

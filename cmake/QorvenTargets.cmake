# Build cost. Every target compiles its sources in unity batches (see the
# root CMakeLists.txt) and with a precompiled header of what nearly every file
# of its kind parses: the standard library, Qt Widgets for ui/ code, and
# GoogleTest for tests (with Qt Test for the Qt tests). A file added to a folder joins both without a line
# here; its cost is its own code, not its headers again.
set(QORVEN_STD_PCH <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <optional> <string>
                   <string_view> <vector>)
set(QORVEN_QT_PCH <QtCore/QString> <QtCore/QTimer> <QtGui/QKeyEvent> <QtGui/QPainter> <QtWidgets/QApplication>
                  <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QDialog> <QtWidgets/QGridLayout>
                  <QtWidgets/QGroupBox> <QtWidgets/QHBoxLayout> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
                  <QtWidgets/QPushButton> <QtWidgets/QRadioButton> <QtWidgets/QScrollBar> <QtWidgets/QVBoxLayout>
                  <QtWidgets/QWidget>)
set(QORVEN_TEST_PCH <gtest/gtest.h> <gmock/gmock.h>)

# qorven_link_qt_test(TARGET): Qt Test's headers and library without the
# definitions its usage requirements add, QT_TESTCASE_BUILDDIR and
# QT_TESTCASE_SOURCEDIR, which name each program's folders (for QFINDTESTDATA,
# which no test uses): with them, no two test programs could share a
# precompiled header that holds Qt Test.
function(qorven_link_qt_test target)
  target_link_libraries(${target} PRIVATE $<LINK_ONLY:Qt6::Test>)
  target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PRIVATE QT_TESTLIB_LIB)
endfunction()

# qorven_precompile(TARGET KIND HEADERS...): the precompiled header of a kind
# of target (logic libraries, Qt libraries, tests, Qt tests) is built once,
# by a small target of its own that carries the kind's flags, and every target
# of the kind reuses it: a precompiled Qt header costs as much as compiling a
# few files. The first target of a kind creates the donor in its own folder,
# so the donor has that folder's options (the tests' differ).
function(qorven_precompile target kind)
  set(donor qorven_pch_${kind})
  if(NOT TARGET ${donor})
    # A test program compiles as a position-independent executable, a
    # library as position-independent code: the donor must be the same kind.
    if(kind MATCHES "test$")
      set(src ${CMAKE_BINARY_DIR}/qorven_pch_donor_main.cpp)
      file(WRITE ${src} "// The program of the tests' shared precompiled headers.\nint main() { return 0; }\n")
      add_executable(${donor} ${src})
    else()
      set(src ${CMAKE_BINARY_DIR}/qorven_pch_donor.cpp)
      file(WRITE ${src} "// The translation unit of the libraries' shared precompiled headers.\n")
      add_library(${donor} OBJECT ${src})
    endif()
    set_target_properties(${donor} PROPERTIES UNITY_BUILD OFF)
    target_include_directories(${donor} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    if(kind STREQUAL "qt" OR kind STREQUAL "qt_test")
      target_link_libraries(${donor} PRIVATE Qt6::Widgets)
    endif()
    if(kind STREQUAL "qt_test")
      qorven_link_qt_test(${donor})
      target_compile_definitions(${donor} PRIVATE QORVEN_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
    endif()
    if(kind STREQUAL "test" OR kind STREQUAL "qt_test")
      target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${donor} PRIVATE ${ARGN})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# qorven_logic_library(NAME DEPS...): a static library of every .cpp in the
# current folder and its sub-folders, except the Qt code of ui/ folders and
# platform/qt/. New files are picked up without touching this file.
function(qorven_logic_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/ui/")
  list(FILTER srcs EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/platform/qt/")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    qorven_precompile(${name} logic ${QORVEN_STD_PCH})
  else()
    # A folder whose logic is all in headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# qorven_unity_mocs(TARGET): the target's moc output compiled in its last
# unity batch instead of in a translation unit of its own, which would load
# the precompiled header and parse the moc'ed classes' headers once more.
# AUTOMOC still writes mocs_compilation.cpp; the target includes it through a
# small source of its own and no longer compiles it alone.
function(qorven_unity_mocs target)
  if(NOT QORVEN_UNITY)
    return()
  endif()
  set(mocs ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
  set(wrapper ${CMAKE_CURRENT_BINARY_DIR}/${target}_mocs.cpp)
  file(CONFIGURE OUTPUT ${wrapper} CONTENT "// The moc output of ${target}, in its unity batch.\n#include \"${mocs}\"\n")
  set_source_files_properties(${mocs} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${wrapper} PROPERTIES SKIP_AUTOMOC ON)
  target_sources(${target} PRIVATE ${wrapper})
endfunction()

# qorven_qt_library(NAME DEPS...): the Qt code of a folder's ui/ (every .cpp
# of the current folder), with moc run on its headers.
function(qorven_qt_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} platform_qt Qt6::Widgets)
    qorven_precompile(${name} qt ${QORVEN_STD_PCH} ${QORVEN_QT_PCH})
    qorven_unity_mocs(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} platform_qt Qt6::Widgets)
  endif()
endfunction()

# Every test runs in folders of its own under the build folder's
# test-folders/<test>/ (HOME, the XDG folders, the working folder; see
# tests/folders/run_in_own_folders.sh), made afresh when it starts. The
# environment it starts from names the untouchable home instead of the
# user's, which TestFolders.UntouchableHome checks after the run: a test
# that left its own folders for the home it was given would show there.
set(QORVEN_TEST_FOLDERS ${CMAKE_BINARY_DIR}/test-folders)
set(QORVEN_UNTOUCHABLE_HOME ${CMAKE_BINARY_DIR}/untouchable-home)

# qorven_add_test(NAME name COMMAND program args... [HOME_FIXTURE SETUP|CLEANUP]):
# add_test with the test in folders of its own. HOME_FIXTURE marks the two
# tests that prepare and check the untouchable home; every other test needs
# it prepared first and checked after.
function(qorven_add_test)
  cmake_parse_arguments(ARG "" "NAME;HOME_FIXTURE" "COMMAND" ${ARGN})
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${PROJECT_SOURCE_DIR}/tests/folders/run_in_own_folders.sh
                                    ${QORVEN_TEST_FOLDERS}/${ARG_NAME} ${program} ${ARG_COMMAND})
  set_property(GLOBAL APPEND PROPERTY QORVEN_TESTS_IN_OWN_FOLDERS ${ARG_NAME})
  if(QORVEN_SANITIZE)
    # The leak check of this compiler's AddressSanitizer misreads the
    # thread-local block of a library loaded at run time (the resource
    # library's code-page converters) when the heap puts it 16 bytes past a
    # page boundary, and crashes at exit after every test passed: which run
    # meets it depends on the paths and the environment. It scans no such
    # blocks then; the converters are gone before the leak check, and a
    # pointer it no longer sees there could only add a report, never hide one.
    set_property(TEST ${ARG_NAME} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                                                  ASAN_OPTIONS=string_append::intercept_tls_get_addr=0)
  endif()
  set(home ${QORVEN_UNTOUCHABLE_HOME})
  if(ARG_HOME_FIXTURE)
    set_property(TEST ${ARG_NAME} PROPERTY FIXTURES_${ARG_HOME_FIXTURE} QorvenUntouchableHome)
  else()
    set_property(TEST ${ARG_NAME} PROPERTY FIXTURES_REQUIRED QorvenUntouchableHome)
    set_property(
      TEST ${ARG_NAME}
      APPEND
      PROPERTY ENVIRONMENT HOME=${home} XDG_CONFIG_HOME=${home}/.config XDG_DATA_HOME=${home}/.local/share
               XDG_CACHE_HOME=${home}/.cache XDG_STATE_HOME=${home}/.local/state XDG_RUNTIME_DIR=${home}/.runtime)
  endif()
endfunction()

# qorven_check_test_folders(DIR): fails the configuration when a test of the
# tree (DIR and below) was added without qorven_add_test, and so would run in the user's
# home and the build folder.
function(qorven_check_test_folders dir)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  get_property(own GLOBAL PROPERTY QORVEN_TESTS_IN_OWN_FOLDERS)
  foreach(test IN LISTS tests)
    if(NOT test IN_LIST own)
      message(FATAL_ERROR "The test ${test} (${dir}) is added without qorven_add_test: it would run in the "
                          "user's home folder. Add it with qorven_add_test.")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qorven_check_test_folders(${sub})
  endforeach()
endfunction()

# qorven_add_sharded_test(NAME ENV): the tests of a GoogleTest program as four
# CTest tests, each running a quarter of them in one process. A process per
# test would start the program (and for widget tests a QApplication and its
# fonts) thousands of times, which cost more than the tests themselves; a
# failing shard prints the failed tests by name. Run one test alone with
# bin/<program> --gtest_filter=<Suite.Test>.
function(qorven_add_sharded_test name env)
  foreach(shard RANGE 3)
    qorven_add_test(NAME ${name}.shard${shard} COMMAND ${name})
    set_tests_properties(${name}.shard${shard} PROPERTIES TIMEOUT 1200)
    set_property(TEST ${name}.shard${shard} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=4
                                                                       GTEST_SHARD_INDEX=${shard} ${env})
  endforeach()
endfunction()

# qorven_qt_test(NAME DEPS...): one offscreen GoogleTest program of every .cpp
# of the current folder; screenshots go to the build folder's screenshots/.
function(qorven_qt_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  qorven_unity_mocs(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support qt_test_support GTest::gtest GTest::gmock)
  qorven_link_qt_test(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QORVEN_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  qorven_precompile(${name} qt_test ${QORVEN_TEST_PCH} ${QORVEN_STD_PCH} ${QORVEN_QT_PCH} <QtTest/QTest>)
  set(env "QT_QPA_PLATFORM=offscreen")
  if(QORVEN_SANITIZE)
    # LeakSanitizer passes over what Qt's libraries keep until the process
    # ends (tests/lsan.supp names them); every leak of ours is still reported.
    list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  endif()
  qorven_add_sharded_test(${name} "${env}")
endfunction()

# qorven_test(NAME DIR DEPS...): one GoogleTest program of every .cpp in DIR.
function(qorven_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # GoogleTest's headers are most of what each test file parses.
  qorven_precompile(${name} test ${QORVEN_TEST_PCH} ${QORVEN_STD_PCH})
  qorven_add_sharded_test(${name} "")
endfunction()

function(qorven_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qorven_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# qorven_unity_targets(OUT): every target of the tree that compiles in
# unity batches.
function(qorven_unity_targets out)
  qorven_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(unity_targets "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity AND NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      list(APPEND unity_targets ${target})
    endif()
  endforeach()
  set(${out} ${unity_targets} PARENT_SCOPE)
endfunction()

# qorven_absolute_sources(TARGET OUT): the target's sources as absolute paths.
function(qorven_absolute_sources target out)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(paths "")
  foreach(src IN LISTS srcs)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${dir}/${src}")
    endif()
    list(APPEND paths "${src}")
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# qorven_write_unity_sources(FILE): one line per unity-built target of the
# tree, "<target>\t<absolute sources;...>", for the check that file-local
# names stay unique within a target (cmake/CheckUnityNames.py).
function(qorven_write_unity_sources file)
  qorven_unity_targets(targets)
  set(content "")
  foreach(target IN LISTS targets)
    qorven_absolute_sources(${target} paths)
    # Generated sources (the moc output) are Qt's, not the project's.
    list(FILTER paths EXCLUDE REGEX "^${CMAKE_BINARY_DIR}/")
    string(APPEND content "${target}\t${paths}\n")
  endforeach()
  file(WRITE ${file} "${content}")
endfunction()

# qorven_size_unity_batches(KB): the unity batches of every target, sized by
# cost rather than by count. A batch's cost is mostly what every batch pays
# again (the precompiled header loaded, the inline functions and templates of
# GoogleTest, Qt and the project's headers compiled and instrumented), so
# fewer batches cost less: a target of up to KB kilobytes of sources is one
# batch, a larger one is cut into the fewest batches of about equal size, in
# its sources' order (a folder's files together). KB 0 makes every target one
# batch.
function(qorven_size_unity_batches kb)
  qorven_unity_targets(targets)
  foreach(target IN LISTS targets)
    qorven_absolute_sources(${target} srcs)
    set(paths "")
    set(sizes "")
    set(total 0)
    foreach(src IN LISTS srcs)
      if(NOT src MATCHES "\\.(cpp|cc|cxx|c)$")
        continue()
      endif()
      file(SIZE "${src}" size)
      list(APPEND paths "${src}")
      list(APPEND sizes ${size})
      math(EXPR total "${total} + ${size}")
    endforeach()
    if(NOT paths)
      continue()
    endif()
    set(share ${total})
    if(kb GREATER 0)
      math(EXPR batches "(${total} + ${kb} * 1024 - 1) / (${kb} * 1024)")
      if(batches GREATER 1)
        math(EXPR share "(${total} + ${batches} - 1) / ${batches}")
      endif()
    endif()
    set(group 0)
    set(filled 0)
    foreach(src size IN ZIP_LISTS paths sizes)
      # A batch closes once it holds its share; the next file opens another.
      if(filled GREATER_EQUAL share)
        math(EXPR group "${group} + 1")
        set(filled 0)
      endif()
      set_source_files_properties("${src}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "batch${group}")
      math(EXPR filled "${filled} + ${size}")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  endforeach()
endfunction()

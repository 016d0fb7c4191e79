# suite_package(<target> [NAMESPACE_DIR <dir>] [EXCLUDE <regex>...] DEPS <targets...>)
#
# One shared library per package: every .cpp under the current folder (sub-folders
# included) except tests, entry points (main.cpp) and what EXCLUDE matches.
# Shared, so that the hundreds of test executables hold only their own code:
# linked statically, each carried a copy of every package and its debug
# information, and the build outgrew the disk.
# Every <name>_test.cpp becomes its own GoogleTest executable linked to the
# library, so a new module and its test need no change here.
# Tests get TEST_SRC_DIR (their own folder) and REPO_ROOT as macros.
# The library and its tests each use a precompiled header (cmake/precompiled.cmake), with the toolkit's
# headers when the package is window code.
function(suite_package target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    set(skip FALSE)
    foreach(rx IN LISTS ARG_EXCLUDE)
      if(src MATCHES "${rx}")
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    elseif(NOT src MATCHES "(^|/)main\\.cpp$")
      list(APPEND lib_sources ${src})
    endif()
  endforeach()

  set(fenetres FALSE)
  if(ARG_DEPS MATCHES "(^|;)suite_wx(_fenetres)?(;|$)")
    set(fenetres TRUE)
  endif()

  if(lib_sources)
    add_library(${target} SHARED ${lib_sources})
    suite_pch_bibliotheque(${target} ${fenetres})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()

  if(test_sources)
    suite_pch_hote_essais(${target}_pch_essais ${fenetres}
                          ${target} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
  endif()
  foreach(src IN LISTS test_sources)
    get_filename_component(name ${src} NAME_WE)
    get_filename_component(dir ${src} DIRECTORY)
    set(exe ${target}_${name})
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE ${target} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_options(${exe} PRIVATE ${SUITE_ESSAIS_OPTIONS})
    suite_pch_essai(${exe} ${target}_pch_essais)
    target_compile_definitions(${exe} PRIVATE
      TEST_SRC_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}"
      REPO_ROOT="${PROJECT_SOURCE_DIR}")
    # Tests that drive real windows share one X server and its keyboard focus: one at a time.
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${src} contenu)
    set(proprietes "")
    if(contenu MATCHES "#include \"essai/essai_ui\.h\"")
      target_link_libraries(${exe} PRIVATE common3_ui_essai)
      set(proprietes PROPERTIES RESOURCE_LOCK affichage_x)
    elseif(contenu MATCHES "#include <wx/")
      set(proprietes PROPERTIES RESOURCE_LOCK affichage_x)
    endif()
    gtest_discover_tests(${exe} TEST_PREFIX "${target}." DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${proprietes})
  endforeach()
endfunction()

# suite_program(<target> <main.cpp> DEPS <targets...>): a program, wired only once its entry point exists.
function(suite_program target main)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${main})
    add_executable(${target} ${main})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  endif()
endfunction()

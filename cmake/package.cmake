# suite_package(<target> [RAPIDE] [EXCLUDE <regex>...] [SEULS <test-names>...] [UNITE_FENETRES <n>]
#               DEPS <targets...> [TEST_DEPS <targets...>])
#
# One shared library per package: every .cpp under the current folder (sub-folders
# included) except tests, entry points (main.cpp) and what EXCLUDE matches.
# Shared, so that the test executables hold only their own code: linked
# statically, each carried a copy of every package and its debug information,
# and the build outgrew the disk.
# The <name>_test.cpp files become a few GoogleTest executables linked to the
# library, so a new module and its test need no change here (see
# suite_essais_package). A test named in SEULS, or with a main() of its own,
# keeps an executable <target>_<name> to itself, for the settings its folder
# gives it by name.
# Tests get REPO_ROOT as a macro, and TEST_SRC_DIR (their own folder) when they
# or a header of the package they include use it.
# The library and its tests each reuse their kind's precompiled header (cmake/precompiled.cmake), with the
# toolkit's headers when the package is window code, and are compiled in unity batches (suite_unite).
# RAPIDE: a library whose speed is its job keeps the build type's optimisation (SUITE_BIBLIOTHEQUES_OPTIONS).
# UNITE_FENETRES: window test files per batch, for a package whose window tests are heavier than most.
function(suite_package target)
  cmake_parse_arguments(ARG "RAPIDE" "UNITE_FENETRES" "DEPS;EXCLUDE;TEST_DEPS;SEULS" ${ARGN})
  if(NOT ARG_UNITE_FENETRES)
    set(ARG_UNITE_FENETRES ${SUITE_UNITE_FENETRES})
  endif()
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

  suite_lourds(${lib_sources} ${test_sources})

  set(boite "")
  if(ARG_DEPS MATCHES "(^|;)(suite_wx(_fenetres)?)(;|$)")
    set(boite ${CMAKE_MATCH_2})
  endif()

  if(lib_sources)
    add_library(${target} SHARED ${lib_sources})
    suite_pch_utiliser(${target} "${boite}" FALSE)
    if(boite)
      suite_unite(${target} ${SUITE_UNITE_BOITE})
    else()
      suite_unite(${target} ${SUITE_UNITE_BIBLIOTHEQUES})
    endif()
    if(NOT ARG_RAPIDE)
      target_compile_options(${target} PRIVATE ${SUITE_BIBLIOTHEQUES_OPTIONS})
    endif()
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()

  if(test_sources)
    suite_essais_package(${target} "${test_sources}" "${ARG_SEULS}" "${boite}" ${ARG_UNITE_FENETRES}
                         ${ARG_TEST_DEPS})
  endif()
endfunction()

# Files that take over 0.7 GB alone or with any other in a batch (paths from the repository's root):
# compiled alone, with GCC collecting its garbage sooner, which costs them a fifth more time for a tenth
# less memory.
set(SUITE_LOURDS
    matchloom/algorithm/blossom/blossom_width_8_9.cpp   # the matcher at its two widest fixed widths
    matchloom/algorithm/blossom/pair_matching_test.cpp  # the kept matching at two weight widths
    qovi/src/forms/event_players/actions/scenario_evenement_test.cpp  # the event page and its actions
    qovi/src/forms/tournoi/actions/appariement/apparier_test.cpp      # every pairing command of the tab
    qoviweb/src/fenetre/appareils/pilotage_test.cpp  # the window and a WebDriver client
    qoviweb/src/fenetre/fenetre_test.cpp             # the whole companion window
    qoviweb/src/qw/serveur/http/poignee_ws.cpp)      # Beast's WebSocket accept

# suite_lourds(<sources...>): the sources of the current folder named in SUITE_LOURDS.
function(suite_lourds)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  foreach(src IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE chemin)
    file(RELATIVE_PATH depuis_racine ${PROJECT_SOURCE_DIR} ${chemin})
    if(depuis_racine IN_LIST SUITE_LOURDS)
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "--param=ggc-min-expand=30"
                                                    SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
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

# suite_essais_package(<target> <test-sources> <seuls> <boite> <unite-fenetres> <test-deps...>): the package's
# test executables.
#
# Test files share an executable, compiled in unity batches: one executable per file made every file pay
# for its own compile of the test framework's and the model's templates, and for a link. Files are pooled
# by what they need of the process:
#   - window tests apart from the others (each runs holding an X server of its own), those on the window harness
#     apart again (it links the harness and its start-up);
#   - a file using TEST_SRC_DIR, itself or through a package header, with the others of its folder only:
#     the macro is the executable's, and a shared inline helper must see one value in the whole program;
#   - a file in SEULS, or with a main() of its own, alone, under its old name.
# CTest names do not change: each test is still discovered as <target>.<suite>.<name>, and still runs in a
# process of its own.
function(suite_essais_package target test_sources seuls boite unite_fenetres)
  set(test_deps ${ARGN})
  suite_essais_entetes_dossier(entetes_dossier)

  set(executables "")
  foreach(src IN LISTS test_sources)
    get_filename_component(name ${src} NAME_WE)
    get_filename_component(dir ${src} DIRECTORY)
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${src} contenu)
    if(contenu MATCHES "#include \"essai/essai_ui\.h\"")
      set(genre ui)
    elseif(contenu MATCHES "#include <wx/")
      set(genre wx)
    else()
      set(genre "")
    endif()
    set(dossier FALSE)
    if(contenu MATCHES "TEST_SRC_DIR")
      set(dossier TRUE)
    endif()
    suite_inclut("${contenu}" "${entetes_dossier}" inclut)
    if(inclut)
      set(dossier TRUE)
    endif()

    set(seul FALSE)
    if(name IN_LIST seuls OR contenu MATCHES "(^|\n)int main\\(")
      set(seul TRUE)
      set(exe ${target}_${name})
    else()
      set(exe ${target}_essais)
      if(dossier)
        if(dir)
          string(MAKE_C_IDENTIFIER "${dir}" id_dossier)
        else()
          set(id_dossier racine)
        endif()
        string(APPEND exe _${id_dossier})
      endif()
      if(genre)
        string(APPEND exe _${genre})
      endif()
      suite_essais_lot(${exe} "${contenu}" exe)
    endif()
    if(NOT TARGET ${exe})
      add_executable(${exe})
      list(APPEND executables ${exe})
      target_link_libraries(${exe} PRIVATE ${target} ${test_deps} GTest::gtest GTest::gtest_main)
      target_compile_options(${exe} PRIVATE ${SUITE_ESSAIS_OPTIONS})
      target_compile_definitions(${exe} PRIVATE REPO_ROOT="${PROJECT_SOURCE_DIR}")
      if(dossier OR seul)
        target_compile_definitions(${exe} PRIVATE TEST_SRC_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
      endif()
      if(genre STREQUAL "ui")
        target_link_libraries(${exe} PRIVATE common3_ui_essai)
      endif()
      # Tests that drive real windows share one X server and its keyboard focus: one at a time.
      if(genre)
        set_property(TARGET ${exe} PROPERTY suite_verrou_x TRUE)
      endif()
    endif()
    target_sources(${exe} PRIVATE ${src})
  endforeach()

  foreach(exe IN LISTS executables)
    suite_pch_utiliser(${exe} "${boite}" TRUE)
    get_target_property(verrou ${exe} suite_verrou_x)
    if(verrou)
      suite_unite(${exe} ${unite_fenetres})
    elseif(boite)
      suite_unite(${exe} ${SUITE_UNITE_BOITE_ESSAIS})
    else()
      suite_unite(${exe} ${SUITE_UNITE_ESSAIS})
    endif()
    if(verrou)
      # Each window test holds an X server of its own while it runs (scripts/essai-fenetre).
      set_property(TARGET ${exe} PROPERTY CROSSCOMPILING_EMULATOR
                   ${PROJECT_SOURCE_DIR}/scripts/essai-fenetre ${CMAKE_BINARY_DIR}/affichages)
    endif()
    gtest_discover_tests(${exe} TEST_PREFIX "${target}." DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endforeach()
endfunction()

# suite_essais_entetes_dossier(<out-var>): the package's headers that read TEST_SRC_DIR, or include one that
# does: the test files including them need their own folder too.
function(suite_essais_entetes_dossier out)
  file(GLOB_RECURSE entetes CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(entetes_dossier "")
  set(autres_entetes "")
  foreach(h IN LISTS entetes)
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${h} contenu_${h})
    if(contenu_${h} MATCHES "TEST_SRC_DIR")
      list(APPEND entetes_dossier ${h})
    else()
      list(APPEND autres_entetes ${h})
    endif()
  endforeach()
  set(nouveaux ${entetes_dossier})
  while(nouveaux)
    set(nouveaux "")
    foreach(h IN LISTS autres_entetes)
      suite_inclut("${contenu_${h}}" "${entetes_dossier}" inclut)
      if(inclut)
        list(APPEND nouveaux ${h})
      endif()
    endforeach()
    list(APPEND entetes_dossier ${nouveaux})
    list(REMOVE_ITEM autres_entetes ${nouveaux})
  endwhile()
  set(${out} ${entetes_dossier} PARENT_SCOPE)
endfunction()

# suite_essais_lot(<base> <contents> <out-var>): the executable <base>_test, or <base>_<n>_test, that takes
# a test file. gtest refuses a suite name on two fixture classes, and each file has fixtures of its own: a
# file using a suite name that a file of an executable uses goes to the next one.
function(suite_essais_lot base contenu out)
  suite_essais_suites("${contenu}" fixtures simples tests)
  set(lot 1)
  while(TRUE)
    if(lot EQUAL 1)
      set(exe ${base}_test)
    else()
      set(exe ${base}_${lot}_test)
    endif()
    get_property(pris_fixtures GLOBAL PROPERTY suite_fixtures_${exe})
    get_property(pris_simples GLOBAL PROPERTY suite_simples_${exe})
    get_property(pris_tests GLOBAL PROPERTY suite_tests_${exe})
    set(pris FALSE)
    foreach(s IN LISTS fixtures)
      if(s IN_LIST pris_fixtures OR s IN_LIST pris_simples)
        set(pris TRUE)
      endif()
    endforeach()
    foreach(s IN LISTS simples)
      if(s IN_LIST pris_fixtures)
        set(pris TRUE)
      endif()
    endforeach()
    foreach(t IN LISTS tests)
      if(t IN_LIST pris_tests)
        set(pris TRUE)
      endif()
    endforeach()
    if(NOT pris)
      break()
    endif()
    math(EXPR lot "${lot} + 1")
  endwhile()
  set_property(GLOBAL APPEND PROPERTY suite_fixtures_${exe} ${fixtures})
  set_property(GLOBAL APPEND PROPERTY suite_simples_${exe} ${simples})
  set_property(GLOBAL APPEND PROPERTY suite_tests_${exe} ${tests})
  set(${out} ${exe} PARENT_SCOPE)
endfunction()

# suite_inclut(<contents> <headers> <out-var>): whether the contents include one of the headers (paths
# from the package's folder), by that path or by its name alone.
function(suite_inclut contenu entetes out)
  set(trouve FALSE)
  foreach(h IN LISTS entetes)
    get_filename_component(nom_h ${h} NAME)
    string(FIND "${contenu}" "/${nom_h}\"" sous_dossier)
    string(FIND "${contenu}" "\"${nom_h}\"" meme_dossier)
    if(NOT sous_dossier EQUAL -1 OR NOT meme_dossier EQUAL -1)
      set(trouve TRUE)
      break()
    endif()
  endforeach()
  set(${out} ${trouve} PARENT_SCOPE)
endfunction()

# suite_essais_suites(<contents> <fixtures-var> <simples-var> <tests-var>): the test suites a test file
# defines: those on a fixture (TEST_F, TEST_P, typed tests), those of plain TESTs, and every <suite>.<test>.
function(suite_essais_suites contenu out_fixtures out_simples out_tests)
  set(fixtures "")
  set(simples "")
  set(tests "")
  set(rx "(^|\n)[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t\n]*[A-Za-z0-9_]+[ \t\n]*,[ \t\n]*[A-Za-z0-9_]+")
  string(REGEX MATCHALL "${rx}" declarations "${contenu}")
  foreach(d IN LISTS declarations)
    string(REGEX REPLACE "[ \t\n]" "" d "${d}")
    string(REGEX REPLACE "^([A-Z_]+)\\(([A-Za-z0-9_]+),([A-Za-z0-9_]+)$" "\\1;\\2;\\3" parties "${d}")
    list(GET parties 0 macro)
    list(GET parties 1 suite)
    list(GET parties 2 nom)
    if(macro STREQUAL "TEST")
      list(APPEND simples ${suite})
    else()
      list(APPEND fixtures ${suite})
    endif()
    list(APPEND tests ${suite}.${nom})
  endforeach()
  set(${out_fixtures} ${fixtures} PARENT_SCOPE)
  set(${out_simples} ${simples} PARENT_SCOPE)
  set(${out_tests} ${tests} PARENT_SCOPE)
endfunction()

# suite_unite(<target> <batch-size>): the target's sources compiled a few to a file. Each file parsed the
# package's own headers and instantiated the same templates again, and loaded the precompiled header:
# most of a small file's compile. A source that must stay alone sets SKIP_UNITY_BUILD_INCLUSION, with its
# reason, in its package's CMakeLists.txt; sources with definitions of their own stay alone by themselves.
function(suite_unite cible taille)
  if(SUITE_UNITE)
    set_target_properties(${cible} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${taille})
  endif()
endfunction()

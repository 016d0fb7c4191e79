# Precompiled headers: the outside headers nearly every file includes (the standard library, fmt, JSON, the
# toolkit, the test framework) are parsed once per build instead of once per file. Parsing them was most
# of each file's compile time.
#
# A precompiled header is only used by compiles that define every macro it was made with, in the same way,
# and none that its headers test: so it is made once per kind of compile, on a host target that links only
# what brings those macros, and each package reuses its kind's. The kinds: library code (position-
# independent) or tests (executables, with the test framework), each plain, with the toolkit, or with the
# toolkit as window code sees it (suite_wx_fenetres). One header per package made 22 of them, 3.6 GB on
# disk, each compiled apart.
#
# GCC only: clang refuses a header made under other macro definitions, and the tests' definitions differ.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(suite_pch_defaut ON)
else()
  set(suite_pch_defaut OFF)
endif()
option(SUITE_PCH "Precompile the outside headers of each package" ${suite_pch_defaut})

set(SUITE_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

# ccache keeps its hits with precompiled headers only when told to trust them.
if(SUITE_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      /usr/bin/env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# GCC 12 drops the standard library's `#pragma GCC diagnostic` from a precompiled header, so the false
# alarms those pragmas silence (-Warray-bounds, -Wstringop-overflow on std::string copies) come back in the
# files below: they are compiled without it, and report what they reported before. A file that starts
# warning inside /usr/include/c++ once precompiled goes here (path from the repository's root).
set(SUITE_PCH_SANS
    common3/ui/systeme/fichiers.cpp
    matchloom/pairing/dubov/dubov.cpp
    qovi/src/app/mainframe/joueurs/transferts.cpp
    qovi/src/app/tournament_update/liste_fide.cpp
    qovi/src/db/acceleration/custom_acceleration_test.cpp
    qovi/src/db/club_standings/page_clubs.cpp
    qovi/src/db/export/journal.cpp
    qovi/src/db/export/trf26.cpp
    qovi/src/forms/card_widgets/textes/textes_carte_test.cpp
    qovi/src/forms/engine_comparison/compare_engines_dialog.cpp
    qovi/src/forms/event_players/actions/registre.cpp
    qovi/src/forms/event_players/actions/remise.cpp
    qovi/src/forms/federation_import/import_dialog.cpp
    qovi/src/forms/inscriptions/import/vocabulaire.cpp
    qovi/src/forms/publier/publier.cpp
    qovi/src/forms/rejeu/execution.cpp
    qovi/src/forms/restauration/restauration.cpp
    qovi/src/forms/round_dialogs/round_one.cpp
    qovi/src/forms/round_dialogs/tirage_dialog.cpp
    qovi/src/forms/round_dialogs/tirage_operations.cpp
    qovi/src/forms/sauvegarde/rapport_dialog.cpp
    qovi/src/forms/tournoi/actions/appariement/toutes_rondes.cpp
    qovi/src/forms/tournoi/actions/saisie/absences.cpp
    qoviweb/src/fenetre/actions/actions.cpp
    qoviweb/src/fenetre/actions/chargement.cpp
    qoviweb/src/fenetre/affichage/barre_etat_test.cpp
    qoviweb/src/fenetre/appareils/dialogue_piloter.cpp
    qoviweb/src/fenetre/evenement/fenetre_evenement.cpp
    qoviweb/src/fenetre/fenetre.cpp
    qoviweb/src/fenetre/options/dialogue_options.cpp
    qoviweb/src/qw/groupe/fichier_etat.cpp)

# suite_pch_exclure(<sources...>): the sources of the current folder named in SUITE_PCH_SANS.
function(suite_pch_exclure)
  foreach(src IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE chemin)
    file(RELATIVE_PATH depuis_racine ${PROJECT_SOURCE_DIR} ${chemin})
    if(depuis_racine IN_LIST SUITE_PCH_SANS)
      # Alone too: a unity batch would bring the header back through the batch's other files.
      set_source_files_properties(${src} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# suite_pch_entetes(<out-var> <boite> <essais>): the headers of one kind of precompiled header.
function(suite_pch_entetes out boite essais)
  set(entetes ${SUITE_PCH_DIR}/base.h)
  if(boite)
    list(APPEND entetes ${SUITE_PCH_DIR}/fenetres.h)
  endif()
  if(essais)
    list(APPEND entetes ${SUITE_PCH_DIR}/essais.h)
  endif()
  set(${out} ${entetes} PARENT_SCOPE)
endfunction()

# suite_pch_hote(<out-var> <boite> <essais>): the host of one kind of header, made on its first use. <boite>
# is the toolkit target the package links (suite_wx or suite_wx_fenetres), or empty.
function(suite_pch_hote out boite essais)
  if(boite)
    set(hote pch_${boite})
  else()
    set(hote pch_base)
  endif()
  if(essais)
    string(APPEND hote _essais)
  endif()
  set(${out} ${hote} PARENT_SCOPE)
  if(TARGET ${hote})
    return()
  endif()
  set(vide ${CMAKE_BINARY_DIR}/pch/${hote}.cpp)
  if(NOT EXISTS ${vide})
    file(WRITE ${vide} "// Host of a precompiled header.\n")
  endif()
  add_library(${hote} OBJECT EXCLUDE_FROM_ALL ${vide})
  target_link_libraries(${hote} PRIVATE fmt::fmt nlohmann_json::nlohmann_json ${boite})
  if(essais)
    target_link_libraries(${hote} PRIVATE GTest::gtest)
    # Executables are compiled as position-independent executables, not as library code.
    set_target_properties(${hote} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    if(CMAKE_POSITION_INDEPENDENT_CODE)
      target_compile_options(${hote} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    endif()
    target_compile_options(${hote} PRIVATE ${SUITE_ESSAIS_OPTIONS})
  else()
    set_target_properties(${hote} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  suite_pch_entetes(entetes "${boite}" ${essais})
  target_precompile_headers(${hote} PRIVATE ${entetes})
endfunction()

# suite_pch_utiliser(<target> <boite> <essais>): the target's sources use their kind's header.
function(suite_pch_utiliser cible boite essais)
  if(NOT SUITE_PCH)
    return()
  endif()
  suite_pch_hote(hote "${boite}" ${essais})
  target_precompile_headers(${cible} REUSE_FROM ${hote})
  get_target_property(sources ${cible} SOURCES)
  suite_pch_exclure(${sources})
endfunction()

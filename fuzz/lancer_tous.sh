#!/bin/sh
# Runs every fuzz target of the list (lines "name<TAB>command"), each into its scratch corpus, and
# fails at the end naming those that failed: a fault found by one target skips none of the others.
set -u
liste=$1
dossier=$2
mkdir -p "$dossier/artifacts"
echoues=""
tab=$(printf '\t')
while IFS="$tab" read -r nom commande; do
  [ -n "$nom" ] || continue
  mkdir -p "$dossier/corpus/$nom"
  echo "== $nom"
  # shellcheck disable=SC2086 # the command's words are separated by spaces, as written by CMake
  if ! $commande </dev/null; then
    echoues="$echoues $nom"
  fi
done <"$liste"
if [ -n "$echoues" ]; then
  echo "fuzz-run: targets that failed:$echoues (see $dossier/artifacts)"
  exit 1
fi
echo "fuzz-run: every target ran clean"

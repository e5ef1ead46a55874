#!/bin/sh
# Writes the seed files of every fuzz target into tests/fuzz/corpus/<target>/
# with the program's own writers. Run from the source folder after building
# fuzz_corpus_tests: tests/fuzz/make_corpus.sh [build folder]
set -e
build=${1:-build/default}
"$build/bin/fuzz_corpus_tests" --write-seeds tests/fuzz/corpus

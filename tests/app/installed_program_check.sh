#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed program on a
# simulated conditioner: the installed norvane must find the installed
# libportlink.so by itself (in its private folder ../lib/norvane), with the
# build folder out of reach.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
for file in bin/norvane bin/norvane-sim lib/norvane/libportlink.so; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

printf 'click 1042\nexpect-window RZ6x21 CONFIGURATION DIALOG\nclick 2\n' > "$prefix/start.txt"
cd "$prefix"
output="$(env -u LD_LIBRARY_PATH bin/norvane --instance-name "install-check-$$" \
  --script start.txt --simulate 6121 2> stderr.txt)" || {
  echo "$output"; cat stderr.txt; exit 1; }
echo "$output"
grep -qx 'window closed: RZ6x21 CONFIGURATION DIALOG (2)' <<< "$output"

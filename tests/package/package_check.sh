#!/usr/bin/env bash
# Packs this build into the Debian package with CPack, unpacks it into a
# temporary folder (nothing is installed on the system) and presses START from
# it on a simulated 6121: the packaged norvane must load the packaged
# libportlink.so through its own RUNPATH, never the build folder's copy.
set -euo pipefail
build="$(realpath "$1")"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "package check: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.txt" 2>&1 || {
  cat "$work/cpack.txt"; fail "cpack failed"; }
deb="$work/out/norvane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out"; fail "no $(basename "$deb")"; }

# The project's version, and run-time dependencies that dpkg-shlibdeps found.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libc6 libqt6widgets6 qt6-qpa-plugins; do
  grep -qw -- "$package" <<< "$depends" || fail "Depends lacks $package: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/norvane usr/bin/norvane-sim usr/share/applications/norvane.desktop \
            usr/share/icons/hicolor/48x48/apps/norvane.png usr/share/man/man1/norvane.1.gz \
            usr/share/man/man1/norvane-sim.1.gz usr/share/doc/norvane/copyright \
            usr/share/doc/norvane/examples/632x.maz; do
  [ -f "$root/$file" ] || fail "not in the package: /$file"
done
library="$(find "$root/usr/lib" -name libportlink.so)"
if [ "$(wc -l <<< "$library")" -ne 1 ] || [[ "$library" != */norvane/libportlink.so ]]; then
  fail "libportlink.so is not alone in a private folder: ${library:-none}"
fi
library="$(realpath "$library")"

# The run path: relative to the program only (so no folder of the build), and
# one entry leads to the packaged library.
readelf -d "$root/usr/bin/norvane" | grep -q '(RPATH)' && fail "norvane has an RPATH"
runpath="$(readelf -d "$root/usr/bin/norvane" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')"
# shellcheck disable=SC2016  # the loader's word, not the shell's
origin='$ORIGIN'
found=no
IFS=: read -ra entries <<< "$runpath"
for entry in "${entries[@]}"; do
  [[ "$entry" == "$origin"* ]] || fail "RUNPATH entry not relative to the program: $entry"
  folder="$(realpath "$root/usr/bin")${entry#"$origin"}"
  [ "$(realpath -m "$folder")" = "$(dirname "$library")" ] && found=yes
done
[ "$found" = yes ] || fail "RUNPATH [$runpath] does not lead to $library"

# START on a simulated 6121. The loader's log names the library it loaded.
cd "$work"
printf 'click 1042\nexpect-window RZ6x21 CONFIGURATION DIALOG\nclick 2\n' > start.txt
output="$(env -u LD_LIBRARY_PATH LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/loader" \
  XDG_STATE_HOME="$work" "$root/usr/bin/norvane" --instance-name "package-check-$$" \
  --script start.txt --simulate 6121 2> stderr.txt)" || {
  echo "$output"; cat stderr.txt; fail "the scripted START failed"; }
echo "$output"
grep -qx 'window open: RZ6x21 CONFIGURATION DIALOG' <<< "$output" || fail "no 6121 window"
loaded="$(sed -n 's/.*calling init: \(.*libportlink\.so\)$/\1/p' "$work"/loader.* | sort -u)"
[ -n "$loaded" ] || fail "libportlink.so was never loaded"
[ "$(realpath "$loaded")" = "$library" ] || fail "loaded $loaded instead of $library"
echo "loaded $loaded"

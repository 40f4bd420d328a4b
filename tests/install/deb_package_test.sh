#!/usr/bin/env bash
# Builds the Debian package, checks its dependencies and contents, then (as root, where dpkg
# may change the system) installs it, runs the installed program and removes it again,
# leaving no file behind. Exits 77 (skipped) without cpack or dpkg, and skips the install
# part when not root. Usage: deb_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
command -v cpack >/dev/null && command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null ||
  { echo "cpack, dpkg-deb or dpkg-shlibdeps missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/tessera_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6network6 libpng16-16 libjpeg62-turbo libgif7 zlib1g \
              qt6-qpa-plugins; do
  [[ ",$depends," == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/tessera ./usr/bin/tessera-cli ./usr/share/tessera/tessera.ch8 \
            ./usr/share/applications/org.tilework.Tessera.desktop \
            ./usr/share/thumbnailers/tessera.thumbnailer \
            ./usr/share/man/man1/tessera.1.gz ./usr/share/man/man1/tessera-cli.1.gz \
            ./usr/share/bash-completion/completions/tessera-cli \
            ./usr/share/doc/tessera/copyright ./usr/share/doc/tessera/changelog.gz; do
  grep -qx "$path" <<<"$contents" || fail "package lacks $path"
done
# One version everywhere: the package's is the one the programs print.
version=$(dpkg-deb -f "$deb" Version)
programs=$("$build/bin/tessera-cli" --version)
[ "$programs" = "tessera-cli $version" ] || fail "package $version, programs say: $programs"
if command -v lintian >/dev/null; then
  # Errors only: warnings and notes are for the packager to weigh.
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian reports errors"; }
  grep -E '^[EW]: ' "$work/lintian.log" || true
else
  echo "lintian missing: its check skipped"
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: install and removal skipped"
  exit 0
fi
if dpkg-query -W -f='${Status}' tessera 2>/dev/null | grep -q installed; then
  echo "a tessera package is already installed: install and removal skipped"
  exit 0
fi
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; dpkg --purge tessera >/dev/null 2>&1 || true; fail "dpkg -i"; }
installed=$(dpkg -L tessera)
/usr/bin/tessera-cli --version >/dev/null || { dpkg --purge tessera; fail "installed tessera-cli does not run"; }
dpkg --purge tessera >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
while read -r path; do
  [ -f "$path" ] && fail "$path is left after removal"
done <<<"$installed"
echo "package installs and removes cleanly"

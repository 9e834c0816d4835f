#!/usr/bin/env bash
# The Debian package, built by CPack from the existing build folder (nothing
# is compiled here), unpacked with dpkg -x into a temporary root: its
# dependencies are Debian packages, and the programs run from that root with
# the data folder they find beside themselves.
#
#   package_test.sh BUILD_DIR with-window|without-window hardened|not-hardened
set -euo pipefail
build="$(cd "$1" && pwd)"
window="$2"
hardened="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack did not build the package"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages"
deb="${debs[0]}"
echo "built $(basename "$deb")"

# Dependencies: read off the programs by dpkg-shlibdeps; each one a Debian
# package (the ones the programs were linked against here), Qt among them.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
case "$depends" in *libqt6core6*) ;; *) fail "the package does not depend on libqt6core6" ;; esac
for dependency in $(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
  dpkg-query -W "$dependency" >/dev/null 2>&1 || fail "the dependency $dependency is no Debian package"
done

# Every file lies under /usr, owned by root.
if dpkg-deb -c "$deb" | awk '{print $2, $6}' | grep -v '^root/root \./usr/'; then
  fail "files outside /usr or not owned by root"
fi

# Debian's checker, where it is installed: no error or warning, and none of
# the notes on hardening and stripping the build answers (the programs are
# built with Debian's hardening flags and stripped as Debian strips). A build
# without them (the sanitizer build) answers only the stripping.
if command -v lintian >/dev/null; then
  lintian_log="$work/lintian.log"
  lintian --display-info --fail-on error,warning "$deb" >"$lintian_log" 2>&1 ||
    { cat "$lintian_log" >&2; fail "lintian found errors or warnings"; }
  answered='^[EW]: |binary-has-unneeded-section'
  [ "$hardened" = hardened ] && answered="$answered|hardening-no-"
  if grep -E "$answered" "$lintian_log"; then
    fail "lintian: the tags above"
  fi
  echo "lintian: $(grep -c '^[A-Z]: ' "$lintian_log" || true) notes, no error or warning"
else
  echo "SKIPPED: lintian is not installed (tools/ensure-packages.sh installs it)"
fi

root="$work/root"
dpkg -x "$deb" "$root"
bin="$root/usr/bin"
data="$root/usr/share/qx48dn"
help_name="$(sed -n '/^#GI_Sys_MyHelpFile$/{n;p;q}' "$data/QX48DN.OVL")"
for file in "$bin/qx48dn-cli" "$data/QX48DN_CPS.ZCF" "$data/QX48DN_MPT.ZCF" "$data/$help_name" \
            "$root/usr/share/man/man1/qx48dn-cli.1.gz"; do
  [ -f "$file" ] || fail "${file#"$root"} is not in the package"
done

# The tool finds its data folder (../share/qx48dn) without being told.
for model in CPS MPT; do
  output="$("$bin/qx48dn-cli" check "$data/QX48DN_$model.ZCF" 2>&1)" ||
    fail "qx48dn-cli check QX48DN_$model.ZCF from the package: $output"
  [ -z "$output" ] || fail "qx48dn-cli check QX48DN_$model.ZCF printed: $output"
done
"$bin/qx48dn-cli" new mpt -o "$work/new.zcf" || fail "qx48dn-cli new from the package"
"$bin/qx48dn-cli" check "$work/new.zcf" || fail "the new file from the package does not check"
echo "qx48dn-cli from the package checks both initial files"

# The print command loads its module from the package's library folder.
modules=("$root"/usr/lib/*/qx48dn/qx48dn-print.so "$root"/usr/lib/qx48dn/qx48dn-print.so)
installed_modules=0
for module in "${modules[@]}"; do [ -f "$module" ] && installed_modules=$((installed_modules + 1)); done
[ "$installed_modules" -eq 1 ] || fail "the package has $installed_modules printing modules"
"$bin/qx48dn-cli" print "$data/QX48DN_MPT.ZCF" -o "$work/all.pdf" ||
  fail "qx48dn-cli print from the package"
pages="$(pdfinfo "$work/all.pdf" | sed -n 's/^Pages: *//p')"
[ "${pages:-0}" -gt 1 ] || fail "qx48dn-cli print from the package wrote ${pages:-no} pages"
echo "qx48dn-cli from the package prints through its module ($pages pages)"

if [ "$window" = without-window ]; then
  echo "SKIPPED: the window program qx48dn is not built yet, so the package has neither it nor"
  echo "         the desktop files; its offscreen screenshot is not taken"
  exit 0
fi

for file in bin/qx48dn share/applications/com.velk.qx48dn.desktop \
            share/metainfo/com.velk.qx48dn.metainfo.xml share/mime/packages/com.velk.qx48dn.xml \
            share/icons/hicolor/scalable/apps/com.velk.qx48dn.svg share/man/man1/qx48dn.1.gz; do
  [ -f "$root/usr/$file" ] || fail "/usr/$file is not in the package"
done
# The installed tree as a software centre reads it: the AppStream entry, the
# launcher it names and the launcher's icon.
validation="$(appstreamcli validate-tree --no-net --pedantic --explain "$root" 2>&1)" ||
  fail "appstreamcli validate-tree: $validation"
[ "$(echo "$validation" | grep -c .)" -eq 1 ] || fail "appstreamcli validate-tree: $validation"
launcher_check="$(desktop-file-validate "$root/usr/share/applications/com.velk.qx48dn.desktop" 2>&1)" &&
  [ -z "$launcher_check" ] || fail "desktop-file-validate on the installed launcher: $launcher_check"

shot="$work/screenshot.png"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen HOME="$work/home" \
  XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
  timeout 60 "$bin/qx48dn" --screenshot "$shot" >"$work/window.log" 2>&1 ||
  { cat "$work/window.log" >&2; fail "qx48dn --screenshot from the package"; }
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  fail "qx48dn --screenshot wrote no PNG"
cp "$shot" "$build/package-screenshot.png"
echo "qx48dn from the package took its screenshot: $build/package-screenshot.png"

#!/bin/bash
# The Debian package as a player gets it: installed with apt on a fresh Debian root, which brings
# in exactly the dependencies the package declares and nothing the build machine happens to have;
# the installed files are where a desktop looks for them, and the installed game, started from
# that root in a virtual X display with no audio device, shows its first screen (the dedication,
# read back from a screenshot) and ends on a quit request.
# The root is made with debootstrap from Debian's packages, from the mirror the machine's own apt
# uses, once; later runs unpack a pristine copy of it. Needs root (debootstrap, chroot, mounts in
# a private mount namespace); skips (77) otherwise. Not part of ctest: ./test runs it on the
# package of the release build.
#   installed_deb.bash <.deb> <work directory> <jorp_screenshot_text>
set -uo pipefail
DEB=$(realpath "$1")
WORK=$(realpath -m "$2")
READER=$(realpath "$3")
BASE_CACHE=${JORP_DEBIAN_ROOT_CACHE:-/var/cache/grote-jorp-tests}
source "$(dirname "$0")/x_session.bash"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing the package on a fresh root needs root"
  exit 77
fi
for tool in debootstrap unshare chroot; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (package debootstrap, util-linux)"
done
require_x_tools
# Inside a chroot whose root is no mount point the mounts cannot be kept private to the test.
if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "SKIP: no private mount namespace here (the machine's root is not a mount point)"
  exit 77
fi

. /etc/os-release
SUITE=$VERSION_CODENAME
ROOT=$WORK/root
BASE=$BASE_CACHE/$SUITE-minbase.tar

# The machine's own Debian mirror for its release.
mirror() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(IDENTIFIER)' 2>/dev/null |
    awk -v suite="$SUITE" '$2 == suite && $3 == "Packages" { print $1; exit }'
}

make_base() {
  local url tmp
  url=$(mirror)
  [ -n "$url" ] || fail "no Debian mirror for $SUITE in the machine's apt sources"
  tmp=$(mktemp -d "$BASE_CACHE/root.XXXXXX")
  echo "Making a fresh $SUITE root with debootstrap (once; kept as $BASE)"
  if ! timeout 1200 debootstrap --variant=minbase "$SUITE" "$tmp" "$url" >"$WORK/debootstrap.log" 2>&1; then
    rm -rf --one-file-system "$tmp"
    fail "debootstrap failed: $(tail -n 5 "$WORK/debootstrap.log")"
  fi
  tar -C "$tmp" -cf "$BASE.part" . && mv "$BASE.part" "$BASE"
  rm -rf --one-file-system "$tmp"
}

# Runs a command inside the root, in a mount namespace of its own: the mounts it needs vanish
# with it, so nothing of the machine is ever left mounted inside the root. The command replaces
# the shell at every step, so its process is the one started here.
IN_ROOT='root=$1; shift
mount -t proc proc "$root/proc" && mount --bind /dev "$root/dev" &&
  mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" &&
  exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LC_ALL=C.UTF-8 "$@"'
in_root() {
  unshare --mount --propagation private sh -c "$IN_ROOT" sh "$ROOT" "$@"
}

mkdir -p "$WORK" "$BASE_CACHE"
[ -s "$BASE" ] || make_base
rm -rf --one-file-system "$ROOT"
mkdir -p "$ROOT"
tar -C "$ROOT" -xf "$BASE" || fail "cannot unpack $BASE"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null
cp "$DEB" "$ROOT/tmp/"
package=/tmp/$(basename "$DEB")

echo "Installing $(basename "$DEB") with apt on the fresh root"
in_root sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  --no-install-recommends $package" >"$WORK/apt.log" 2>&1 ||
  fail "apt could not install the package: $(tail -n 10 "$WORK/apt.log")"

for file in /usr/bin/grote-jorp /usr/share/applications/grote-jorp.desktop \
  /usr/share/icons/hicolor/48x48/apps/grote-jorp.png \
  /usr/share/icons/hicolor/256x256/apps/grote-jorp.png; do
  [ -f "$ROOT$file" ] || fail "the package did not install $file"
done
grep -qx "Exec=grote-jorp" "$ROOT/usr/share/applications/grote-jorp.desktop" ||
  fail "the menu entry does not start grote-jorp"
grep -qx "Icon=grote-jorp" "$ROOT/usr/share/applications/grote-jorp.desktop" ||
  fail "the menu entry does not show the icon"

start_x_session
unset SDL_AUDIODRIVER  # the root has no sound server and no sound card: the game plays silent
# start_game runs $GAME: the installed game, inside the root.
GAME=$WORK/installed-game
printf '#!/bin/bash\nexec unshare --mount --propagation private sh -c %q sh %q DISPLAY=%q /usr/bin/grote-jorp\n' \
  "$IN_ROOT" "$ROOT" "$DISPLAY" >"$GAME"
chmod +x "$GAME"
start_game
# Without OpenGL in the root SDL makes its window again for drawing in software, so the display
# is captured whole: the game covers it.
take_screenshot() {
  SHOT=$((SHOT + 1))
  LAST_SHOT=$(printf '%s/screen-%03d.png' "$WORK" "$SHOT")
  xwd -silent -root 2>>"$WORK/screenshot.log" | convert xwd:- "png:$LAST_SHOT" 2>>"$WORK/screenshot.log"
}
expect_screen "the dedication of the installed game" "Dit is het spannende en ontroerende
verhaal van Grote Jorpinus
*
*
*
*
*
*
*
*

hoe heet jorp zijn vriendinnetje?
typ in als je durft.
█"
kill -TERM "$GAME_PID"
expect_exit_code 143  # 128 + SIGTERM, as shells expect
echo "PASS: the package installs on a fresh $SUITE root with its declared dependencies and the game starts from it"

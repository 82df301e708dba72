# Sourced by scripts/run and scripts/test. Neither the build nor the program
# needs root. Started under sudo, a script installs the missing packages as
# root and then runs again as the user who called sudo, so that the build
# and the workspace belong to that user; as an ordinary user, deps.sh asks
# sudo for the packages alone.
#
# Usage: again_as_caller SCRIPT ARGS...   (returns when there is nothing to do)
again_as_caller() {
  local script=$1
  shift
  if [ "$(id -u)" -ne 0 ] || [ -z "${SUDO_USER:-}" ] || [ "$SUDO_USER" = root ]; then
    return 0
  fi
  bash "$repo/scripts/deps.sh"
  local home
  home=$(getent passwd "$SUDO_USER" | cut -d: -f6 || true)
  # A build directory that an earlier run as root made is given to the
  # user whose checkout it is, so that the user's own builds can use it.
  local dir
  for dir in "$repo"/build "$repo"/build-*; do
    if [ -d "$dir" ] && [ "$(stat -c %U "$dir")" = root ] && [ "$(stat -c %U "$repo")" = "$SUDO_USER" ]; then
      echo "velk: giving $dir (made by root) to $SUDO_USER" >&2
      chown -R "$SUDO_USER": "$dir"
    fi
  done
  echo "velk: running as $SUDO_USER, not as root: the program needs no root" >&2
  exec runuser -u "$SUDO_USER" -- env HOME="${home:-/tmp}" USER="$SUDO_USER" LOGNAME="$SUDO_USER" \
    bash "$script" "$@"
}

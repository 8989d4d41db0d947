#!/usr/bin/env bash
# apt-get for the project's scripts (as root, or through sudo): while another apt-get or dpkg holds
# the package lock it waits, up to 10 minutes, instead of failing at once.
#
# Usage: bash tools/apt-install.sh PACKAGE...   installs the packages that are not installed yet
#                                              (nothing, and no network, when all are there)
#    or: source tools/apt-install.sh            then apt_get ARGUMENTS... (apt-get with the wait)
#                                              and apt_install PACKAGE... (as above)

apt_lock_wait=600

# apt-get "$@" with the lock waited for: dpkg's lock through apt's own timeout, the package lists'
# lock (which `apt-get update` takes without waiting) by trying again every few seconds.
apt_get() {
  local sudo="" errors waited=0 status
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  errors="$(mktemp)"
  while :; do
    status=0
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$apt_lock_wait" "$@" 2>"$errors" ||
      status=$?
    if [ "$status" -eq 0 ] || [ "$waited" -ge "$apt_lock_wait" ] ||
      ! grep -qi "could not get lock\|unable to lock\|unable to acquire" "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    [ "$waited" -gt 0 ] || echo "apt-install: waiting for the package lock ($(head -1 "$errors"))" >&2
    sleep 5
    waited=$((waited + 5))
  done
}

# Installs those of the named packages that are not installed yet.
apt_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "apt-install: installing ${missing[*]}"
  apt_get update -q && apt_get install -y -q --no-install-recommends "${missing[@]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  apt_install "$@"
fi

#!/usr/bin/env bash
# Checks the score server's Debian package as scripts/package.sh builds it:
# its files (the program, its settings as a conffile, its two systemd units,
# its manual page, its documentation with the schema steps' SQL) and no
# others; the system user its postinst makes, which the units run as; that it
# enables and starts no service (each needs a database set up first); that
# its settings name the game the game's package installs; and that systemd
# takes its units as they stand (systemd-analyze verify, on the packages
# unpacked over this machine's own units).
# Usage: server-package.sh SERVER_DEB GAME_DEB
set -euo pipefail
server_deb="$1"
game_deb="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "server-package: $*" >&2; failures=$((failures + 1)); }

expected_files="./etc/marblewick/scores.conf
./lib/systemd/system/marblewick-scores-api@.service
./lib/systemd/system/marblewick-scores-verifier@.service
./usr/bin/mw_scores
./usr/share/doc/marblewick-server/changelog.gz
./usr/share/doc/marblewick-server/copyright
./usr/share/doc/marblewick-server/migrations/0001_runs.sql
./usr/share/doc/marblewick-server/server.md
./usr/share/man/man1/mw_scores.1.gz"
files="$(dpkg-deb -c "$server_deb" | awk '$1 !~ /^d/ {print $6}' | sort)"
[ "$files" = "$expected_files" ] || fail "its files differ from the expected:
$(diff <(echo "$expected_files") <(echo "$files") || true)"
dpkg-deb -c "$game_deb" | grep -q 'mw_scores\|marblewick-scores' && fail "the game's package holds server files"

dpkg-deb -e "$server_deb" "$work/control"
[ "$(cat "$work/control/conffiles")" = "/etc/marblewick/scores.conf" ] || fail "the settings are not its one conffile"
user="marblewick-scores"
grep -q "^ *adduser --system --group --quiet --home /nonexistent --no-create-home $user$" "$work/control/postinst" ||
  fail "its postinst does not make the system user $user"
for script in "$work"/control/{preinst,postinst,prerm,postrm}; do
  [ -e "$script" ] || continue
  grep -q 'deb-systemd-invoke\|deb-systemd-helper\|systemctl' "$script" && fail "$(basename "$script") enables or starts a unit"
done

root="$work/root"
mkdir -p "$root/lib/systemd/system"
dpkg-deb -x "$game_deb" "$root"
dpkg-deb -x "$server_deb" "$root"
for unit in "$root"/lib/systemd/system/marblewick-scores-*.service; do
  grep -qx "User=$user" "$unit" || fail "$(basename "$unit") does not run as $user"
done
game="$(sed -n 's/^game = //p' "$root/etc/marblewick/scores.conf")"
[ -x "$root$game" ] || fail "the settings name the game $game, which the game's package does not install"

if command -v systemd-analyze >/dev/null; then
  cp -an /lib/systemd/system/. "$root/lib/systemd/system/"
  if ! verdict="$(systemd-analyze verify --man=no --root="$root" \
                    marblewick-scores-api@8080.service marblewick-scores-verifier@1.service 2>&1)" ||
     [ -n "$verdict" ]; then
    fail "systemd-analyze verify: $verdict"
  fi
else
  echo "server-package: systemd-analyze is missing; the units' check is left out" >&2
fi

[ "$failures" -eq 0 ] || exit 1
echo "server-package: $(basename "$server_deb") holds what it should"

#!/usr/bin/env bash
# scripts/deps.sh waits while another package manager holds the lock, and gives
# up at once on any other failure. A stand-in apt-get plays the busy one.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# fake_apt BUSY_CALLS [OTHER_ERROR]: fails BUSY_CALLS times as a locked apt-get does.
fake_apt() {
  cat >"$work/apt-get" <<FAKE
#!/usr/bin/env bash
n=\$(cat "$work/calls" 2>/dev/null || echo 0); echo \$((n + 1)) >"$work/calls"
if [ -n "${2:-}" ]; then echo "E: ${2:-}" >&2; exit 100; fi
if [ "\$n" -lt "$1" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2; exit 100
fi
echo "installed: \$*"
FAKE
  chmod +x "$work/apt-get"
  rm -f "$work/calls"
}

# check NAME EXPECTED_STATUS EXPECTED_CALLS [WAIT_SECONDS]
check() {
  local status=0 calls
  (
    VELORA_APT_GET="$work/apt-get" VELORA_APT_RETRY_SECONDS=0.1 VELORA_APT_WAIT_SECONDS="${4:-60}"
    source "$root/scripts/deps.sh"
    velora_apt install -y some-package
  ) >"$work/out" 2>&1 || status=$?
  calls="$(cat "$work/calls")"
  if [ "$status" -ne "$2" ] || [ "$calls" -ne "$3" ]; then
    echo "FAIL $1: exit $status after $calls calls, wanted exit $2 after $3"
    sed 's/^/  | /' "$work/out"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

fake_apt 0
check "free lock: one call" 0 1
fake_apt 3
check "busy three times: waits, then installs" 0 4
grep -q "waiting up to 60 s" "$work/out" || { echo "FAIL no word about waiting"; failures=$((failures + 1)); }
fake_apt 1000
check "busy past the wait: gives up" 100 1 0
grep -q "still busy" "$work/out" || { echo "FAIL no word about giving up"; failures=$((failures + 1)); }
fake_apt 0 "Unable to locate package some-package"
check "another failure: no waiting" 100 1

[ "$failures" -eq 0 ]

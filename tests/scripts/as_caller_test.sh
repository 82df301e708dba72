#!/usr/bin/env bash
# scripts/run and scripts/test started under sudo run again as the user who
# called sudo, never as root. A stand-in runuser on PATH records how it was
# asked to run them. Usage: as_caller_test.sh SOURCE_DIR
set -euo pipefail
repo=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: only root can be under sudo here"
  exit 77
fi
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
cat > "$stubs/runuser" <<'STUB'
#!/usr/bin/env bash
printf '%s\n' "$@" > "$RECORD"
STUB
chmod +x "$stubs/runuser"

checks=0
failures=0
check() {  # name, script, expected lines...
  local name=$1 script=$2
  shift 2
  checks=$((checks + 1))
  export RECORD="$stubs/$name.args"
  local said
  said=$(SUDO_USER=velk-test-ann PATH="$stubs:$PATH" bash "$repo/scripts/$script" --headless --script lesson.txt 2>&1 >/dev/null)
  if ! grep -q "running as velk-test-ann, not as root" <<<"$said"; then
    echo "FAIL $name: it did not say whom it runs as: $said"
    failures=$((failures + 1))
  fi
  for line in "$@"; do
    if ! grep -qxF -- "$line" "$RECORD" 2>/dev/null; then
      echo "FAIL $name: runuser was not given \"$line\"; it got: $(tr '\n' ' ' < "$RECORD" 2>/dev/null)"
      failures=$((failures + 1))
    fi
  done
}
check run run -u velk-test-ann bash "$repo/scripts/run" --headless --script lesson.txt USER=velk-test-ann
check test test -u velk-test-ann bash "$repo/scripts/test" --headless --script lesson.txt USER=velk-test-ann

# As root without sudo there is no one else to be: nothing is run again.
checks=$((checks + 1))
if ! (unset SUDO_USER; source "$repo/scripts/as_caller.sh"; again_as_caller /bin/false); then
  echo "FAIL root without sudo: it tried to run as someone else"
  failures=$((failures + 1))
fi
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

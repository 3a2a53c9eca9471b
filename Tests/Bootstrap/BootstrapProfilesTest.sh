#!/usr/bin/env bash
# scripts/bootstrap.sh on a machine that lacks every package, as a user who is not root (it then
# only says what to install): the demo's profile names only what the build and the demo need (the
# fonts of the project's settings among them), the test profile adds the test tools. On a machine that has everything it says nothing.
#
#   bash BootstrapProfilesTest.sh <repository root>
set -uo pipefail
Root="$1"
Fakes="$(mktemp -d)"
trap 'rm -rf "$Fakes"' EXIT
Failures=0

Fail() {
  echo "FAILED: $*"
  Failures=$((Failures + 1))
}

# dpkg-query answers from FAKE_INSTALLED (all or none); id says a user who is not root.
cat >"$Fakes/dpkg-query" <<'FAKE'
#!/bin/sh
[ "$FAKE_INSTALLED" = all ] && printf 'install ok installed'
exit 0
FAKE
cat >"$Fakes/id" <<'FAKE'
#!/bin/sh
echo 1000
FAKE
chmod +x "$Fakes/dpkg-query" "$Fakes/id"

Bootstrap() {
  FAKE_INSTALLED="$1" PATH="$Fakes:$PATH" bash "$Root/scripts/bootstrap.sh" "${@:2}" 2>&1
}

TestTools=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps clang libclang-rt-dev chromium python3-websocket)
# With the fonts the project's Config/DefaultImGui.ini names, which the demo draws with.
DemoNeeds=(cmake g++ ninja-build libsdl2-dev libstb-dev fonts-dejavu-core fonts-font-awesome fonts-wqy-microhei nlohmann-json3-dev libcivetweb-dev zlib1g-dev)

for Profile in "" demo test; do
  Output="$(Bootstrap none $Profile)"
  Status=$?
  Name="${Profile:-default}"
  [ "$Status" -eq 1 ] || Fail "$Name profile, packages missing: exit code $Status, not 1"
  echo "$Output" | grep -q "missing packages for the ${Profile:-demo} profile" || Fail "$Name profile: no 'missing packages' line in: $Output"
  Line="$(echo "$Output" | grep 'apt-get install')"
  for Package in "${DemoNeeds[@]}"; do
    echo " $Line " | grep -q " $Package " || Fail "$Name profile does not install $Package: $Line"
  done
  for Package in "${TestTools[@]}"; do
    if [ "$Profile" = test ]; then
      echo " $Line " | grep -q " $Package " || Fail "test profile does not install $Package: $Line"
    else
      echo " $Line " | grep -q " $Package " && Fail "$Name profile installs the test tool $Package: $Line"
    fi
  done
done

for Profile in demo test; do
  Output="$(Bootstrap all $Profile)"
  Status=$?
  [ "$Status" -eq 0 ] || Fail "$Profile profile, everything there: exit code $Status"
  [ -z "$Output" ] || Fail "$Profile profile, everything there, still says: $Output"
done

Output="$(Bootstrap all nonsense)"
[ $? -eq 2 ] || Fail "an unknown profile is not refused"
echo "$Output" | grep -q "unknown profile 'nonsense' (demo or test)" || Fail "an unknown profile is not named: $Output"

[ "$Failures" -eq 0 ] && echo "bootstrap profiles as expected"
exit $((Failures > 0))

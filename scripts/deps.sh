#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need,
# skipping the work when they are already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core qt6-translations-l10n
  # the reports print in "Courier New"; Liberation Mono is its metric twin.
  # pdfinfo and pdftotext check the printed PDFs.
  fonts-liberation poppler-utils
  # printing through a real queue: the end-to-end test starts a CUPS daemon
  # of its own with a cups-pdf queue (never the system's configuration).
  cups printer-driver-cups-pdf
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian packages the build needs; sourced by the scripts of this folder.
QORVEN_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                 qt6-base-dev qt6-qpa-plugins libgl-dev fonts-noto-cjk
                 libxcb1-dev xvfb xauth lld python3 qt6-translations-l10n poppler-utils
                 libopencc-dev libopencc-data opencc)

install_missing_packages() {
    local missing=() p
    for p in "${QORVEN_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# The version of a configured build as users see it (MAJOR.MINOR: the archive names, the window's
# title), which the build writes from the project() line of CMakeLists.txt. Sourced by the scripts.
#   launchor_version BUILD_FOLDER
launchor_version() {
  if [ ! -s "$1/version.txt" ]; then
    echo "no $1/version.txt: configure that build first" >&2
    return 1
  fi
  cat "$1/version.txt"
}

# Where scripts/install puts Quorvane and scripts/uninstall takes it away: one place for both.
# quorvane_install_places sets QUORVANE_HOME (the program's working folder), QUORVANE_ENTRY (its
# menu entry), QUORVANE_ICON (its icon in the hicolor theme), QUORVANE_METAINFO (what software
# centres show), all under the per-user data folder, and QUORVANE_COMMAND (the quorvane command
# in ~/.local/bin); it refuses anything it cannot trust.

# The program's desktop id; the program names its window icon after it too.
QUORVANE_APP_ID=io.github.quorvane.Quorvane
quorvane_install_places() {
  case "${HOME:-}" in
    /*) ;;
    *) echo "HOME is not set to an absolute path; cannot tell where to install." >&2; exit 1 ;;
  esac
  local data=${XDG_DATA_HOME:-}
  # The base directory rules ignore a relative XDG_DATA_HOME.
  case "$data" in
    /*) ;;
    *) data=$HOME/.local/share ;;
  esac
  data=${data%/}
  QUORVANE_HOME=$data/quorvane
  QUORVANE_ENTRY=$data/applications/$QUORVANE_APP_ID.desktop
  QUORVANE_OLD_ENTRY=$data/applications/quorvane.desktop  # the name earlier versions used
  QUORVANE_ICON=$data/icons/hicolor/scalable/apps/$QUORVANE_APP_ID.svg
  QUORVANE_METAINFO=$data/metainfo/$QUORVANE_APP_ID.metainfo.xml
  QUORVANE_COMMAND=$HOME/.local/bin/quorvane
}

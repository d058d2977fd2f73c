# Registers the project file type (".cyp") and the program's menu entry for
# the current user, so that opening a project in the file manager starts
# this build with it. Sourced by scripts/run.
#
# Nothing is rewritten when the registration is already in place. When the
# menu entry points at another copy of the program, it is moved to this one
# and a line says so; the desktop's caches are refreshed only after a change.

register_file_association() {
  local exe="$1"
  local data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
  local apps="$data_home/applications"
  local mime="$data_home/mime"
  local desktop="$apps/cadmyra.desktop"
  local packaging="$CADMYRA_ROOT/packaging"
  local wanted changed_desktop=0 changed_mime=0

  mkdir -p "$apps" "$mime/packages" || return 0
  wanted="$(sed "s|@CADMYRA_EXEC@|\"$exe\"|" "$packaging/cadmyra.desktop.in")"
  if [ ! -f "$desktop" ]; then
    printf '%s\n' "$wanted" > "$desktop" && changed_desktop=1
    echo "Cadmyra: project files (.cyp) now open with $exe"
  elif [ "$(cat "$desktop")" != "$wanted" ]; then
    printf '%s\n' "$wanted" > "$desktop" && changed_desktop=1
    echo "Cadmyra: the project file association ($desktop) now points at $exe"
  fi

  if ! cmp -s "$packaging/cadmyra-project.xml" "$mime/packages/cadmyra-project.xml"; then
    cp "$packaging/cadmyra-project.xml" "$mime/packages/cadmyra-project.xml" && changed_mime=1
  fi
  local icons="$data_home/icons/hicolor/scalable"
  mkdir -p "$icons/apps" "$icons/mimetypes"
  cmp -s "$packaging/cadmyra.svg" "$icons/apps/cadmyra.svg" ||
    cp "$packaging/cadmyra.svg" "$icons/apps/cadmyra.svg"
  cmp -s "$packaging/application-x-cadmyra-project.svg" \
    "$icons/mimetypes/application-x-cadmyra-project.svg" ||
    cp "$packaging/application-x-cadmyra-project.svg" \
      "$icons/mimetypes/application-x-cadmyra-project.svg"

  if [ "$changed_mime" = 1 ] && command -v update-mime-database >/dev/null 2>&1; then
    update-mime-database "$mime" >/dev/null 2>&1 || true
  fi
  if [ "$changed_desktop" = 1 ]; then
    if command -v update-desktop-database >/dev/null 2>&1; then
      update-desktop-database "$apps" >/dev/null 2>&1 || true
    fi
    # Make this program the default only where the user chose none.
    if command -v xdg-mime >/dev/null 2>&1; then
      local current
      current="$(xdg-mime query default application/x-cadmyra-project 2>/dev/null || true)"
      if [ -z "$current" ]; then
        xdg-mime default cadmyra.desktop application/x-cadmyra-project >/dev/null 2>&1 || true
      fi
    fi
  fi
  return 0
}

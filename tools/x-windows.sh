# Shared by the scripts that drive windows on an X display (sourced, not run): finding a window by its title.

# The visible window with exactly this title, waited for up to TRIES tenths of a second (default 100);
# fails the script when it never shows. x_window TITLE [TRIES]
x_window() {
  local id="" tries=${2:-100}
  for _ in $(seq "$tries"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [[ -n $id ]] && break
    sleep 0.1
  done
  [[ -n $id ]] || { echo "no window $1" >&2; exit 1; }
  echo "$id"
}

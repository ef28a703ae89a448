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

# The places of the pages and controls, from the page tables: the output of hakobinger-page-places,
# read once. load_page_places PROGRAM [RUNNER] (RUNNER: wine, for the Windows build's program).
page_places=""
load_page_places() {
  page_places=$("${@:2}" "$1" | tr -d '\r')
  [[ -n $page_places ]] || { echo "no page places from $1" >&2; exit 1; }
}

# "LEFT TOP WIDTH HEIGHT" in twips of a control (an option button by its INDEX), or of the page itself
# (its client size) when CONTROL is the page's name. place PAGE CONTROL [INDEX]
place() {
  local found
  found=$(awk -v page="$1" -v name="$2" -v index_="${3:--1}" \
    '$1 == page && $2 == name && $3 == index_ { print $4, $5, $6, $7; exit }' <<<"$page_places")
  [[ -n $found ]] || { echo "no control $2 ${3:-} on $1 in the page places" >&2; exit 1; }
  echo "$found"
}

# What rendering and verifying agree on: the format, the loudness and how a source states its settings.
# shellcheck shell=bash disable=SC2034

export LC_ALL=C
readonly rate=44100
readonly target_loudness=-17 # dB, see `levels`
readonly peak_limit=-2       # dB; the rest is room for the encoder's overshoot

# setting SOURCE KEY: the value of a comment line such as "% kind: music" or "# seconds: 2".
setting() { sed -n -E "s/^[%#] $2: *([^ ]+).*/\1/p" "$1"; }

# levels CLIP: prints its loudness (the RMS level of its loudest tenth of a second) and its peak, in dB.
# sox ignores the first five windows, hence the padding.
levels() {
  sox "$1" -n pad 0.6 0.1 stats -w 0.1 2>&1 |
    awk '/^Pk lev/ { peak = $4 } /^RMS Pk/ { loudness = $4 } END { print loudness, peak }' | sed 's/-inf/-200/g'
}

# target_of SOURCE: the loudness its clip is brought to. A source may set itself below the common one with a comment
# such as "# level: -6", for an effect heard many times a second, as the prize wheel's tick is.
target_of() {
  local level
  level=$(setting "$1" level)
  calculate "$target_loudness + (${level:-0})"
}

calculate() { awk "BEGIN { printf \"%.${2:-3}f\", ($1) }"; }
holds() { awk "BEGIN { exit !($1) }"; }

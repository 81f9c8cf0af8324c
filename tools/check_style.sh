#!/bin/sh
# The style checks that .ci/run makes: every C++ source of the project as
# .clang-format lays it out, no window connecting a handler by itself
# (every handler goes through platform::Handlers, which keeps a failure in a
# handler from crossing Qt's event dispatch), and every include allowed by the
# layer table in docs/design.md.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh clang-format python3

# The project's own sources: what git tracks, or in a copy without git,
# every source outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    sources=$(git ls-files '*.cpp' '*.h')
else
    sources=$(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# shellcheck disable=SC2086 # one argument per file
clang-format --dry-run --Werror $sources

if grep -n '\bconnect(' forms/*.cpp forms/*.h; then
    echo "check_style: connect the windows' handlers through platform::Handlers." >&2
    exit 1
fi
# shellcheck disable=SC2086 # one argument per file
if ! python3 tools/check_layers.py $sources; then
    echo "check_style: include only what the layer table in docs/design.md allows." >&2
    exit 1
fi
echo "check_style: the sources are formatted, every handler is guarded, and every include keeps to its layer."

#!/bin/sh
# The style checks that .ci/run makes: every C++ source of the project as
# .clang-format lays it out, and no window connecting a handler by itself
# (every handler goes through platform::Handlers, which keeps a failure in a
# handler from crossing Qt's event dispatch).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh clang-format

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
echo "check_style: the sources are formatted, and every handler is guarded."

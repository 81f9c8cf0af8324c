#!/bin/sh
# The style checks that .ci/run makes: every C++ source of the project as
# .clang-format lays it out, and no window connecting a handler by itself
# (every handler goes through platform::Handlers, which keeps a failure in a
# handler from crossing Qt's event dispatch).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh clang-format

sources=$(git ls-files '*.cpp' '*.h')
# shellcheck disable=SC2086 # one argument per file
clang-format --dry-run --Werror $sources

if grep -n '\bconnect(' forms/*.cpp forms/*.h; then
    echo "check_style: connect the windows' handlers through platform::Handlers." >&2
    exit 1
fi
echo "check_style: the sources are formatted, and every handler is guarded."

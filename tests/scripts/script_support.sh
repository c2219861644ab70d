# Sourced by the script tests: the repository's root in root, a scratch folder in tmp removed at
# exit, and fail, which records a failure in status (the test ends with exit $status).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

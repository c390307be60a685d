#!/usr/bin/env bash
# Builds the web page as it ships and times it against a bare page in headless Chromium.
# Usage: bench/web/run.sh [RUNS]   (default 21)
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build-web.sh >/dev/null
scripts/install-deps.sh web-test
command -v npm >/dev/null || scripts/install-deps.sh web-npm
work=build/web-bench
mkdir -p "$work"
cp tests/web/package.json tests/web/package-lock.json tests/web/harness.mjs bench/web/bench.mjs "$work/"
[[ -d $work/node_modules/puppeteer-core ]] ||
    (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
node "$work/bench.mjs" build/web/limaris.html bench/web/bare.html "${1:-21}"

# Stands in for a test whose parts are not installed: fails, naming the test and the parts it lacks.
message(FATAL_ERROR "${TEST}: not run, this build lacks ${MISSING} (scripts/install-deps.sh installs them; then "
                    "configure again)")

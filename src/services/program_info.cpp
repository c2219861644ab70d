/*
 * Turns a raw command line into at most one parameter and owns the process-wide parameter list.
 */
#include "services/program_info.h"

QStringList& programParameters() {
    static QStringList parameters;
    return parameters;
}

QStringList programParametersOf(int argc, char** argv) {
    if (argc < 2 || !argv[1])
        return {};
    return {QString::fromLocal8Bit(argv[1])};
}

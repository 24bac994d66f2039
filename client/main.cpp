// Entry point of the soccer agent: reads the command line and plays one team member.
#include <iostream>

#include "soccer_option_analyser.h"

int main(int argc, char** argv) {
    // 6000 is the server's default player port (the server parameters' PORT).
    Soccer_Option_Analyser opt("Wexa01", false, false, "localhost", 6000, false,
                               Soccer_Option_Analyser::DEBUG_HOST_SERVER_HOST,
                               Soccer_Option_Analyser::DEBUG_PORT_RELATIVE, 7, 8);
    if (!opt.analyse(argc, argv)) {
        opt.usage(std::cerr);
        return 1;
    }
    if (opt.help()) {
        opt.usage(std::cerr);
        return 0;
    }
    // The agent environment and the top-level behaviour start here once they exist.
    return 0;
}

// soccer_sim: the project's simulation server.
#include "core/sim_config.h"
#include "net/sim_server.h"

#include <csignal>
#include <cstdio>
#include <iostream>

namespace {

// Global because a signal handler receives nothing but the signal number. It is non-null only
// while the server may be stopped.
Sim_Server* running_server = nullptr;

extern "C" void on_signal(int) {
    if (running_server)
        running_server->stop();
}

} // namespace

int main(int argc, char** argv) {
    Sim_Config config;
    std::string error;
    switch (config.parse_command_line(argc, argv, error)) {
    case Sim_Config::Parse_Result::Help:
        std::cout << Sim_Config::usage(argv[0]);
        return 0;
    case Sim_Config::Parse_Result::Error:
        std::cerr << argv[0] << ": " << error << " (--help lists the options)\n";
        return 1;
    case Sim_Config::Parse_Result::Run:
        break;
    }
    Sim_Server server(config);
    if (!server.open(error)) {
        std::cerr << argv[0] << ": " << error << '\n';
        return 1;
    }
    running_server = &server;
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    std::signal(SIGHUP, on_signal);
    // Otherwise writing to a closed pipe, such as a standard output whose reader is gone, would
    // end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const int status = server.run(std::cout);
    // The handlers stay installed, so the pointer is cleared before the server is destroyed on
    // return.
    running_server = nullptr;
    return status;
}

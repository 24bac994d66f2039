// scripted_client: registers with the simulator and plays a fixed plan.
#include "net/scripted_client.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void usage(const char* program) {
    std::printf("Usage: %s [options]\n"
                "  --host H       simulator host (default 127.0.0.1)\n"
                "  --port N       players' port (default 6000)\n"
                "  --team NAME    team name (default Scripted)\n"
                "  --goalie       register as the goalkeeper\n"
                "  --cycles N     body sensor messages to answer before leaving (default 100)\n"
                "  --help         this text\n",
                program);
}

// Accepts a whole decimal number from 0 to 100000000; value is left as it was when the text is
// refused.
bool to_int(const char* text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Empty text needs its own test, since *end is the terminator there too. Trailing text such as
    // "60x" leaves end short of the terminator. The upper bound keeps the cast to int lossless and
    // also catches the clamped result strtol gives on overflow.
    if (*text == '\0' || *end != '\0' || v < 0 || v > 100000000)
        return false;
    value = int(v);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Scripted_Client_Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // An option that needs a value but comes last on the command line fails this test and ends
        // in the "bad option" branch.
        const bool has_value = i + 1 < argc;
        if (option == "--help" || option == "-h") {
            usage(argv[0]);
            return 0;
        } else if (option == "--goalie") {
            options.goalie = true;
        } else if (option == "--host" && has_value) {
            options.host = argv[++i];
        } else if (option == "--team" && has_value) {
            options.team = argv[++i];
        } else if (option == "--port" && has_value) {
            // The increment steps over the value, so the loop does not take it for an option, and
            // argv[i] in the message below is the refused text. 70000 passes to_int and is stopped
            // by the second test.
            if (!to_int(argv[++i], options.port) || options.port > 65535) {
                std::fprintf(stderr, "%s: bad port %s\n", argv[0], argv[i]);
                return 1;
            }
        } else if (option == "--cycles" && has_value) {
            if (!to_int(argv[++i], options.cycles)) {
                std::fprintf(stderr, "%s: bad cycle count %s\n", argv[0], argv[i]);
                return 1;
            }
        } else {
            std::fprintf(stderr, "%s: bad option %s (--help lists the options)\n", argv[0],
                         option.c_str());
            return 1;
        }
    }
    Scripted_Client client(options);
    std::string error;
    // A failed registration ends the program with status 1 before the plan is run.
    if (!client.register_player(error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    client.run();
    // The counts are read after run has returned. Errors are only printed: the exit status is 0
    // whatever their number.
    std::printf("%s %c %d: %ld cycles, %ld body commands, %ld messages, %ld errors%s\n",
                options.team.c_str(), client.side(), client.unum(), client.sense_bodies(),
                client.body_commands(), client.messages(), client.errors(),
                client.heard_time_up() ? ", time_up" : "");
    return 0;
}

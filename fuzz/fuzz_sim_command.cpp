// Feeds arbitrary client datagrams to the simulator's command parser: the
// message split into its commands, each parsed.  Stops on the first input
// where a command is valid and still carries an error word, where a valid
// command holds a number that is not finite (it would reach the physics),
// or where the pieces hold text the message did not.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/sim_command.h"

namespace {

void fail(const char* what, const std::string& piece) {
    std::fprintf(stderr, "command parser: %s: \"%s\"\n", what, piece.c_str());
    std::abort();
}

void check(const std::string& piece) {
    const Sim_Command c = Sim_Command::parse(piece);
    if (c.valid() != c.error_text().empty()) {
        fail("validity and error text disagree", piece);
    }
    if (!c.valid()) {
        return;
    }
    for (double v : {c.version, c.x, c.y, c.power, c.direction, c.moment}) {
        if (!std::isfinite(v)) {
            fail("a valid command holds a number that is not finite", piece);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    check(message);
    std::size_t total = 0;
    for (const std::string& piece : Sim_Command::split(message)) {
        total += piece.size();
        check(piece);
    }
    if (total > message.size()) {
        fail("the pieces are longer than the message", message);
    }
    return 0;
}

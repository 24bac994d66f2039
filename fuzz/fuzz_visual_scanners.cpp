// Feeds arbitrary text as a visual message to both visual scanners, for
// either side.  The fast scanner accepts only the server's exact spacing,
// the sscanf scanner any white space; whatever the fast one accepts, the
// other must accept too, with the same cycle and the same record.  Stops on
// the first input where they differ.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server_raw_info.h"
#include "sserver_message_translator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every input is a visual message: the fuzzer varies what follows "(see ".
    ref_count_ptr<const std::string> text(
        new std::string("(see " + std::string(reinterpret_cast<const char*>(data), size)));
    for (S_Side_LR side : {S_Side_LR::Left_Side, S_Side_LR::Right_Side, S_Side_LR::Unknown}) {
        Server_Raw_Info fast, strict;
        SServer_Message_Translator::parse_message(&fast, text, side, "TestTeam", 1, true);
        if (fast.type() != Server_Raw_Info::Type_Sight) {
            continue;
        }
        SServer_Message_Translator::parse_message(&strict, text, side, "TestTeam", 1, false);
        if (strict.type() != Server_Raw_Info::Type_Sight || strict.time() != fast.time() ||
            !(*strict.get_sight_info() == *fast.get_sight_info())) {
            std::fprintf(stderr, "visual scanners differ on \"%s\"\n", text->c_str());
            std::abort();
        }
    }
    return 0;
}

// Feeds arbitrary datagrams to the server message dispatch and the
// registration answer parsers, with both visual scanners and every side.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game_info.h"
#include "server_raw_info.h"
#include "sserver_message_translator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ref_count_ptr<const std::string> text(
        new std::string(reinterpret_cast<const char*>(data), size));
    const S_Side_LR sides[] = {S_Side_LR::Left_Side, S_Side_LR::Right_Side, S_Side_LR::Unknown};
    for (S_Side_LR side : sides) {
        for (bool fast : {false, true}) {
            Server_Raw_Info info;
            SServer_Message_Translator::parse_message(&info, text, side, "TestTeam", 1, fast);
        }
    }
    Game_Info g;
    SServer_Message_Translator::parse_init_message(&g, text);
    SServer_Message_Translator::parse_reconnect_message(&g, text, 3);
    return 0;
}

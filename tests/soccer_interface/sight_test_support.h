// Helpers shared by the world-model tests: turning message text into the
// records the world model receives.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_path.h"
#include "ref_count_ptr.h"
#include "s_basic.h"
#include "server_raw_info.h"
#include "sserver_message_translator.h"

// The team name the tests' agent plays for.
inline const char* test_team_name() {
    return "Wexa";
}

// Parses one server message as a player of the test team with the given
// side and uniform number would.
inline Server_Raw_Info parse_server_message(const std::string& text, S_Side_LR side,
                                            int self_number = 5) {
    Server_Raw_Info info;
    SServer_Message_Translator::parse_message(
        &info, ref_count_ptr<const std::string>(new std::string(text)), side, test_team_name(),
        self_number, true);
    EXPECT_FALSE(info.illegal()) << text;
    return info;
}

inline ref_count_ptr<const Server_Raw_Sight_Info> parse_sight(const std::string& text,
                                                              S_Side_LR side) {
    return parse_server_message(text, side).get_sight_info();
}

// The first message of a recorded transcript that contains `needle`
// (the arrival time in front of the tab removed), or "" when none does.
inline std::string transcript_message(const std::string& file, const std::string& needle) {
    std::ifstream in(fixture_path(file));
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(needle) != std::string::npos) {
            return line.substr(line.find('\t') + 1);
        }
    }
    return "";
}

// The fast visual scanner against the sscanf scanner on every visual message
// recorded from the public server: both must accept it and build the same
// record, for either side.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fixture_path.h"
#include "server_raw_info.h"
#include "sserver_message_translator.h"

namespace {

// A recorded visual message and the team of the client that received it.
struct Recorded_Sight {
    std::string team;
    std::string text;
};

// The "(see ...)" messages of the RECV lines of one transcript,
// "<ms>\tRECV\t<message>"; gzipped transcripts are read through gzip.
void read_sights(const std::string& path, const std::string& team,
                 std::vector<Recorded_Sight>* out) {
    const bool gz = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
    std::string content;
    if (gz) {
        FILE* pipe = popen(("gzip -dc '" + path + "'").c_str(), "r");
        ASSERT_NE(pipe, nullptr) << path;
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) {
            content.append(buf, n);
        }
        ASSERT_EQ(pclose(pipe), 0) << path;
    } else {
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string marker = "\tRECV\t(see ";
    size_t line_start = 0;
    while (line_start < content.size()) {
        size_t line_end = content.find('\n', line_start);
        if (line_end == std::string::npos) {
            line_end = content.size();
        }
        const size_t at = content.find(marker, line_start);
        if (at != std::string::npos && at < line_end) {
            const size_t begin = at + marker.size() - 5;
            out->push_back({team, content.substr(begin, line_end - begin)});
        }
        line_start = line_end + 1;
    }
}

std::vector<Recorded_Sight> all_recorded_sights() {
    std::vector<Recorded_Sight> sights;
    for (const char* name : {"player", "goalie", "mate", "monitor_player", "trainer_player"}) {
        read_sights(fixture_path(std::string("real_server/") + name + ".log.txt"), "TestTeam",
                    &sights);
    }
    read_sights(fixture_path("real_server/trainer_opponent.log.txt"), "Other", &sights);
    for (const char* name : {"WanderA_1", "WanderA_2", "WanderA_3", "WanderB_1", "WanderB_2"}) {
        const std::string file = name;
        read_sights(fixture_path("real_loc/" + file + ".log.txt.gz"), file.substr(0, 7), &sights);
    }
    return sights;
}

Server_Raw_Info parse(const std::string& text, S_Side_LR side, const std::string& team, bool fast) {
    Server_Raw_Info info;
    SServer_Message_Translator::parse_message(
        &info, ref_count_ptr<const std::string>(new std::string(text)), side, team, 3, fast);
    return info;
}

TEST(Visual_Scanners, AgreeOnEveryRecordedVisualMessage) {
    const std::vector<Recorded_Sight> sights = all_recorded_sights();
    // 449 in the protocol transcripts, the rest from the localisation session.
    ASSERT_GT(sights.size(), 3000u);
    size_t objects = 0;
    for (const Recorded_Sight& s : sights) {
        for (S_Side_LR side : {S_Side_LR::Left_Side, S_Side_LR::Right_Side}) {
            const Server_Raw_Info strict = parse(s.text, side, s.team, false);
            const Server_Raw_Info fast = parse(s.text, side, s.team, true);
            ASSERT_EQ(strict.type(), Server_Raw_Info::Type_Sight) << s.text;
            ASSERT_EQ(fast.type(), Server_Raw_Info::Type_Sight) << s.text;
            ASSERT_EQ(fast.time(), strict.time()) << s.text;
            ASSERT_TRUE(*fast.get_sight_info() == *strict.get_sight_info()) << s.text;
            objects += fast.get_sight_info()->field_marker.size();
        }
    }
    EXPECT_GT(objects, sights.size() * 10); // the records were not empty
}

} // namespace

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

// Hand-made messages beside the server's own: forms the fast scanner reads
// by its own paths (short flag and goal names, plain decimals) and forms it
// leaves to the shared classification or to strtod.  Where the fast scanner
// accepts, the sscanf scanner must agree; where the sscanf scanner rejects,
// so must the fast one.
TEST(Visual_Scanners, AgreeOnHandMadeMessages) {
    struct Case {
        std::string text;
        bool fast_accepts;
    };
    // Name tokens run to 256 characters; a longer run goes on in the next
    // token, at the same place for both scanners.
    const std::string name_256(256, 'x');
    const Case cases[] = {
        {"(see 7 ((f t l 50) 20.5 -3) ((g r) 40 0) ((f c) 1 2 0.25 -0.5))", true},
        {"(see 7 ((flag t l 50) 20.5 -3) ((goal l) 40 0) ((F) 2 170) ((G) 1.5 -90))", true},
        {"(see 7 ((f x y z) 1 2) ((f t l 500) 3 4))", true}, // flags of unknown place
        {"(see 7 ((b) -0 -0.0) ((p \"TestTeam\" 4 goalie) 1 2 3 4 5 6) ((P) 1 2))", true},
        {"(see 7 ((l r) 10 -80) ((line b) 1 2))\n", true},
        {"(see 7 ((f c) 1e1 2E-1) ((b) 0x10 12345678901234567890.5))", true},
        {"(see 7 ((f c) 0.1234567890123456789 1.))", true},
        {"(see 7 ((p TestTeam 12) 1 2))", false},  // no such number
        {"(see 7 ((f c) 1 2 3 4 5 6 7))", false},  // seven numbers
        {"(see 7 ((f c) 1 2)  ((b) 1 2))", false}, // two blanks: fast only
        {"(see 0 ((f 0) 5) )", false},             // blank before the end
        {"(see 0 ((b) 1)) ", false},               // blank after the end
        {"(see 2 ((f s((f see) 50))", false},      // '(' in a name
        {"(see 2 ((f c ) 5))", false},             // blank before ')'
        {"(see 2 ((f  c) 5))", false},             // two blanks in a name
        {"(see 2 ((f c) nan 1))", false},          // not a finite number
        {"(see 0 ((f \r)3 7))", false},            // a line end in a short name
        {"(see 0 ((f c\tb) 3 7))", false},         // a tab in a short name
        {"(see 0 ((player\rX) 3 7))", false},      // a line end in a long name
        {"(see 0 ((flag\x01) 3 7))", false},       // a control character
        {"(see 0 ((p " + name_256 + ") 1))", true},        // a team without number
        {"(see 0 ((p " + name_256.substr(1) + "8) 1))", true}, // still one token
        {"(see 0 ((p " + name_256 + "8) 1))", true},       // the run's 257th is a number
        {"(see 0 ((p " + name_256 + "12) 1))", false},     // no such number
        {"(see 0 ((p " + name_256 + "x 8 goalie) 1))", false}, // five tokens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        for (S_Side_LR side : {S_Side_LR::Left_Side, S_Side_LR::Right_Side}) {
            const Server_Raw_Info strict = parse(c.text, side, "TestTeam", false);
            const Server_Raw_Info fast = parse(c.text, side, "TestTeam", true);
            EXPECT_EQ(fast.type() == Server_Raw_Info::Type_Sight, c.fast_accepts);
            if (fast.type() == Server_Raw_Info::Type_Sight) {
                ASSERT_EQ(strict.type(), Server_Raw_Info::Type_Sight);
                EXPECT_EQ(fast.time(), strict.time());
                EXPECT_TRUE(*fast.get_sight_info() == *strict.get_sight_info());
            }
        }
    }
}

} // namespace

// Helpers shared by the world-model tests: turning message text into the
// records the world model receives.
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "d2_composite_straight_line_divided_region.h"
#include "d2_region.h"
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

// Whether p lies in the convex polygon of a localisation region (its
// vertices, cuts included), within rounding.
inline bool polygon_contains(const D2_Region& region, const D2_Vector& p) {
    const auto* poly =
        dynamic_cast<const D2_Composite_Straight_Line_Divided_Region*>(region.entity().get());
    if (poly == nullptr || !poly->closed_region()) {
        return region.in_region(p);
    }
    const std::vector<D2_Vector> v = poly->point_list();
    int sign = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const D2_Vector& a = v[i];
        const D2_Vector& b = v[(i + 1) % v.size()];
        const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        if (std::fabs(cross) < 1e-9) {
            continue;
        }
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) {
            return false;
        }
        sign = s;
    }
    return true;
}

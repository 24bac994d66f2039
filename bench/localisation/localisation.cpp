// Replays recorded player transcripts through the world model and compares
// every step's own-position and body-direction estimate with the ground
// truth of the same run.
//
// usage: localisation                      replays the recorded runs
//        localisation TRANSCRIPT TRUTH     replays one run
//
// TRANSCRIPT is the simulator's "<ms>\tRECV|SEND|INFO\t<text>" log of one
// player, TRUTH its ground-truth file.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "d2_composite_straight_line_divided_region.h"
#include "field_recog.h"
#include "game_info.h"
#include "sserver_message_translator.h"
#include "sserver_param.h"
#include "transcript.h"

namespace {

// Distance below which the truth counts as inside a region: the ground
// truth is written with four decimals.
const double TRUTH_ROUNDING = 1e-3;

// Replays are repeated until they have taken this long, for the speed.
const double MIN_TIMED_SECONDS = 1.0;

struct Run_Result {
    std::vector<double> position_error;
    std::vector<double> body_error;
    long inside = 0;
    long body_inside = 0;
    double seconds = 0.0;
};

// Whether p lies in the region: the polygon of a localisation region
// (whose in_region does not test the lines of later cuts), a point, or any
// other region by its own test.
bool region_contains(const D2_Region& region, const D2_Vector& p) {
    const D2_Region_Entity* e = region.entity().get();
    if (const auto* poly = dynamic_cast<const D2_Composite_Straight_Line_Divided_Region*>(e)) {
        if (!poly->closed_region()) {
            return poly->in_region(p);
        }
        const std::vector<D2_Vector> v = poly->point_list();
        double area2 = 0.0;
        for (size_t i = 0; i < v.size(); ++i) {
            const D2_Vector& a = v[i];
            const D2_Vector& b = v[(i + 1) % v.size()];
            area2 += a.x() * b.y() - b.x() * a.y();
        }
        const double orientation = area2 >= 0.0 ? 1.0 : -1.0;
        for (size_t i = 0; i < v.size(); ++i) {
            const D2_Vector& a = v[i];
            const D2_Vector& b = v[(i + 1) % v.size()];
            const D2_Vector edge = b - a;
            if (edge.r() < 1e-12) {
                continue;
            }
            // Signed distance of p from the edge, positive inside.
            const double cross =
                orientation * (edge.x() * (p.y() - a.y()) - edge.y() * (p.x() - a.x())) / edge.r();
            if (cross < -TRUTH_ROUNDING) {
                return false;
            }
        }
        return true;
    }
    if (const auto* point = dynamic_cast<const D2_Point*>(e)) {
        return (point->barycenter() - p).r() <= TRUTH_ROUNDING;
    }
    return region.in_region(p);
}

// The body command or neck turn of a sent text; false for anything else.
bool parse_sent(const std::string& text, Soccer_Command* body, Angle* neck, bool* is_neck) {
    double a = 0.0;
    double b = 0.0;
    *is_neck = false;
    if (std::sscanf(text.c_str(), "(turn_neck %lf)", &a) == 1) {
        *neck = Degree(a);
        *is_neck = true;
    } else if (std::sscanf(text.c_str(), "(dash %lf)", &a) == 1) {
        *body = Soccer_Command::Dash(a);
    } else if (std::sscanf(text.c_str(), "(turn %lf)", &a) == 1) {
        *body = Soccer_Command::Turn(Degree(a));
    } else if (std::sscanf(text.c_str(), "(kick %lf %lf)", &a, &b) == 2) {
        *body = Soccer_Command::Kick(a, Degree(b));
    } else if (std::sscanf(text.c_str(), "(move %lf %lf)", &a, &b) == 2) {
        *body = Soccer_Command::Move(a, b);
    } else if (std::sscanf(text.c_str(), "(catch %lf)", &a) == 1) {
        *body = Soccer_Command::Catch_Ball(Degree(a));
    } else {
        return false;
    }
    return true;
}

// Replays one run.  The world model steps as the agent's cycle manager
// lets it: once a body sense and a visual message of the same cycle have
// arrived, or when the next cycle's body sense shows that no visual message
// is coming; the commands of a cycle are told after its step.
bool replay(const Transcript& t, Run_Result* result, std::string* error) {
    const SServer_Param param;
    const S_Side_LR side(t.side() == 'l' ? S_Side_LR::Left_Side : S_Side_LR::Right_Side);
    Game_Info gi;
    gi.our_side = side;
    gi.self_player_number = t.unum();
    gi.play_mode = SServer_Message_Translator::string_to_play_mode(t.initial_play_mode(), side);
    Field_Recog model(&param, gi, false, false);

    bool pending = false;  // a body sense waits for its step
    long pending_step = 0; // ground-truth step of that body sense
    long pending_cycle = -1;
    bool moved_in_cycle = false; // a move was sent before the pending step
    struct Sent {
        Soccer_Command body;
        Angle neck;
        bool is_neck;
    };
    std::vector<Sent> queued;

    auto tell_queued = [&]() {
        for (const Sent& s : queued) {
            if (s.is_neck) {
                model.turn_neck_sent(s.neck, Time_Stamp());
            } else {
                model.base_command_sent(s.body, Time_Stamp());
            }
        }
        queued.clear();
    };

    auto do_step = [&]() {
        model.update();
        pending = false;
        tell_queued();

        // A move takes effect when it arrives, so the ground truth of the
        // step, written before it, no longer describes what the step saw.
        const bool moved_before_step = moved_in_cycle;
        moved_in_cycle = false;
        True_Player_State truth;
        if (moved_before_step || !t.truth(pending_step, &truth)) {
            return;
        }
        const double f = side == S_Side_LR::Right_Side ? -1.0 : 1.0;
        const D2_Vector true_point(f * truth.x, f * truth.y);
        const Angle true_body = Degree(truth.body + (f < 0.0 ? 180.0 : 0.0));
        const auto snap = model.snapshot();
        const Region_Info& me = snap->body.my_coordinate;
        result->position_error.push_back((me.point() - true_point).r());
        if (region_contains(me.region(), true_point)) {
            ++result->inside;
        }
        const Angle_Info& body = snap->body.my_body_angle;
        result->body_error.push_back((body.point() - true_body).normalize().abs().degree());
        const Angle mid = (body.range().min() + body.range().max()) / 2.0;
        const Angle half = (body.range().max() - body.range().min()) / 2.0;
        if ((mid - true_body).normalize().abs().degree() <= half.degree() + 0.01) {
            ++result->body_inside;
        }
    };

    const auto start = std::chrono::steady_clock::now();
    for (const Transcript_Line& line : t.lines()) {
        if (!line.received) {
            Sent s{Soccer_Command(), Angle(), false};
            if (!parse_sent(line.text, &s.body, &s.neck, &s.is_neck)) {
                continue;
            }
            queued.push_back(s);
            if (pending && !s.is_neck && s.body.type() == Soccer_Command::Move_Command) {
                moved_in_cycle = true;
            }
            if (!pending) {
                // Sent after this cycle's step: told at once.
                tell_queued();
            }
            continue;
        }
        Server_Raw_Info info;
        SServer_Message_Translator::parse_message(
            &info, ref_count_ptr<const std::string>(new std::string(line.text)), side, t.team(),
            t.unum(), true);
        const bool body = info.type() == Server_Raw_Info::Type_Body;
        if (pending && (body || info.time() > pending_cycle)) {
            do_step();
        }
        model.register_info(info, Time_Stamp());
        if (body) {
            pending = true;
            pending_step = line.ms / 100;
            pending_cycle = info.time();
        } else if (pending && info.type() == Server_Raw_Info::Type_Sight &&
                   info.time() == pending_cycle) {
            do_step();
        }
    }
    if (pending) {
        do_step();
    }
    result->seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result->position_error.empty()) {
        *error = "no step of the transcript has a ground truth";
        return false;
    }
    return true;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * v.size())) - 1);
    return v[i];
}

double mean(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) {
        s += x;
    }
    return v.empty() ? 0.0 : s / v.size();
}

void print_summary(const char* name, const Run_Result& r) {
    const double n = static_cast<double>(r.position_error.size());
    std::printf("%s: mean %.2f m, p95 %.2f m, max %.2f m, body mean %.1f deg, max %.1f deg, "
                "inside %.2f %%, %.0f steps/s\n",
                name, mean(r.position_error), percentile(r.position_error, 0.95),
                *std::max_element(r.position_error.begin(), r.position_error.end()),
                mean(r.body_error), *std::max_element(r.body_error.begin(), r.body_error.end()),
                100.0 * r.inside / n, r.seconds > 0.0 ? n / r.seconds : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> runs;
    if (argc == 3) {
        runs.emplace_back(argv[1], argv[2]);
    } else if (argc == 1) {
        for (const char* name : {"left", "right"}) {
            const std::string base = std::string(LOCALISATION_DATA_DIR) + "/" + name;
            runs.emplace_back(base + ".log.txt", base + ".truth.txt");
        }
    } else {
        std::fprintf(stderr, "usage: %s [TRANSCRIPT TRUTH]\n", argv[0]);
        return 1;
    }

    Run_Result all;
    for (const auto& run : runs) {
        Transcript t;
        std::string error;
        Run_Result r;
        if (!t.load(run.first, run.second, &error) || !replay(t, &r, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // One replay is over in a few milliseconds: repeat it for a steady
        // figure of the speed.
        long replays = 1;
        while (r.seconds < MIN_TIMED_SECONDS) {
            Run_Result again;
            replay(t, &again, &error);
            r.seconds += again.seconds;
            ++replays;
        }
        r.seconds /= replays;
        print_summary(run.first.c_str(), r);
        std::printf("%s: body direction inside its interval %.2f %%\n", run.first.c_str(),
                    100.0 * r.body_inside / r.body_error.size());
        all.position_error.insert(all.position_error.end(), r.position_error.begin(),
                                  r.position_error.end());
        all.body_error.insert(all.body_error.end(), r.body_error.begin(), r.body_error.end());
        all.inside += r.inside;
        all.body_inside += r.body_inside;
        all.seconds += r.seconds;
    }
    print_summary("localisation", all);
    return 0;
}

#include "localisation_replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "field_recog.h"
#include "game_info.h"
#include "sserver_message_translator.h"
#include "sserver_param.h"

namespace {

// The ground truth writes directions with two decimals at worst: a true
// body direction this far outside the interval still counts as inside.
const double TRUTH_DIRECTION_ROUNDING = 0.005;

// Milliseconds of one simulator step, the key of the simulator's truth.
const long STEP_MS = 100;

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

// A sent command waiting to be told to the model.
struct Sent {
    Soccer_Command body;
    Angle neck;
    bool is_neck;
};

// Feeds one transcript to a world model step by step and records each
// step against the truth.
class Replayer {
public:
    Replayer(const Transcript& t, const Ground_Truth& truth, std::vector<Replay_Step>* steps)
        : t(t), truth(truth), steps(steps),
          side(t.side() == 'l' ? S_Side_LR::Left_Side : S_Side_LR::Right_Side),
          model(&param, game_info(t, side), t.goalie(), false) {}

    void run() {
        for (const Transcript_Line& line : t.lines()) {
            if (line.received) {
                receive(line);
            } else {
                send(line.text);
            }
        }
        if (pending) {
            step();
        }
    }

private:
    const Transcript& t;
    const Ground_Truth& truth;
    std::vector<Replay_Step>* steps;
    const S_Side_LR side;
    SServer_Param param;
    Field_Recog model;

    bool pending = false;        // a body sense waits for its step
    long pending_key = 0;        // ground-truth key of that body sense
    long pending_cycle = -1;     // its server cycle
    bool pending_sight = false;  // a visual message of that cycle arrived
    bool sight_has_ball = false; // ... and it showed the ball
    bool moved_in_cycle = false; // a move was sent before the pending step
    bool body_told = false;      // the cycle's body command was told
    bool neck_told = false;      // the cycle's neck turn was told
    std::vector<Sent> queued;

    static Game_Info game_info(const Transcript& t, S_Side_LR side) {
        Game_Info gi;
        gi.our_side = side;
        gi.self_player_number = t.unum();
        gi.play_mode = SServer_Message_Translator::string_to_play_mode(t.initial_play_mode(), side);
        return gi;
    }

    // The server executes the first body command and the first neck turn
    // of a cycle; a recorded client may have sent more.
    void tell_queued() {
        for (const Sent& s : queued) {
            if (s.is_neck && !neck_told) {
                model.turn_neck_sent(s.neck, Time_Stamp());
                neck_told = true;
            } else if (!s.is_neck && !body_told) {
                model.base_command_sent(s.body, Time_Stamp());
                body_told = true;
            }
        }
        queued.clear();
    }

    void send(const std::string& text) {
        Sent s{Soccer_Command(), Angle(), false};
        if (!parse_sent(text, &s.body, &s.neck, &s.is_neck)) {
            return;
        }
        queued.push_back(s);
        if (pending && !s.is_neck && s.body.type() == Soccer_Command::Move_Command) {
            moved_in_cycle = true;
        }
        if (!pending) {
            // Sent after this cycle's step: told at once.
            tell_queued();
        }
    }

    void receive(const Transcript_Line& line) {
        Server_Raw_Info info;
        SServer_Message_Translator::parse_message(
            &info, ref_count_ptr<const std::string>(new std::string(line.text)), side, t.team(),
            t.unum(), true);
        const bool body = info.type() == Server_Raw_Info::Type_Body;
        if (pending && (body || info.time() > pending_cycle)) {
            step();
        }
        model.register_info(info, Time_Stamp());
        if (info.type() == Server_Raw_Info::Type_Server_Param && info.get_server_param_info()) {
            param.overwrite_server_param(*info.get_server_param_info());
        } else if (info.type() == Server_Raw_Info::Type_Player_Param &&
                   info.get_player_param_info()) {
            param.overwrite_player_param(*info.get_player_param_info());
        }
        if (body) {
            // A new cycle: the commands sent from now on are its own.
            body_told = false;
            neck_told = false;
            pending = true;
            pending_cycle = info.time();
            pending_key = truth.keyed_by_cycle() ? info.time() : line.ms / STEP_MS;
            pending_sight = false;
            sight_has_ball = false;
        } else if (pending && info.type() == Server_Raw_Info::Type_Sight &&
                   info.time() == pending_cycle) {
            pending_sight = true;
            sight_has_ball = !info.get_sight_info()->ball.empty();
            step();
        }
    }

    void step() {
        model.update();
        pending = false;
        tell_queued();
        const bool moved_before_step = moved_in_cycle;
        moved_in_cycle = false;
        True_State me;
        if (moved_before_step || !truth.player(pending_key, t.side(), t.unum(), &me)) {
            return;
        }
        record(me);
    }

    void record(const True_State& me) {
        // The right team's frame is the absolute one turned by half a circle.
        const double f = side == S_Side_LR::Right_Side ? -1.0 : 1.0;
        const auto snap = model.snapshot();
        Replay_Step s;
        s.key = pending_key;
        s.cycle = pending_cycle;
        s.sight = pending_sight;
        s.true_point = D2_Vector(f * me.x, f * me.y);

        const Region_Info& coord = snap->body.my_coordinate;
        s.point = coord.point();
        s.inside = coord.region().in_region(s.true_point);

        const Angle true_body = Degree(me.body + (f < 0.0 ? 180.0 : 0.0));
        const Angle_Info& body = snap->body.my_body_angle;
        s.body_error = (body.point() - true_body).normalize().abs().degree();
        const Angle mid = (body.range().min() + body.range().max()) / 2.0;
        s.body_half_width = ((body.range().max() - body.range().min()) / 2.0).degree();
        s.body_inside = (mid - true_body).normalize().abs().degree() <=
                        s.body_half_width + TRUTH_DIRECTION_ROUNDING;

        const Field_Recog_Abstract::Ball_Info& ball = snap->ball;
        True_State true_ball;
        s.ball_known = ball.coordinate.valid() &&
                       ball.coordinate_accuracy != Field_Recog_Abstract::NO_INFO_ACCURACY &&
                       truth.ball(pending_key, &true_ball);
        if (s.ball_known) {
            s.ball_seen = sight_has_ball && ball.coordinate_accuracy == 0;
            s.ball_accuracy = ball.coordinate_accuracy;
            const D2_Vector true_ball_point(f * true_ball.x, f * true_ball.y);
            s.ball_error = (ball.coordinate.point() - true_ball_point).r();
            s.ball_distance = (true_ball_point - s.true_point).r();
        }
        steps->push_back(s);
    }
};

double mean(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) {
        s += x;
    }
    return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

double max_of(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// The smallest value with at least the share p of the values at or below it.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, rank > 0 ? rank - 1 : 0)];
}

} // namespace

bool replay_localisation(const Transcript& transcript, const Ground_Truth& truth,
                         std::vector<Replay_Step>* steps, std::string* error) {
    const size_t before = steps->size();
    Replayer(transcript, truth, steps).run();
    if (steps->size() == before) {
        *error = "no step of the transcript has a ground truth";
        return false;
    }
    return true;
}

Replay_Summary summarise_replay(const std::vector<Replay_Step>& steps) {
    Replay_Summary r;
    std::vector<double> position;
    std::vector<double> body;
    std::vector<double> ball_seen;
    std::vector<double> ball_predicted;
    std::vector<double> ball_recent;
    long inside = 0;
    long body_inside = 0;
    for (const Replay_Step& s : steps) {
        position.push_back((s.point - s.true_point).r());
        body.push_back(s.body_error);
        inside += s.inside ? 1 : 0;
        body_inside += s.body_inside ? 1 : 0;
        if (s.ball_known) {
            (s.ball_seen ? ball_seen : ball_predicted).push_back(s.ball_error);
            if (!s.ball_seen && s.ball_accuracy < 0 && s.ball_accuracy >= -RECENT_BALL_CYCLES) {
                ball_recent.push_back(s.ball_error);
            }
        }
    }
    r.steps = static_cast<long>(steps.size());
    if (r.steps == 0) {
        return r;
    }
    r.mean_error = mean(position);
    r.p95_error = percentile(position, 0.95);
    r.max_error = max_of(position);
    r.inside_share = static_cast<double>(inside) / static_cast<double>(r.steps);
    r.body_inside_share = static_cast<double>(body_inside) / static_cast<double>(r.steps);
    r.body_mean_error = mean(body);
    r.body_max_error = max_of(body);
    r.ball_seen = static_cast<long>(ball_seen.size());
    r.ball_seen_mean_error = mean(ball_seen);
    r.ball_seen_max_error = max_of(ball_seen);
    r.ball_predicted = static_cast<long>(ball_predicted.size());
    r.ball_predicted_mean_error = mean(ball_predicted);
    r.ball_predicted_max_error = max_of(ball_predicted);
    r.ball_recent = static_cast<long>(ball_recent.size());
    r.ball_recent_mean_error = mean(ball_recent);
    r.ball_recent_max_error = max_of(ball_recent);
    return r;
}

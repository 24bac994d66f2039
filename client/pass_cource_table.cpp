/*
 * Decides what the player on the ball does by treating the team as a graph whose edges are open
 * passes. prepare_table() judges each teammate's chances to shoot, to push ahead and to pass, and
 * gives him a static value; prepare_result() then searches chains of passes for the one that ends
 * in the best value. get_action() turns the first step of that plan into an action. The table and
 * the search result are cached behind two flags that no method here clears, so later calls on the
 * same object answer for the situation of the first call.
 */
#include "pass_cource_table.h"

#include "act_face_to.h"
#include "act_find_teammate.h"
#include "act_hard_kick_to.h"
#include "act_keep_ball.h"
#include "act_shoot.h"
#include "act_single_put_to.h"
#include "act_stop_ball.h"
#include "ball_kickable_predicate.h"
#include "command_queue.h"
#include "debugstream.h"
#include "math_extention.h"

#include <algorithm>
#include <cmath>
#include <iostream>

// An angle in degrees. pass_check() returns either 0 or a value above it, and the searches skip
// table entries below it.
const double Pass_Cource_Table::PASS_EVAL_THRESHOLD = 15.0;
const double Pass_Cource_Table::PUSH_DISTANCE = 15.0;
const double Pass_Cource_Table::PUSH_PITCH_MARGIN = 2.0;

namespace {

// One entry more than there are players, so that uniform numbers from 1 index the tables directly;
// entry 0 takes no part in the search.
const int N_ENTRIES = Field_Recog_Interface::MAX_PLAYER + 1;

// Players whose position is less accurate than these levels are not
// evaluated (as passers, receivers, shooters, free space) or not counted
// (as opponents blocking a lane or a pass).
const long EVALUATED_ACCURACY = -40;
const long PUSHER_ACCURACY = -50;
const long LANE_BLOCKER_ACCURACY = -50;
// Levels fall below 0 as a position ages, so a lower limit admits older sightings: an opponent at
// level -70 counts against a pass but not against a push lane.
const long OPPONENT_ACCURACY = -100;
// Shots are judged with the opponents seen within these many cycles: all
// of them from far out, only recent ones near the goal.
const long FAR_SHOT_ACCURACY = -200;
const long NEAR_SHOT_ACCURACY = -40;
const double NEAR_SHOT_X = 30.0;
// A player farther from the opponent goal does not shoot.
const double SHOOT_RANGE = 34.0;
// A push needs the player near the offence line, outside the goal area's
// reach, and a free lane this wide ahead.
const double PUSH_BEHIND_OFFENCE_LINE = 10.0;
const double NO_PUSH_FROM_GOAL_LINE = 10.0;
const double NO_PUSH_WIDE_Y_MARGIN = 5.0;
// Measured to each side of the player, so the lane is 8 wide in all.
const double PUSH_LANE_HALF_WIDTH = 4.0;
// Passes: no longer than this, not this far beyond the offence line.
const double MAX_PASS_DISTANCE = 45.0;
const double OFFSIDE_MARGIN = 3.0;
// Opponents this much farther than the receiver do not block a pass.
const double BEHIND_RECEIVER_MARGIN = 5.0;

// The positions of the numbered opponents, unnumbered opponents and players
// of unknown team whose position is at least this accurate.
std::vector<D2_Vector> opponents(const Field_Recog_Interface& f, long accuracy,
                                 bool numbered_only = false) {
    std::vector<D2_Vector> list;
    for (int i = 1; i <= Field_Recog_Interface::MAX_PLAYER; ++i) {
        if (f.opponent(i).coordinate().accuracy_level() >= accuracy) {
            list.push_back(f.opponent(i).coordinate());
        }
    }
    if (numbered_only) {
        return list;
    }
    for (size_t i = 0; i < f.n_unknown_opponent(); ++i) {
        const Player_Reference p = f.unknown_opponent(static_cast<int>(i));
        if (p.coordinate().accuracy_level() >= accuracy) {
            list.push_back(p.coordinate());
        }
    }
    for (size_t i = 0; i < f.n_unknown_player(); ++i) {
        const Player_Reference p = f.unknown_player(static_cast<int>(i));
        if (p.coordinate().accuracy_level() >= accuracy) {
            list.push_back(p.coordinate());
        }
    }
    return list;
}

// A rejected pass: its reason to the trace stream, value 0.
double rejected(const char* reason) {
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << reason << std::endl;
    }
    return 0.0;
}

} // namespace

Pass_Cource_Table::Connection_Table::Connection_Table()
    : player(N_ENTRIES, 0.0), goal(false), push(false), free_radius(0.0), evaluation(0.0) {}

Pass_Cource_Table::Pass_Cource_Table()
    : table(N_ENTRIES), result{Hold, 0}, first_best_player(-1), table_prepared(false),
      search_finished(false) {}

Pass_Cource_Table::~Pass_Cource_Table() {}

// The zone has no limit behind the goal line, and its edges belong to it. With a half length of
// 52.5 and an area length of 16.5 it starts at x = -36.
bool Pass_Cource_Table::in_no_pass_zone(const Field_Recog_Interface& f, const D2_Vector& p) {
    const SServer_Param& param = f.sserver_param();
    return p.x() <= -(param.field_half_length() - param.penalty_area_length()) &&
           std::fabs(p.y()) <= param.penalty_area_half_width();
}

// The distance to the nearest numbered opponent. With none known well enough the field diagonal
// remains, the largest value possible; a player whose own position is too old gets 0 instead, so
// he earns no bonus for space.
double Pass_Cource_Table::free_radius_check(const Field_Recog_Interface& f,
                                            const Player_Reference& p) const {
    if (p.coordinate().accuracy_level() < EVALUATED_ACCURACY) {
        return 0.0;
    }
    double nearest = f.sserver_param().field_diagonal_length();
    for (const D2_Vector& o : opponents(f, OPPONENT_ACCURACY, true)) {
        nearest = std::min(nearest, (o - p.coordinate()).r());
    }
    return nearest;
}

// Range is tested from the player's own position, and his x then picks how old the opponents'
// sightings may be. A player at x = 25 straight before a goal at 52.5 is 27.5 away, within range,
// and is judged with sightings down to level -200.
bool Pass_Cource_Table::shoot_check(const Field_Recog_Interface& f,
                                    const Player_Reference& p) const {
    if (p.coordinate().accuracy_level() < EVALUATED_ACCURACY ||
        (p.coordinate() - Act_Shoot::goal_centre(f)).r() > SHOOT_RANGE) {
        return false;
    }
    // Measured from where the ball is now.
    const long level = p.coordinate().x() <= NEAR_SHOT_X ? FAR_SHOT_ACCURACY : NEAR_SHOT_ACCURACY;
    return Act_Shoot::shootable(f, level);
}

// Beyond the front line of the opponent's penalty area a push is left only to players near the
// touch line. On a pitch of half length 52.5 and half width 34, with an area 16.5 long, that means
// |y| of at least 29 once x exceeds 36, and no push at all past x = 42.5.
bool Pass_Cource_Table::push_check(const Field_Recog_Interface& f,
                                   const Player_Reference& p) const {
    const SServer_Param& param = f.sserver_param();
    const Soccer_Object_Reference::D2_Vector_with_Accuracy& c = p.coordinate();
    if (c.accuracy_level() < PUSHER_ACCURACY ||
        c.x() < p.team().offence_line() - PUSH_BEHIND_OFFENCE_LINE ||
        c.x() > param.field_half_length() - NO_PUSH_FROM_GOAL_LINE ||
        (c.x() > param.field_half_length() - param.penalty_area_length() &&
         std::fabs(c.y()) < param.field_half_width() - NO_PUSH_WIDE_Y_MARGIN)) {
        return false;
    }
    // An opponent ahead blocks the lane at whatever distance, since only his sideways offset is
    // compared.
    for (const D2_Vector& o : opponents(f, LANE_BLOCKER_ACCURACY)) {
        if (o.x() > c.x() && std::fabs(o.y() - c.y()) < PUSH_LANE_HALF_WIDTH) {
            return false;
        }
    }
    return true;
}

// The value of a pass is the angle in degrees between its line and the nearest opponent that
// matters, or 0 when a rule forbids it. The cheap tests on positions come first, so the opponents
// are gone through only for a pass that is otherwise allowed.
double Pass_Cource_Table::pass_check(const Field_Recog_Interface& f, const Player_Reference& from,
                                     const Player_Reference& to) const {
    const SServer_Param& param = f.sserver_param();
    if (from.coordinate().accuracy_level() < EVALUATED_ACCURACY ||
        to.coordinate().accuracy_level() < EVALUATED_ACCURACY) {
        return 0.0;
    }
    const D2_Vector& receiver = to.coordinate();
    if ((receiver - from.coordinate()).r() >= MAX_PASS_DISTANCE) {
        return rejected("too far");
    }
    if (receiver.x() >= from.team().offence_line() + OFFSIDE_MARGIN) {
        return rejected("offside");
    }
    // The zone covers our goalkeeper in his penalty area too, who may not
    // catch a pass from a teammate.
    if (in_no_pass_zone(f, receiver)) {
        return rejected("in penalty area");
    }
    if (std::fabs(receiver.x()) >= param.field_half_length() ||
        std::fabs(receiver.y()) >= param.field_half_width()) {
        return rejected("out of field");
    }

    // The agent's own pass starts at the ball as it lies now. A teammate's pass is a later link in
    // a chain, when the ball would be with him, so it starts at his position.
    const bool from_self = from.self_player();
    const D2_Vector start =
        from_self ? D2_Vector(f.ball().coordinate()) : D2_Vector(from.coordinate());
    const D2_Vector line = receiver - start;
    const Angle dir = line.theta().normalize();
    // A full circle, so with no opponent to consider the pass scores 360 degrees and passes the
    // threshold.
    double best = 2.0 * Math_Extention::PI;
    for (const D2_Vector& o : opponents(f, OPPONENT_ACCURACY)) {
        const D2_Vector v = o - start;
        const double d = v.r();
        // For a pass of length 20, an opponent 26 from the start is skipped, since 26 - 5 exceeds
        // 20, while one at 24 still counts because he could step in front of the receiver.
        if (d - BEHIND_RECEIVER_MARGIN > line.r()) {
            continue;
        }
        double a = (v.theta() - dir).normalize().abs().radian();
        // With a kickable distance of 1, an opponent 2 away shadows asin(0.5) = 30 degrees:
        // standing 40 degrees off the line he leaves 10, too narrow. Capping the ratio at 1 keeps
        // asin defined when he is closer than his reach.
        if (from_self) {
            // Seen from the ball, the opponent's reach widens its shadow.
            a = std::max(0.0, a - std::asin(std::min(param.kickable_distance() / d, 1.0)));
        }
        best = std::min(best, a);
    }
    const double degrees = Angle::rad_to_deg(best);
    if (degrees > PASS_EVAL_THRESHOLD) {
        return degrees;
    }
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "pass cource too narrow: " << degrees << std::endl;
    }
    return 0.0;
}

// The base value is how far forward the player stands; a shot or else a push adds its bonus, never
// both. Needs goal, push and free_radius of entry i to be set already.
double Pass_Cource_Table::static_evaluation(const Field_Recog_Interface& f, int i) const {
    const Connection_Table& t = table[i];
    double e = f.teammate(i).coordinate().x();
    if (t.goal) {
        e += GOAL_STATE;
    } else if (t.push) {
        e += PUSH_STATE;
    }
    // Space counts only for players ahead of the agent. With the agent at x = 10 and no shot or
    // push, a teammate at x = 20 with 8 of free space is worth 28, but one at x = 5 is worth just
    // 5.
    if (f.teammate(i).coordinate().x() > f.self().coordinate().x()) {
        e += t.free_radius;
    }
    return e;
}

void Pass_Cource_Table::prepare_table(const Field_Recog_Interface& f) const {
    if (table_prepared) {
        return;
    }
    table_prepared = true;
    const bool trace = static_cast<bool>(Debug_Stream::dbg);
    for (int i = 1; i <= Field_Recog_Interface::MAX_PLAYER; ++i) {
        const Player_Reference& p = f.teammate(i);
        Connection_Table& t = table[i];
        t.goal = shoot_check(f, p);
        t.push = push_check(f, p);
        if (trace) {
            Debug_Stream::dbg << "table[" << i << "].goal = " << t.goal << std::endl
                              << "table[" << i << "].push = " << t.push << std::endl;
        }
        // The entry for a pass to oneself is filled as well, but both searches skip it.
        for (int j = 1; j <= Field_Recog_Interface::MAX_PLAYER; ++j) {
            t.player[j] = pass_check(f, p, f.teammate(j));
            if (trace) {
                Debug_Stream::dbg << "table[" << i << "].player[" << j << "] = " << t.player[j]
                                  << std::endl;
            }
        }
        t.free_radius = free_radius_check(f, p);
    }
    for (int i = 1; i <= Field_Recog_Interface::MAX_PLAYER; ++i) {
        table[i].evaluation = static_evaluation(f, i);
        if (trace) {
            Debug_Stream::dbg << "table[" << i << "].evaluation = " << table[i].evaluation
                              << std::endl;
        }
    }
}

// Returns the best value reachable from player n with at most depth further passes, and sets
// selection to the action at the end of that chain, not to its first pass. A player who can shoot
// or push ends the chain, whatever passes he has. A chain may come back to an earlier player, so
// it is the falling depth that ends the recursion.
double Pass_Cource_Table::recursive_search(int depth, int n, Cource_Selection* selection) const {
    // Depth and player together fix the answer while the table stands, so each pair needs
    // searching once. With 12 entries per level, depth 2 and player 7 give slot 31.
    const size_t key = static_cast<size_t>(std::max(depth, 0)) * N_ENTRIES + n;
    if (key < memo.size() && memo[key].done) {
        *selection = memo[key].selection;
        return memo[key].value;
    }
    const Connection_Table& t = table[n];
    if (t.goal) {
        *selection = {Shoot, n};
        return t.evaluation;
    }
    if (t.push) {
        *selection = {Push, n};
        return t.evaluation;
    }
    if (depth <= 0) {
        *selection = {Hold, n};
        return t.evaluation;
    }
    *selection = {Hold, n};
    double best = t.evaluation;
    for (int i = 1; i <= Field_Recog_Interface::MAX_PLAYER; ++i) {
        if (i == n || t.player[i] < PASS_EVAL_THRESHOLD) {
            continue;
        }
        Cource_Selection tmp{Hold, i};
        const double c = recursive_search(depth - 1, i, &tmp);
        // A strict comparison, so on equal values holding the ball beats passing, and a lower
        // number beats a higher one.
        if (c > best) {
            best = c;
            *selection = tmp;
        }
    }
    if (key < memo.size()) {
        memo[key] = {true, best, *selection};
    }
    return best;
}

// Does the first level of the search itself because it must also remember the first receiver. If 7
// passes to 9, who passes to 10, who can shoot, first_best_player is 9 while result is Shoot by
// 10.
void Pass_Cource_Table::prepare_result(int depth, int me) const {
    if (search_finished) {
        return;
    }
    search_finished = true;
    const Connection_Table& t = table[me];
    if (t.goal) {
        result = {Shoot, me};
    } else if (t.push) {
        result = {Push, me};
    } else {
        result = {Hold, me};
    }
    double e = t.evaluation;
    first_best_player = me;
    if (depth <= 0) {
        return;
    }
    // The calls below start at depth - 1, so levels 0 to depth - 1 are enough: depth 3 with 12
    // entries makes 36 slots, the last being 2 * 12 + 11 = 35.
    memo.assign(static_cast<size_t>(depth) * N_ENTRIES, Search_Memo{false, 0.0, {Hold, 0}});
    for (int i = 1; i <= Field_Recog_Interface::MAX_PLAYER; ++i) {
        if (i == me || t.player[i] < PASS_EVAL_THRESHOLD) {
            continue;
        }
        Cource_Selection tmp{Hold, i};
        const double c = recursive_search(depth - 1, i, &tmp);
        // On a tie the later receiver wins only with both passes open and a
        // better situation of his own.
        const bool better_tie = c == e && t.player[i] > PASS_EVAL_THRESHOLD &&
                                t.player[first_best_player] > PASS_EVAL_THRESHOLD &&
                                table[i].evaluation > table[first_best_player].evaluation;
        if (c > e || better_tie) {
            first_best_player = i;
            result = tmp;
            e = c;
        }
    }
}

const std::vector<Pass_Cource_Table::Connection_Table>&
Pass_Cource_Table::get_table(const Field_Recog_Interface& f) const {
    prepare_table(f);
    return table;
}

Pass_Cource_Table::Cource_Selection
Pass_Cource_Table::get_result(const Field_Recog_Interface& f) const {
    prepare_table(f);
    prepare_result(RECURSIVE_LEVEL, f.self().player_number());
    return result;
}

Pass_Cource_Table::Cource_Selection
Pass_Cource_Table::get_first_selection(const Field_Recog_Interface& f) const {
    prepare_table(f);
    const int me = f.self().player_number();
    // The agent's own shot or push is taken before any search, so no chain of passes can outweigh
    // it here.
    if (table[me].goal) {
        return {Shoot, me};
    }
    if (table[me].push) {
        return {Push, me};
    }
    prepare_result(RECURSIVE_LEVEL, me);
    const int b = first_best_player;
    // prepare_result() starts with the agent as the best player, so finding him still there means
    // that no pass beat keeping the ball.
    if (b == me) {
        return {Hold, b};
    }
    // A level below 0 means that the receiver's position does not come from the current cycle, so
    // he is looked for before the ball is played to him.
    if (f.teammate(b).coordinate().accuracy_level() < 0) {
        return {Find_Pass_Receiver, b};
    }
    return {Pass, b};
}

ref_count_ptr<Soccer_Action> Pass_Cource_Table::get_action(const Field_Recog_Interface& f) const {
    const Cource_Selection s = get_first_selection(f);
    const long cycle = f.current_time().main_step();
    switch (s.type) {
    case Shoot:
        std::cerr << cycle << ": Shoot" << std::endl;
        return ref_count_ptr<Soccer_Action>(new Act_Shoot(f));
    case Push: {
        std::cerr << cycle << ": Push" << std::endl;
        // Put the ball ahead along +x, but never beyond the pitch's lines:
        // a ball over the goal line would give the opponents a goal kick.
        const SServer_Param& param = f.sserver_param();
        const D2_Vector& self = f.self().coordinate();
        const double max_x = param.field_half_length() - PUSH_PITCH_MARGIN;
        const double max_y = param.field_half_width() - PUSH_PITCH_MARGIN;
        // With a half length of 52.5 and a half width of 34, a player at (42, 33) would aim at x =
        // 57; the limits bring the target back to (50.5, 32).
        const D2_Vector target(std::min(self.x() + PUSH_DISTANCE, max_x),
                               std::max(-max_y, std::min(self.y(), max_y)));
        Command_Queue* q = new Command_Queue();
        q->push(new Time_Limit_Queue(f, 1, new Act_Keep_Ball(f)));
        q->push(new Act_Single_Put_To(f, target));
        return ref_count_ptr<Soccer_Action>(q);
    }
    case Find_Pass_Receiver: {
        std::cerr << cycle << ": Find_Teammate(" << s.player_number << ")" << std::endl;
        Condition_Queue* q = new Condition_Queue(
            f, ref_count_ptr<const Field_Predicate>(new Ball_Kickable_Predicate()));
        q->push(new Act_Stop_Ball(f, 0.01));
        // The teammate searched for has a position, only not a fresh one, so
        // the search proper would end at once: face where he is believed to
        // be first, which brings him into view.
        const Player_Reference& receiver = f.teammate(s.player_number);
        // The limit of 3 covers the turn and the search together, as both go into this one queue.
        Time_Limit_Queue* look =
            new Time_Limit_Queue(f, 3,
                                 new Act_Face_To(f, receiver.coordinate() + receiver.velocity(),
                                                 Act_Face_To::DEFAULT_MAX_ERROR));
        look->push(new Act_Find_Teammate(f, s.player_number));
        q->push(look);
        return ref_count_ptr<Soccer_Action>(q);
    }
    case Pass: {
        std::cerr << cycle << ": Pass(" << s.player_number << ")" << std::endl;
        // Of all the cases only this one names a target teammate, and it does so before the kick
        // action is built.
        f.set_target_teammate(s.player_number);
        const Player_Reference& receiver = f.teammate(s.player_number);
        // Aims one cycle of movement ahead: a receiver at (10, 5) with velocity (0.4, 0) gets the
        // ball at (10.4, 5).
        return ref_count_ptr<Soccer_Action>(
            new Act_Hard_Kick_To(f, receiver.coordinate() + receiver.velocity()));
    }
    // Sharing the branch with default means that a selection of any other type still yields an
    // action.
    case Hold:
    default:
        std::cerr << cycle << ": Keep_Ball" << std::endl;
        return ref_count_ptr<Soccer_Action>(new Time_Limit_Queue(f, 2, new Act_Keep_Ball(f)));
    }
}

/*
 * Answers questions about the ball, players, teams and the referee state by reading the snapshot
 * held by the query interface. Ball and player references copy positions, velocities and angles
 * when they are built and again at update(), so these stay as they were until update() is called
 * after a new snapshot. Identity, stamina, score, offside lines and play mode are instead read
 * from the current snapshot at each call, and one answer may mix both kinds. Player and team
 * questions lead into each other: a player asks its team for the offside line, and a team hands
 * out its goalie as a player. A number of -1 and the Unknown side stand for "not known"
 * throughout.
 */
#include "soccer_object_reference.h"

#include "field_recog_interface.h"
#include "internal_assert.h"
#include "sserver_param.h"

#include <cmath>

// Both objects have static lifetime, so references and pointers to them stay good for the whole
// run. Player_Reference constructors take the address of unknown_player and read it, so no
// reference may be built before these definitions have been initialized.
const Soccer_Object_Reference::Cache Soccer_Object_Reference::cache;
const Field_Recog_Abstract::Player_Info Player_Reference::unknown_player;

const Field_Recog_Abstract::Field_Recog_Snapshot& Soccer_Object_Reference::snapshot() const {
    return field->snapshot();
}

// The position or velocity of a record with its level, or the same values
// marked as carrying no information when the record is not valid.
static Soccer_Object_Reference::D2_Vector_with_Accuracy vector_of(const Region_Info& info,
                                                                  long level) {
    return Soccer_Object_Reference::D2_Vector_with_Accuracy(
        info.point(), info.valid() ? level : Soccer_Object_Reference::NO_INFO_LEVEL);
}

// Same rule as vector_of: an invalid record loses its level, because have_info() tests only for
// NO_INFO_LEVEL. A record marked invalid with level 3 still yields its region, but have_info() is
// false and accuracy_check(0) fails.
static Soccer_Object_Reference::D2_Region_with_Accuracy region_of(const Region_Info& info,
                                                                  long level) {
    return Soccer_Object_Reference::D2_Region_with_Accuracy(
        info.region(), info.valid() ? level : Soccer_Object_Reference::NO_INFO_LEVEL);
}

//
// Ball_Reference
//
Ball_Reference::Ball_Reference(const Field_Recog_Interface& f) : Soccer_Object_Reference(f) {
    update();
}

void Ball_Reference::update() {
    const Field_Recog_Abstract::Ball_Info& b = snapshot().ball;
    cache_coordinate = vector_of(b.coordinate, b.coordinate_accuracy);
    cache_coordinate_region = region_of(b.coordinate, b.coordinate_accuracy);
    cache_velocity = vector_of(b.velocity, b.velocity_accuracy);
    cache_velocity_region = region_of(b.velocity, b.velocity_accuracy);
}

//
// Player_Reference
//
Player_Reference::Player_Reference(const Field_Recog_Interface& f)
    : Soccer_Object_Reference(f), valid_flag(false), unknown(true), ident(), unknown_index(0),
      created_time(f.current_time()), pl_cache(&unknown_player) {
    // The identity has to be set before update(), which looks the record up through side() and
    // player_number(). Those calls are virtual, but inside a constructor they resolve to the
    // versions of this class. Here valid_flag is false, so the lookup ends at unknown_player.
    ident.side = S_Side::Unknown;
    ident.player_number = -1;
    update();
}

Player_Reference::Player_Reference(const Field_Recog_Interface& f, const S_Side& side, int num)
    : Soccer_Object_Reference(f), valid_flag(true), unknown(false), ident(), unknown_index(0),
      created_time(f.current_time()), pl_cache(&unknown_player) {
    // A numbered player needs a known side, since the number is an index into that side's array.
    // Without a side the lookup would fall through to the unknown_player list and use index 0.
    INTERNAL_ASSERT((1 <= num && num <= MAX_PLAYER) && side != S_Side::Unknown);
    ident.side = side;
    ident.player_number = num;
    update();
}

Player_Reference::Player_Reference(const Field_Recog_Interface& f, const S_Side& side, int num,
                                   int index)
    : Soccer_Object_Reference(f), valid_flag(true), unknown(true), ident(), unknown_index(index),
      created_time(f.current_time()), pl_cache(&unknown_player) {
    // The index is not checked here but in the lookup made by update(), against the size of the
    // list that belongs to the side. Unlike the numbered form, Unknown is a legal side here.
    INTERNAL_ASSERT(num == -1);
    ident.side = side;
    ident.player_number = num;
    update();
}

Player_Reference& Player_Reference::operator=(const Player_Reference& other) {
    if (this == &other) {
        return *this;
    }
    // The cached values are copied as they are, not read again, so the target shows the state of
    // the other reference's last update(). created_time and pl_cache must travel together, because
    // player_info() trusts the pointer only while the current time equals created_time.
    valid_flag = other.valid_flag;
    unknown = other.unknown;
    ident = other.ident;
    unknown_index = other.unknown_index;
    created_time = other.created_time;
    pl_cache = other.pl_cache;
    cache_coordinate = other.cache_coordinate;
    cache_velocity = other.cache_velocity;
    cache_coordinate_region = other.cache_coordinate_region;
    cache_velocity_region = other.cache_velocity_region;
    cache_body_angle = other.cache_body_angle;
    cache_body_angle_range = other.cache_body_angle_range;
    cache_face_angle = other.cache_face_angle;
    cache_face_angle_range = other.cache_face_angle_range;
    return *this;
}

// A numbered reference stays valid over time, while a list entry expires. Entry 2 of a list,
// created at time 100, is valid at 100 and invalid at 101; teammate 7 is valid at both.
bool Player_Reference::valid() const {
    if (!valid_flag) {
        return false;
    }
    // A list index means nothing once the lists have been rebuilt.
    return !unknown || field->current_time() == created_time;
}

// clang-format off
const Field_Recog_Abstract::Player_Info& Player_Reference::player_info_no_cache() const {
    // This test comes before any indexing, so an expired list index never reaches a list that may
    // now be shorter or in another order. The caller gets the placeholder record instead.
    if (!valid()) {
        return unknown_player;
    }
    const Field_Recog_Abstract::Field_Recog_Snapshot& s = snapshot();
    switch (side()) {
    case S_Side::Our_Side:
        if (player_number() == -1) {
            INTERNAL_ASSERT(this -> unknown && 0 <= this -> unknown_index && this -> unknown_index < static_cast<int> ( snapshot().unknown_teammate.size() ));
            return s.unknown_teammate[unknown_index];
        }
        INTERNAL_ASSERT(1 <= this -> player_number() && this -> player_number() <= MAX_PLAYER);
        // Uniform numbers start at 1 and the array at 0, so teammate 7 is teammate[6].
        return s.teammate[player_number() - 1];
    case S_Side::Opponent_Side:
        if (player_number() == -1) {
            INTERNAL_ASSERT(this -> unknown && 0 <= this -> unknown_index && this -> unknown_index < static_cast<int> ( snapshot().unknown_opponent.size() ));
            return s.unknown_opponent[unknown_index];
        }
        INTERNAL_ASSERT(1 <= this -> player_number() && this -> player_number() <= MAX_PLAYER);
        return s.opponent[player_number() - 1];
    default:
        // Reached for the Unknown side, which has a single list and no numbered array. The
        // numbered constructor refuses this side, so unknown_index was given explicitly by the
        // caller.
        INTERNAL_ASSERT(0 <= this -> unknown_index && this -> unknown_index < static_cast<int> ( snapshot().unknown_player.size() ));
        return s.unknown_player[unknown_index];
    }
}
// clang-format on

const Field_Recog_Abstract::Player_Info& Player_Reference::player_info() const {
    // The pointer leads into a snapshot, so it is used only at the time the reference was created.
    // At any other time the record is looked up again, which also applies the validity test.
    if (field->current_time() == created_time) {
        return *pl_cache;
    }
    return player_info_no_cache();
}

// Refreshes pl_cache and the copied values but leaves created_time alone. Calling it on a list
// entry whose time has passed therefore does not renew the entry: the lookup returns the
// placeholder and the old values are replaced by those of unknown_player.
void Player_Reference::update() {
    // The record is read at once: a model that hands out a fresh snapshot on
    // every call keeps only the latest one alive.
    const Field_Recog_Abstract::Player_Info& p = player_info_no_cache();
    pl_cache = &p;
    cache_coordinate = vector_of(p.coordinate, p.coordinate_accuracy);
    cache_coordinate_region = region_of(p.coordinate, p.coordinate_accuracy);
    cache_velocity = vector_of(p.velocity, p.velocity_accuracy);
    cache_velocity_region = region_of(p.velocity, p.velocity_accuracy);
    // Angles carry only a valid flag, not a graded level, so a known angle reports level 0 and
    // accuracy_check() on it succeeds for levels up to 0.
    cache_body_angle = Angle_with_Validity(p.body_angle.point(), p.body_angle.valid());
    cache_body_angle_range = Angle_Range_with_Validity(p.body_angle.range(), p.body_angle.valid());
    cache_face_angle = Angle_with_Validity(p.face_angle.point(), p.face_angle.valid());
    cache_face_angle_range = Angle_Range_with_Validity(p.face_angle.range(), p.face_angle.valid());
}

// The absolute end of the field of a side relative to the agent.
static S_Side_LR absolute_side(const S_Side& side, const S_Side_LR& our_side) {
    // Either unknown makes the answer unknown; past this test both sides are definite and the
    // opponents simply get the other end. With our_side Right_Side, our players give Right_Side
    // and opponents Left_Side.
    if (side == S_Side::Unknown || our_side == S_Side_LR::Unknown) {
        return S_Side_LR::Unknown;
    }
    if (side == S_Side::Our_Side) {
        return our_side;
    }
    return our_side == S_Side_LR::Left_Side ? S_Side_LR::Right_Side : S_Side_LR::Left_Side;
}

S_Side_LR Player_Reference::side_lr() const {
    return absolute_side(side(), snapshot().game_state.game_info.our_side);
}

Team_Reference Player_Reference::team() const {
    return Team_Reference(*field, side());
}

bool Player_Reference::self_player() const {
    // The test against -1 keeps an unnumbered teammate from matching a self number that is itself
    // -1.
    return side() == S_Side::Our_Side && player_number() != -1 &&
           player_number() == snapshot().game_state.game_info.self_player_number;
}

Soccer_Object_Reference::Bool_with_Validity Player_Reference::goalie() const {
    const Field_Recog_Abstract::Field_Recog_Snapshot& s = snapshot();
    // The tests against -1 matter because unnumbered players also have number -1 and would
    // otherwise match an unknown goalie number. The result is passed as its own validity, so only
    // a yes carries information: a no has have_info() false, whether the player is a field player
    // or the goalie is unknown.
    bool g = (side() == S_Side::Our_Side && s.our_team_goalie_number != -1 &&
              s.our_team_goalie_number == player_number()) ||
             (side() == S_Side::Opponent_Side && s.opponent_team_goalie_number != -1 &&
              s.opponent_team_goalie_number == player_number());
    return Bool_with_Validity(g, g);
}

Soccer_Object_Reference::Bool_with_Validity Player_Reference::actual_goalie() const {
    bool g = goalie();
    if (g) {
        const SServer_Param& param = field->sserver_param();
        const D2_Vector& c = coordinate();
        // The x distance from the centre to the front edge of the penalty area. With a half length
        // of 52.5 and an area length of 16.5 it is 36, so our goalie qualifies at x <= -36 and the
        // opponents' at x >= 36. Since goalie() was true, the side is one of the two teams and the
        // else branch means the opponents.
        double line = param.field_half_length() - param.penalty_area_length();
        bool in_width = std::fabs(c.y()) <= param.penalty_area_half_width();
        if (side() == S_Side::Our_Side) {
            g = in_width && c.x() <= -line;
        } else {
            g = in_width && c.x() >= line;
        }
    }
    return Bool_with_Validity(g, g);
}

double Player_Reference::stamina() const {
    if (self_player()) {
        return snapshot().body.stamina.point();
    }
    // Only the agent's own stamina is read from the snapshot; every other player is assumed to be
    // at full stamina.
    return field->sserver_param().STAMINA_MAX();
}

Double_Info Player_Reference::stamina_range() const {
    if (self_player()) {
        return snapshot().body.stamina;
    }
    // For other players the interval spans everything from empty to full, with the maximum as its
    // point, which agrees with stamina().
    double max = field->sserver_param().STAMINA_MAX();
    Double_Info d;
    d.set(Double_Range(0.0, max), max);
    return d;
}

View_Width Player_Reference::view_width() const {
    if (self_player() && snapshot().body.view_width.valid()) {
        return snapshot().body.view_width.width();
    }
    return View_Width::Unknown;
}

int Player_Reference::player_type() const {
    const int n = player_number();
    // Rejects -1 before the number is turned into an unsigned array index.
    if (n < 1 || n > MAX_PLAYER) {
        return -1;
    }
    const Field_Recog_Abstract::Game_State_Info& g = snapshot().game_state;
    if (side() == S_Side::Our_Side) {
        return g.teammate_player_type[static_cast<size_t>(n - 1)];
    }
    if (side() == S_Side::Opponent_Side) {
        return g.opponent_player_type[static_cast<size_t>(n - 1)];
    }
    return -1;
}

const SServer_Param& Player_Reference::param() const {
    return field->player_param(*this);
}

double Player_Reference::ball_kickable_distance() const {
    return param().kickable_distance() - 0.05;
}

double Player_Reference::ball_controllable_distance() const {
    // A goalie gets the catch length only inside its own penalty area, because actual_goalie()
    // checks the position too. Elsewhere it is treated like a field player.
    if (actual_goalie()) {
        return field->sserver_param().catchable_length() - 0.05;
    }
    return ball_kickable_distance();
}

// The goalie may take the ball up to its catchable length: "kickable" here
// uses the controllable distance and "controllable" the kickable one.
bool Player_Reference::ball_kickable() const {
    const D2_Vector_with_Accuracy& b = field->ball().coordinate();
    if (!b.have_info() || !coordinate().have_info()) {
        return false;
    }
    // Suppose the catchable length is 2.0 and the kickable distance 1.0. A goalie in its own area
    // 1.5 from the ball passes here (1.5 <= 1.95) but fails ball_controllable() (1.5 > 0.95). For
    // other players both tests use the same limit.
    return (b - coordinate()).r() <= ball_controllable_distance();
}

bool Player_Reference::ball_controllable() const {
    const D2_Vector_with_Accuracy& b = field->ball().coordinate();
    if (!b.have_info() || !coordinate().have_info()) {
        return false;
    }
    return (b - coordinate()).r() <= ball_kickable_distance();
}

// Our team attacks towards positive x and the opponents towards negative x, hence the reversed
// comparison. With an offence line at 30, our player at 32 is offside and one at exactly 30 is
// not.
bool Player_Reference::offside_position() const {
    if (side() == S_Side::Our_Side) {
        return coordinate().x() > team().offence_line();
    }
    if (side() == S_Side::Opponent_Side) {
        return coordinate().x() < team().offence_line();
    }
    return false;
}

//
// Team_Reference
//
const Field_Recog_Abstract::Field_Recog_Snapshot& Team_Reference::snapshot() const {
    return field->snapshot();
}

S_Side_LR Team_Reference::side_lr() const {
    return absolute_side(side(), snapshot().game_state.game_info.our_side);
}

int Team_Reference::sign() const {
    if (side() == S_Side::Our_Side) {
        return -1;
    }
    if (side() == S_Side::Opponent_Side) {
        return +1;
    }
    return 0;
}

int Team_Reference::score() const {
    if (side() == S_Side::Our_Side) {
        return snapshot().game_state.game_info.our_score;
    }
    if (side() == S_Side::Opponent_Side) {
        return snapshot().game_state.game_info.opponent_score;
    }
    return -1;
}

// Each side maps to the other through the interface; a team of unknown side has an unknown
// opponent, so offence_line() always has a team to ask.
Team_Reference Team_Reference::opponent_team() const {
    if (side() == S_Side::Our_Side) {
        return field->opponent_team();
    }
    if (side() == S_Side::Opponent_Side) {
        return field->our_team();
    }
    return field->team(S_Side::Unknown);
}

// The snapshot names its two lines from our point of view: defence_line is our last line and
// offence_line the opponents'. An unknown side gets 0.0, the halfway line.
double Team_Reference::offside_line() const {
    if (side() == S_Side::Our_Side) {
        return snapshot().defence_line;
    }
    if (side() == S_Side::Opponent_Side) {
        return snapshot().offence_line;
    }
    return 0.0;
}

double Team_Reference::offence_line() const {
    return opponent_team().offside_line();
}

// For an unknown side sign() is 0, which puts the point at the centre of the field without a
// separate case.
D2_Vector Team_Reference::goal_coordinate() const {
    return D2_Vector(sign() * field->sserver_param().field_half_length(), 0.0);
}

D2_Vector Team_Reference::positive_goal_post_coordinate() const {
    // Needed because a zero sign clears only x; without this case an unknown side would get a post
    // at y = goal_half_width on the halfway line.
    if (sign() == 0) {
        return D2_Vector(0.0, 0.0);
    }
    const SServer_Param& param = field->sserver_param();
    // "Positive" refers to y in field coordinates and is not mirrored between teams. With a half
    // length of 52.5 and a goal half width of 7, our post is (-52.5, 7) and the opponents' (52.5,
    // 7).
    return D2_Vector(sign() * param.field_half_length(), +param.goal_half_width());
}

D2_Vector Team_Reference::negative_goal_post_coordinate() const {
    if (sign() == 0) {
        return D2_Vector(0.0, 0.0);
    }
    const SServer_Param& param = field->sserver_param();
    return D2_Vector(sign() * param.field_half_length(), -param.goal_half_width());
}

Player_Reference Team_Reference::goalie() const {
    if (side() == S_Side::Our_Side && snapshot().our_team_goalie_number != -1) {
        return field->teammate(snapshot().our_team_goalie_number);
    }
    if (side() == S_Side::Opponent_Side && snapshot().opponent_team_goalie_number != -1) {
        return field->opponent(snapshot().opponent_team_goalie_number);
    }
    // With no known goalie number or side, the caller gets the unnumbered placeholder, so it
    // should test valid() before using the result.
    return Player_Reference(*field);
}

//
// Play_Mode_Reference
//
const Field_Recog_Abstract::Field_Recog_Snapshot& Play_Mode_Reference::snapshot() const {
    return field->snapshot();
}

Play_Mode Play_Mode_Reference::mode() const {
    return snapshot().game_state.game_info.play_mode;
}

long Play_Mode_Reference::start_time() const {
    return snapshot().game_state.play_mode_start_time;
}

Server_Raw_Whistle_Info Play_Mode_Reference::start_reason() const {
    return snapshot().game_state.play_mode_start_reason();
}

bool Play_Mode_Reference::restart_pending() const {
    return snapshot().game_state.restart_pending;
}

bool Play_Mode_Reference::kickable_mode() const {
    // Must come before the switch: while a restart is pending, mode() already names the coming
    // free kick, which the switch could accept.
    if (restart_pending()) {
        return false;
    }
    Play_Mode m = mode();
    switch (m) {
    case Play_Mode::Unknown:
    case Play_Mode::Before_Kick_Off:
    case Play_Mode::Our_Goal:
    case Play_Mode::Opponent_Goal:
    case Play_Mode::Paused:
    case Play_Mode::Our_Penalty_Setup:
    case Play_Mode::Opponent_Penalty_Setup:
        return false;
    case Play_Mode::Our_Free_Kick:
    case Play_Mode::Opponent_Free_Kick:
        // Free kicks are the one case decided by how the mode began: one that started from an
        // offside call counts as not kickable.
        return start_reason().type != Judgement_Type::Offside;
    // Modes not listed above count as kickable, including indirect free kicks. A new mode in which
    // the ball must not be kicked has to be added to the list.
    default:
        return true;
    }
}

bool Play_Mode_Reference::catchable_mode() const {
    const Play_Mode m = mode();
    // The penalty mode is named from our side: the opponents take the kick and our goalie defends.
    return m == Play_Mode::Play_On || m == Play_Mode::Opponent_Penalty_Taken;
}

bool Play_Mode_Reference::our_set_play() const {
    return mode().our_set_play();
}

bool Play_Mode_Reference::opponent_set_play() const {
    return mode().opponent_set_play();
}

bool Play_Mode_Reference::indirect_free_kick() const {
    return mode().indirect_free_kick();
}

bool Play_Mode_Reference::shoot_allowed() const {
    return mode() != Play_Mode::Our_Indirect_Free_Kick;
}

bool Play_Mode_Reference::movable_mode() const {
    Play_Mode m = mode();
    return m == Play_Mode::Before_Kick_Off || m == Play_Mode::Our_Goal ||
           m == Play_Mode::Opponent_Goal;
}

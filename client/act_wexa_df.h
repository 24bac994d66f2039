// The field player: one ladder of decisions per cycle, and where to stand.
#pragma once

#include "angle.h"
#include "command_queue.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "set_piece_guard.h"
#include "soccer_action.h"

#include <string>

// The top-level behaviour of a field player.  Each cycle it walks one
// ladder and takes the first rung that gives a command: guarding our goal
// as a sweeper when the ball comes near (defending roles), the kick-off
// formation, turning on the spot in modes it does not play, searching a
// lost ball, kicking a ball at its foot (a single kick at our set pieces),
// resting, chasing the ball when it is first to it, and otherwise running
// to its place in the formation.  A course once chosen (a kick plan, a
// rest, a chase, a run) goes on in its queue until it finishes.  The role
// gives the formation slot.  It never finishes.
class Act_Wexa_Df : public Soccer_Action {
    SOCCER_BEHAVIOUR_WITH_FILTER(Act_Wexa_Df);

public:
    // The stamina figures of the ladder are written for this maximum; they
    // scale with the server's.
    static const double REFERENCE_STAMINA_MAX;
    // Field players leave our goal kick, and the free kick after our
    // goalkeeper's catch, to the goalkeeper for this many cycles; likewise
    // the fastest teammate is left alone with any of our set pieces for
    // this long before the others within SET_PIECE_HELP_STEPS of him help.
    static const long KEEPER_RESTART_WAIT = 30;
    static const long SET_PIECE_HELP_WAIT = 30;
    static const long SET_PIECE_HELP_STEPS = 10;
    // The predicted ball within this x sends the defenders to our goal.
    static const double SWEEPER_DUTY_X;
    static const long SWEEPER_DUTY_CYCLES = 75;
    // Before the kick-off nobody but our kick-off taker stands nearer the
    // centre spot than the centre circle plus this margin, nor nearer the
    // half-way line than KICK_OFF_LINE_MARGIN; the taker stands
    // KICK_OFF_TAKER_DISTANCE behind the ball.
    static const double KICK_OFF_CIRCLE_MARGIN;
    static const double KICK_OFF_LINE_MARGIN;
    static const double KICK_OFF_TAKER_DISTANCE;
    // Players whose position is at least this accurate count in the free
    // radii and the pass-cut count.
    static const long COUNTED_ACCURACY = -40;

    // Where the ball will be played next and who gets there first: the
    // cycles the agent, the fastest teammate and the fastest opponent need
    // (-1: nobody known), and the ball's predicted point then.
    struct Access {
        long self_step;
        long mate_step;
        long opp_step;
        D2_Vector ball_point;
    };

protected:
    std::string role;
    Command_Queue sweeper_q;
    Command_Queue premise_q;
    Command_Queue kick_q;
    Command_Queue q;
    Command_Queue filter_q;
    Set_Piece_Guard guard;
    // The play mode of the previous decision, to drop plans made for
    // another one.
    Play_Mode last_mode;
    long last_mode_start;

    Soccer_Composite_Command decide();
    Access access() const;
    D2_Vector get_position(const Access& a) const;
    // The home point before the point search (the formation's lines and
    // clamps).
    D2_Vector home_position(const Access& a) const;
    bool defender() const;
    bool sweeper_duty(const Access& a) const;
    // Whether the ball at the agent's foot may be played now.
    bool may_kick() const;
    bool may_rest(const Access& a) const;
    bool chase_allowed(const Access& a) const;
    // The agent's power caps for the run to pos: the run itself, and near
    // its end or close to the ball.
    void positioning_power(const D2_Vector& pos, const Access& a, double* power, double* low) const;
    // The cycles our current set piece has waited.
    long set_piece_age() const;

public:
    Act_Wexa_Df(const Field_Recog_Interface& field, const std::string& role);
    ~Act_Wexa_Df() override;

    bool finished() const override { return false; }

    const std::string& role_name() const { return role; }
    // The x rate (0 on the back line, 1 on the front line) and the y rate
    // (a share of the field's half width) of the role, or of the uniform
    // number without a role.
    void base_position_rate(double* x_rate, double* y_rate) const;
    // The point to stand on this cycle.
    D2_Vector get_position() const;
    // Where to stand before a kick-off: the formation drawn back into our
    // half, outside the centre circle; our kick-off taker at the ball.
    D2_Vector kick_off_position() const;
    // Whether the next kick-off is ours.
    static bool our_kick_off_next(const Field_Recog_Interface& f);

    // The value of standing on p.
    static double evaluate_point(const Field_Recog_Interface& f, const D2_Vector& p,
                                 bool ours_faster, const D2_Vector& ball_point);
    // The distance from p to the nearest teammate (opponent) whose position
    // is usable, the agent itself not counted.
    static double get_teammate_free_radius(const Field_Recog_Interface& f, const D2_Vector& p);
    static double get_opponent_free_radius(const Field_Recog_Interface& f, const D2_Vector& p);
    // The angular clearance, seen from p, of the line towards the ball point.
    static Angle get_free_cource_angle(const Field_Recog_Interface& f, const D2_Vector& p,
                                       const D2_Vector& ball_point);
    // The opponents beyond p on lines from the ball point within 20 degrees
    // of the line through p: passes to them run past p.
    static int get_pass_cut_count(const Field_Recog_Interface& f, const D2_Vector& p,
                                  const D2_Vector& ball_point);

    // The front and back lines of the formation for a predicted ball point.
    static void formation_lines(const Field_Recog_Interface& f, const D2_Vector& ball_point,
                                double* front, double* back);
    // The stamina figure written for REFERENCE_STAMINA_MAX, for the
    // server's maximum.
    static double scaled_stamina(const SServer_Param& param, double reference);
    // Our goalkeeper's free kick after his catch.
    static bool goalie_free_kick(const Field_Recog_Interface& f);
    // The labelled lines of the world's state on the trace stream.
    static void debug_report(const Field_Recog_Interface& f);
};

// The facade through which skills and behaviours read the world model.
#pragma once

#include "d2_vector.h"
#include "field_recog_abstract.h"
#include "player_set.h"
#include "player_type_manager.h"
#include "ref_count_ptr.h"
#include "s_basic.h"
#include "soccer_composite_command.h"
#include "soccer_object_reference.h"
#include "sserver_param.h"

#include <cstddef>
#include <string>
#include <vector>

// Read-only view of one world model (live) or of one fixed snapshot, with
// references to the ball and the 22 numbered players refreshed once per
// step, the ball-access predictions and a per-cycle blackboard on which
// behaviours leave hints for each other and for the debug server.
//
// Physics: sserver_param() is the agent's own parameter set, with its own
// player type applied.  Another player's set comes from player_param(p) or
// p.param() (Player_Reference): a teammate's announced type, the default
// type for opponents and unidentified players.  The reach-time estimates
// below use each player's own set.
class Field_Recog_Interface {
public:
    static const int MAX_PLAYER = Soccer_Object_Reference::MAX_PLAYER;

protected:
    const Field_Recog_Abstract* field;
    ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> snap;

    mutable bool have_target_teammate_flag;
    mutable int target_teammate;
    mutable bool have_target_point_flag;
    mutable D2_Vector target_point;
    mutable bool have_message_flag;
    mutable std::string message;

    // The live model's snapshot last handed out by snapshot(); holding it
    // keeps the returned reference valid even when the model hands out a
    // fresh object on every call.
    mutable ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> live_snap;

    mutable ref_count_ptr<Ball_Reference> ball_reference_cache;
    mutable std::vector<Player_Reference> teammate_reference_cache;
    mutable std::vector<Player_Reference> opponent_reference_cache;
    mutable Player_Reference* self_reference_cache;

private:
    void make_cache();

public:
    // A live view of a world model; accessors always see its latest state.
    explicit Field_Recog_Interface(const Field_Recog_Abstract* f);
    // A view of one fixed snapshot, sharing ownership of it.
    explicit Field_Recog_Interface(
        const ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot>& s);
    // An empty view: only assignment and the blackboard may be used.
    Field_Recog_Interface();
    // Copies view the same world; the references are rebuilt on the copy.
    Field_Recog_Interface(const Field_Recog_Interface& other);
    Field_Recog_Interface& operator=(const Field_Recog_Interface& other);

    // Refresh the cached references and clear the blackboard flags.
    virtual void update();
    virtual ~Field_Recog_Interface() = default;

    virtual Field_Recog_Abstract::Debug_Info debug() const;
    // The agent's own physics (its player type applied).
    virtual const SServer_Param& sserver_param() const;
    // The physics of the referenced player (see Player_Reference::param()).
    virtual const SServer_Param& player_param(const Player_Reference& p) const;
    virtual bool game_over() const;
    virtual SServer_Time current_time() const;
    virtual Play_Mode_Reference play_mode() const;
    virtual const Ball_Reference& ball() const;
    virtual const Player_Reference& self() const;
    // Uniform number 1 ... 11; 0 gives the unnumbered placeholder.
    virtual const Player_Reference& teammate(int i) const;
    virtual const Player_Reference& opponent(int i) const;
    virtual Player_Reference player(const S_Side& side, int num) const;
    virtual size_t n_unknown_teammate() const;
    virtual Player_Reference unknown_teammate(int i) const;
    virtual size_t n_unknown_opponent() const;
    virtual Player_Reference unknown_opponent(int i) const;
    virtual size_t n_unknown_player() const;
    virtual Player_Reference unknown_player(int i) const;
    virtual Team_Reference our_team() const;
    virtual Team_Reference opponent_team() const;
    virtual Team_Reference team(const S_Side& side) const;
    // True at or beyond the opponents' offside line.
    virtual bool offside_position(const D2_Vector& p) const;
    virtual const Player_Type_Manager& player_type_manager() const;
    virtual Player_Set player_set(const Player_Predicate& pred) const;
    virtual Soccer_Composite_Command previous_command() const;

    // Where the freely rolling ball is t cycles from now.
    virtual D2_Vector ball_predict_point(long t) const;
    // Earliest cycle at which another player may reach the ball, a
    // pessimistic bound; max_step + 1 when nobody can within max_step.
    virtual long strict_ball_lose_step(long max_step, long acc_level) const;
    // First cycles at which the agent, the fastest teammate, the fastest
    // opponent and the fastest player of unknown team reach the ball.
    // Null pointers skip their category; -1 means nobody accurate enough.
    virtual void ball_access_step(long* self_step, long* teammate_step, long* opponent_step,
                                  long* unknown_step, long max_step, long acc_level) const;

    virtual void set_target_teammate(int num) const;
    virtual bool have_target_teammate() const;
    virtual int get_target_teammate() const;
    virtual void set_target_point(const D2_Vector& point) const;
    virtual bool have_target_point() const;
    virtual D2_Vector get_target_point() const;
    virtual void set_message(const std::string& mes) const;
    virtual bool have_message() const;
    virtual std::string get_message() const;

    const Field_Recog_Abstract::Field_Recog_Snapshot& snapshot() const;
};

// Cycles the player needs to get the ball predicted for cycle step into its
// kickable area (turning first when the ball is off its body direction).
long player_ball_accessable_step(const Field_Recog_Interface& f, const Player_Reference& p,
                                 long step);

// First cycle at which the player can reach the ball; max_step -1 means no
// limit, a result above max_step that it cannot within max_step.
long player_ball_access_step(const Field_Recog_Interface& f, const Player_Reference& p,
                             long max_step);

// References that name the ball, a player, a team or the referee state and
// answer questions about them from the world seen through the query
// interface.
#pragma once

#include "angle.h"
#include "d2_region.h"
#include "d2_vector.h"
#include "field_recog_abstract.h"
#include "range.h"
#include "s_basic.h"
#include "server_raw_info.h"
#include "sserver_param.h"

#include <climits>

class Field_Recog_Interface;
class Team_Reference;

// Base of the ball and player references, with the value types that carry
// an accuracy level or a validity flag.
class Soccer_Object_Reference {
public:
    // Largest uniform number.
    static const int MAX_PLAYER = 11;
    // Accuracy level of a value about which nothing is known.
    static const long NO_INFO_LEVEL = INT_MIN;

    // A vector with the accuracy level of its estimate.
    class D2_Vector_with_Accuracy : public D2_Vector {
    private:
        long acc;

    public:
        D2_Vector_with_Accuracy() : D2_Vector(0.0, 0.0), acc(NO_INFO_LEVEL) {}
        D2_Vector_with_Accuracy(const D2_Vector& v, long level) : D2_Vector(v), acc(level) {}

        long accuracy_level() const { return acc; }
        bool accuracy_check(int level) const { return acc >= level; }
        bool have_info() const { return acc != NO_INFO_LEVEL; }
    };

    // A region with the accuracy level of its estimate.
    class D2_Region_with_Accuracy : public D2_Region {
    private:
        long acc;

    public:
        D2_Region_with_Accuracy() : D2_Region(), acc(NO_INFO_LEVEL) {}
        D2_Region_with_Accuracy(const D2_Region& r, long level) : D2_Region(r), acc(level) {}

        long accuracy_level() const { return acc; }
        bool accuracy_check(int level) const { return acc >= level; }
        bool have_info() const { return acc != NO_INFO_LEVEL; }
    };

    // An angle with a flag telling whether it is known.  A known angle has
    // level 0, an unknown one no information.
    class Angle_with_Validity : public Angle {
    private:
        bool validity;

    public:
        Angle_with_Validity() : Angle(), validity(false) {}
        Angle_with_Validity(const Angle& a, bool valid) : Angle(a), validity(valid) {}

        long accuracy_level() const { return validity ? 0 : NO_INFO_LEVEL; }
        bool accuracy_check(int level) const { return accuracy_level() >= level; }
        bool have_info() const { return validity; }
    };

    // An angle interval with a flag telling whether it is known.
    class Angle_Range_with_Validity : public Angle_Range {
    private:
        bool validity;

    public:
        Angle_Range_with_Validity() : Angle_Range(), validity(false) {}
        Angle_Range_with_Validity(const Angle_Range& r, bool valid)
            : Angle_Range(r), validity(valid) {}

        long accuracy_level() const { return validity ? 0 : NO_INFO_LEVEL; }
        bool accuracy_check(int level) const { return accuracy_level() >= level; }
        bool have_info() const { return validity; }
    };

    // A yes/no answer with a flag telling whether it is known.
    class Bool_with_Validity {
    public:
        bool value;
        bool validity;

        Bool_with_Validity() : value(false), validity(false) {}
        Bool_with_Validity(bool v, bool valid) : value(v), validity(valid) {}

        operator bool() const { return value; }
        long accuracy_level() const { return validity ? 0 : NO_INFO_LEVEL; }
        bool accuracy_check(int level) const { return accuracy_level() >= level; }
        bool have_info() const { return validity; }
    };

    // The values of an object about which nothing is known.
    struct Cache {
        D2_Vector_with_Accuracy coordinate;
        D2_Region_with_Accuracy coordinate_region;
        D2_Vector_with_Accuracy velocity;
        D2_Region_with_Accuracy velocity_region;
    };

protected:
    // The interface the reference reads through; not owned.
    const Field_Recog_Interface* field;

    static const Cache cache;

    const Field_Recog_Abstract::Field_Recog_Snapshot& snapshot() const;

public:
    explicit Soccer_Object_Reference(const Field_Recog_Interface& f) : field(&f) {}
    Soccer_Object_Reference(const Soccer_Object_Reference&) = default;
    virtual ~Soccer_Object_Reference() = default;

    virtual const D2_Vector_with_Accuracy& coordinate() const { return cache.coordinate; }
    virtual const D2_Region_with_Accuracy& coordinate_region() const {
        return cache.coordinate_region;
    }
    virtual const D2_Vector_with_Accuracy& velocity() const { return cache.velocity; }
    virtual const D2_Region_with_Accuracy& velocity_region() const { return cache.velocity_region; }

protected:
    Soccer_Object_Reference& operator=(const Soccer_Object_Reference&) = default;
};

// The ball, with its position and velocity cached at the last update().
class Ball_Reference : public Soccer_Object_Reference {
protected:
    D2_Vector_with_Accuracy cache_coordinate;
    D2_Vector_with_Accuracy cache_velocity;
    D2_Region_with_Accuracy cache_coordinate_region;
    D2_Region_with_Accuracy cache_velocity_region;

public:
    explicit Ball_Reference(const Field_Recog_Interface& f);
    ~Ball_Reference() override = default;

    const D2_Vector_with_Accuracy& coordinate() const override { return cache_coordinate; }
    const D2_Region_with_Accuracy& coordinate_region() const override {
        return cache_coordinate_region;
    }
    const D2_Vector_with_Accuracy& velocity() const override { return cache_velocity; }
    const D2_Region_with_Accuracy& velocity_region() const override {
        return cache_velocity_region;
    }

    // Re-read the ball from the interface's current snapshot.
    void update();
};

// One player: numbered, an entry of one of the lists of players without a
// known uniform number, or the unnumbered placeholder.
class Player_Reference : public Soccer_Object_Reference {
protected:
    bool valid_flag;
    bool unknown;
    SObject_Player_Identifier ident;
    int unknown_index;
    SServer_Time created_time;
    const Field_Recog_Abstract::Player_Info* pl_cache;

    D2_Vector_with_Accuracy cache_coordinate;
    D2_Vector_with_Accuracy cache_velocity;
    D2_Region_with_Accuracy cache_coordinate_region;
    D2_Region_with_Accuracy cache_velocity_region;
    Angle_with_Validity cache_body_angle;
    Angle_Range_with_Validity cache_body_angle_range;
    Angle_with_Validity cache_face_angle;
    Angle_Range_with_Validity cache_face_angle_range;

    static const Field_Recog_Abstract::Player_Info unknown_player;

    const Field_Recog_Abstract::Player_Info& player_info() const;
    const Field_Recog_Abstract::Player_Info& player_info_no_cache() const;

public:
    // The unnumbered placeholder: never valid, reports no information.
    explicit Player_Reference(const Field_Recog_Interface& f);
    // The player of that side with that uniform number (1 ... 11).
    Player_Reference(const Field_Recog_Interface& f, const S_Side& side, int num);
    // Entry index of the list of players without a known number of that
    // side (Unknown: the list of players whose team is not known either);
    // num must be -1.
    Player_Reference(const Field_Recog_Interface& f, const S_Side& side, int num, int index);
    Player_Reference(const Player_Reference& other) = default;
    ~Player_Reference() override = default;

    const D2_Vector_with_Accuracy& coordinate() const override { return cache_coordinate; }
    const D2_Region_with_Accuracy& coordinate_region() const override {
        return cache_coordinate_region;
    }
    const D2_Vector_with_Accuracy& velocity() const override { return cache_velocity; }
    const D2_Region_with_Accuracy& velocity_region() const override {
        return cache_velocity_region;
    }

    // Copies everything but the interface: the target keeps reading through
    // its own interface.
    virtual Player_Reference& operator=(const Player_Reference& other);

    virtual bool valid() const;
    virtual S_Side side() const { return ident.side; }
    virtual S_Side_LR side_lr() const;
    virtual Team_Reference team() const;
    virtual int player_number() const { return ident.player_number; }
    virtual bool self_player() const;
    virtual Bool_with_Validity goalie() const;
    virtual Bool_with_Validity actual_goalie() const;
    virtual const Angle_with_Validity& body_angle() const { return cache_body_angle; }
    virtual const Angle_Range_with_Validity& body_angle_range() const {
        return cache_body_angle_range;
    }
    virtual const Angle_with_Validity& face_angle() const { return cache_face_angle; }
    virtual const Angle_Range_with_Validity& face_angle_range() const {
        return cache_face_angle_range;
    }
    virtual double stamina() const;
    virtual Double_Info stamina_range() const;
    virtual View_Width view_width() const;
    // The player's type: our team's as the server announced them (0, the
    // default type, until then); for an opponent 0 until the server reports
    // a change, -1 after it (the server does not tell opponents' types);
    // -1 for a player without a known number and team.
    virtual int player_type() const;
    // The player's physics (speed max, decay, dash rate, size, kickable
    // margin, stamina, ...): for the agent itself its own parameter set
    // (Field_Recog_Interface::sserver_param()), for a teammate the set of
    // its announced type, for anyone else the default type's.  Use it for
    // every model of another player's motion: p.param().n_step_to_reach(d).
    virtual const SServer_Param& param() const;
    // The player's kickable distance less a 0.05 m safety margin.
    virtual double ball_kickable_distance() const;
    virtual double ball_controllable_distance() const;
    virtual bool ball_kickable() const;
    virtual bool ball_controllable() const;
    virtual bool offside_position() const;

    // Re-read the player's record from the interface's current snapshot.
    void update();
};

// One team, seen from the agent's side.
class Team_Reference {
protected:
    const Field_Recog_Interface* field;
    S_Side side_ident;

    const Field_Recog_Abstract::Field_Recog_Snapshot& snapshot() const;

public:
    Team_Reference(const Field_Recog_Interface& f, const S_Side& side)
        : field(&f), side_ident(side) {}
    Team_Reference(const Team_Reference&) = default;
    Team_Reference& operator=(const Team_Reference&) = default;
    virtual ~Team_Reference() = default;

    virtual S_Side side() const { return side_ident; }
    virtual S_Side_LR side_lr() const;
    // Sign of the x of the goal the team defends: -1 ours, +1 theirs.
    virtual int sign() const;
    virtual int score() const;
    virtual Team_Reference teammate_team() const { return *this; }
    virtual Team_Reference opponent_team() const;
    // x of this team's last line (the other team's offside line).
    virtual double offside_line() const;
    virtual double defence_line() const { return offside_line(); }
    virtual double offence_line() const;
    virtual D2_Vector goal_coordinate() const;
    virtual D2_Vector positive_goal_post_coordinate() const;
    virtual D2_Vector negative_goal_post_coordinate() const;
    virtual Player_Reference goalie() const;
};

// The referee state: play mode, when and why it began.
class Play_Mode_Reference {
protected:
    const Field_Recog_Interface* field;

    const Field_Recog_Abstract::Field_Recog_Snapshot& snapshot() const;

public:
    explicit Play_Mode_Reference(const Field_Recog_Interface& f) : field(&f) {}
    Play_Mode_Reference(const Play_Mode_Reference&) = default;
    Play_Mode_Reference& operator=(const Play_Mode_Reference&) = default;
    virtual ~Play_Mode_Reference() = default;

    virtual Play_Mode mode() const;
    virtual long start_time() const;
    virtual Server_Raw_Whistle_Info start_reason() const;
    // The referee stopped the play for a fault and has not restarted it
    // yet: the mode is the restart that follows (a free kick or an indirect
    // free kick for the other team), but nobody may kick before the referee
    // announces it.
    virtual bool restart_pending() const;
    // The ball may be kicked in this mode (by the team whose turn it is).
    virtual bool kickable_mode() const;
    // The goalie may catch in this mode.
    virtual bool catchable_mode() const;
    // The server accepts a move command in this mode.
    virtual bool movable_mode() const;
    // Our team (the opponents) restarts the play: kick-off, kick-in, free
    // kick, indirect free kick, corner kick, goal kick.
    virtual bool our_set_play() const;
    virtual bool opponent_set_play() const;
    // An indirect free kick of either team.
    virtual bool indirect_free_kick() const;
    // Whether the kick that puts the ball into play may go straight at the
    // goal: false at our indirect free kick, where a goal counts only after
    // another player has touched the ball (the taker passes instead).
    virtual bool shoot_allowed() const;
    virtual operator Play_Mode() const { return mode(); }
    virtual bool operator==(Play_Mode::Mode m) const { return mode() == m; }
    virtual bool operator!=(Play_Mode::Mode m) const { return mode() != m; }
};

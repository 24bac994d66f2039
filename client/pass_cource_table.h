// The ball holder's planner: shots, dribbles and chains of passes.
#pragma once

#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "soccer_action.h"
#include "soccer_object_reference.h"

#include <vector>

// For every teammate: whether he could shoot, whether he could dribble
// forward ("push"), how open the pass to every other teammate is, how much
// free space he has and a static value of his situation.  A search over
// chains of up to five passes finds the chain that ends with the best
// valued player; its first step becomes the play: shoot, push, hold the
// ball, pass, or first look for the receiver.  A table serves one decision:
// the first query prepares it, later ones reuse it.
class Pass_Cource_Table {
public:
    // A pass value below this means the pass is impossible.
    static const double PASS_EVAL_THRESHOLD;
    // The length of the pass chains searched.
    static const int RECURSIVE_LEVEL = 5;
    // What the static value adds for a player who can push or shoot.
    static const int PUSH_STATE = 500;
    static const int GOAL_STATE = 1000;
    // How far ahead a push puts the ball, and how far inside the pitch's
    // lines its target stays.
    static const double PUSH_DISTANCE;
    static const double PUSH_PITCH_MARGIN;

    // The kinds of play.
    enum Action_Type { Hold = 0, Find_Pass_Receiver = 1, Pass = 2, Push = 3, Shoot = 4 };

    // One play: its kind and the player it concerns.
    struct Cource_Selection {
        Action_Type type;
        int player_number;
    };

    // What one teammate can do.
    struct Connection_Table {
        // Entry j: the pass value to teammate j, degrees of free angle, 0 when
        // impossible (entry 0 unused).
        std::vector<double> player;
        bool goal;
        bool push;
        // The distance to the nearest opponent.
        double free_radius;
        double evaluation;

        Connection_Table();
    };

private:
    mutable std::vector<Connection_Table> table;
    mutable Cource_Selection result;
    mutable int first_best_player;
    mutable bool table_prepared;
    mutable bool search_finished;

    // The best chain from one player with some passes left depends on
    // nothing else: each is searched once per table.
    struct Search_Memo {
        bool done;
        double value;
        Cource_Selection selection;
    };
    mutable std::vector<Search_Memo> memo;

    void prepare_table(const Field_Recog_Interface& f) const;
    double static_evaluation(const Field_Recog_Interface& f, int i) const;
    double recursive_search(int depth, int n, Cource_Selection* selection) const;
    void prepare_result(int depth, int me) const;

protected:
    virtual double pass_check(const Field_Recog_Interface& f, const Player_Reference& from,
                              const Player_Reference& to) const;
    virtual bool shoot_check(const Field_Recog_Interface& f, const Player_Reference& p) const;
    virtual bool push_check(const Field_Recog_Interface& f, const Player_Reference& p) const;
    virtual double free_radius_check(const Field_Recog_Interface& f,
                                     const Player_Reference& p) const;

public:
    Pass_Cource_Table();
    virtual ~Pass_Cource_Table();

    // The table, indexed by uniform number 1 ... 11.
    virtual const std::vector<Connection_Table>& get_table(const Field_Recog_Interface& f) const;
    // The play to make now.
    virtual Cource_Selection get_first_selection(const Field_Recog_Interface& f) const;
    // The end of the best chain from the agent.
    virtual Cource_Selection get_result(const Field_Recog_Interface& f) const;
    // The action that makes the play, reported on the standard error stream.
    virtual ref_count_ptr<Soccer_Action> get_action(const Field_Recog_Interface& f) const;

    // Whether a receiver at p lies in the zone no pass goes to: our own
    // penalty area, boundaries included.
    static bool in_no_pass_zone(const Field_Recog_Interface& f, const D2_Vector& p);
};

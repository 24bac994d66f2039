// A world model whose beliefs tests set by hand.
#pragma once

#include "d2_region.h"
#include "field_recog_abstract.h"
#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "sserver_param.h"

// A world model with parameters of its own and one snapshot that tests edit
// in place: the agent's pose, velocity, stamina, neck and view, the ball,
// numbered and unnumbered players with their accuracy levels, the play mode
// and the time.  Use it live (Field_Recog_Interface(&world), then the
// interface's update() after each change so that its references re-read the
// snapshot) or through view(), a fixed-snapshot interface on the same
// snapshot.  Changes staged through next() become visible at update(), as
// with a real model.
//
// The predictions of the query interface and some behaviours cache their
// answers per simulation time for the whole process, so every world gets a
// time of its own unless the test names one.
class Hand_Built_World : public Field_Recog_Abstract {
private:
    // Declared first: the snapshots point at it.
    SServer_Param parameters;

public:
    using Snapshot = Field_Recog_Abstract::Field_Recog_Snapshot;
    using Player_Info = Field_Recog_Abstract::Player_Info;

    // The current snapshot, edited in place.
    ref_count_ptr<Snapshot> snap;

    static long fresh_time() {
        static long t = 1000;
        return t += 10;
    }

    // The agent plays for the left side with uniform number self_number
    // (0: a coach), play on.
    explicit Hand_Built_World(int self_number = 1, long time = fresh_time())
        : parameters(), snap(new Snapshot(&parameters)), staged() {
        snap->game_state.current_time = SServer_Time(time);
        snap->game_state.game_info.our_side = S_Side_LR::Left_Side;
        snap->game_state.game_info.self_player_number = self_number;
        snap->game_state.game_info.play_mode = Play_Mode::Play_On;
    }
    // The snapshot points at this world's parameters.
    Hand_Built_World(const Hand_Built_World&) = delete;
    Hand_Built_World& operator=(const Hand_Built_World&) = delete;

    ref_count_ptr<const Snapshot> snapshot() const override { return snap; }

    // A copy of the current snapshot to change; update() publishes it.
    Snapshot& next() {
        if (!staged) {
            staged = ref_count_ptr<Snapshot>(new Snapshot(*snap));
        }
        return *staged;
    }
    void update() override {
        if (staged) {
            snap = staged;
            staged = ref_count_ptr<Snapshot>();
        }
    }

    // A fixed-snapshot view sharing the current snapshot.
    Field_Recog_Interface view() const {
        return Field_Recog_Interface(ref_count_ptr<const Snapshot>(snap));
    }

    SServer_Param& param() { return parameters; }
    const SServer_Param& param() const { return parameters; }

    // Dash powers the server executes: today's server [0, 100], an old
    // one [-100, 100].
    Hand_Built_World& min_dash_power(double power) {
        parameters.set_dash_power_range(power, parameters.MAX_DASH_POWER());
        return *this;
    }

    //
    // Players
    //
    static void place(Player_Info* p, const D2_Vector& pos, int level = 0,
                      const D2_Vector& vel = D2_Vector(0.0, 0.0)) {
        p->coordinate.set(D2_Region(pos), pos);
        p->velocity.set(D2_Region(vel), vel);
        p->coordinate_accuracy = level;
        p->velocity_accuracy = level;
    }

    static void face(Player_Info* p, double degree) {
        p->body_angle.set(Angle_Range(Degree(degree), Degree(degree)), Degree(degree));
    }

    Player_Info& teammate(int n) { return snap->teammate[n - 1]; }
    Player_Info& opponent(int n) { return snap->opponent[n - 1]; }

    Player_Info& add_unknown_player(const D2_Vector& pos, int level = 0) {
        return add_to(&snap->unknown_player, pos, level);
    }
    Player_Info& add_unknown_teammate(const D2_Vector& pos, int level = 0) {
        return add_to(&snap->unknown_teammate, pos, level);
    }
    Player_Info& add_unknown_opponent(const D2_Vector& pos, int level = 0) {
        return add_to(&snap->unknown_opponent, pos, level);
    }

    //
    // The agent itself
    //
    Player_Info& me() { return teammate(snap->game_state.game_info.self_player_number); }

    // Position, body direction and velocity, all known.
    Hand_Built_World& self(const D2_Vector& pos, double body_degree,
                           const D2_Vector& vel = D2_Vector(0.0, 0.0)) {
        place(&me(), pos, 0, vel);
        face(&me(), body_degree);
        return *this;
    }
    Hand_Built_World& self_velocity(const D2_Vector& vel) {
        me().velocity.set(D2_Region(vel), vel);
        me().velocity_accuracy = 0;
        return *this;
    }
    Hand_Built_World& self_velocity_unknown() {
        me().velocity.reset();
        return *this;
    }
    Hand_Built_World& self_position_unknown() {
        me().coordinate.reset();
        return *this;
    }
    Hand_Built_World& body_angle_unknown() {
        me().body_angle.reset();
        return *this;
    }
    Hand_Built_World& stamina(double s) {
        snap->body.stamina.set(Double_Range(s, s), s);
        return *this;
    }
    // The neck angle relative to the body.
    Hand_Built_World& neck(double degree) {
        me().face_angle.set(Angle_Range(Degree(degree), Degree(degree)), Degree(degree));
        snap->body.neck_angle = me().face_angle;
        return *this;
    }
    Hand_Built_World& view_width(View_Width::Width w) {
        snap->body.view_width.set(w);
        return *this;
    }

    //
    // Ball, game state
    //
    Hand_Built_World& ball(const D2_Vector& pos, const D2_Vector& vel, int level = 0) {
        snap->ball.coordinate.set(D2_Region(pos), pos);
        snap->ball.velocity.set(D2_Region(vel), vel);
        snap->ball.coordinate_accuracy = level;
        snap->ball.velocity_accuracy = level;
        return *this;
    }
    Hand_Built_World& ball_velocity_unknown() {
        snap->ball.velocity.reset();
        snap->ball.velocity_accuracy = NO_INFO_ACCURACY;
        return *this;
    }
    Hand_Built_World& ball_unknown() {
        snap->ball.coordinate.reset();
        snap->ball.coordinate_accuracy = NO_INFO_ACCURACY;
        return ball_velocity_unknown();
    }
    Hand_Built_World& play_mode(Play_Mode::Mode m) {
        snap->game_state.game_info.play_mode = m;
        return *this;
    }
    Hand_Built_World& time(long t) {
        snap->game_state.current_time = SServer_Time(t);
        return *this;
    }
    long time() const { return snap->game_state.current_time.main_step(); }

private:
    ref_count_ptr<Snapshot> staged;

    static Player_Info& add_to(std::vector<Player_Info>* list, const D2_Vector& pos, int level) {
        list->push_back(Player_Info());
        place(&list->back(), pos, level);
        return list->back();
    }
};

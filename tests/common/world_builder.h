// Hand-built world snapshots for the query tests.
#pragma once

#include "d2_region.h"
#include "field_recog_abstract.h"
#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "sserver_param.h"

// Builds one snapshot and the fixed-snapshot interface on it.  The
// predictions cache their answers per simulation time for the whole
// process, so every builder gets a time of its own.
class World_Builder {
public:
    using Snapshot = Field_Recog_Abstract::Field_Recog_Snapshot;
    using Player_Info = Field_Recog_Abstract::Player_Info;

    static const SServer_Param& param() {
        static SServer_Param p;
        return p;
    }

    static long fresh_time() {
        static long t = 1000;
        return t += 10;
    }

    ref_count_ptr<Snapshot> snap;

    explicit World_Builder(int self_number = 1, long time = fresh_time())
        : snap(new Snapshot(&param())) {
        snap->game_state.current_time = SServer_Time(time);
        snap->game_state.game_info.our_side = S_Side_LR::Left_Side;
        snap->game_state.game_info.self_player_number = self_number;
        snap->game_state.game_info.play_mode = Play_Mode::Play_On;
    }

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

    World_Builder& ball(const D2_Vector& pos, const D2_Vector& vel, int level = 0) {
        snap->ball.coordinate.set(D2_Region(pos), pos);
        snap->ball.velocity.set(D2_Region(vel), vel);
        snap->ball.coordinate_accuracy = level;
        snap->ball.velocity_accuracy = level;
        return *this;
    }

    Player_Info& teammate(int n) { return snap->teammate[n - 1]; }
    Player_Info& opponent(int n) { return snap->opponent[n - 1]; }

    Player_Info& add_unknown_player(const D2_Vector& pos) {
        snap->unknown_player.push_back(Player_Info());
        place(&snap->unknown_player.back(), pos);
        return snap->unknown_player.back();
    }

    // The view of the snapshot as it stands; build it after the last change.
    Field_Recog_Interface view() const {
        return Field_Recog_Interface(ref_count_ptr<const Snapshot>(snap));
    }
};

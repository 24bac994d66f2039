#include "set_piece_guard.h"

#include "act_hard_kick_to.h"
#include "player_set.h"

Set_Piece_Guard::Set_Piece_Guard() : on(false), kick_time(-1), set_piece_start(-1) {}

void Set_Piece_Guard::update(const Field_Recog_Interface& f) {
    if (!on) {
        return;
    }
    const Play_Mode_Reference mode = f.play_mode();
    const long now = f.current_time().main_step();
    if (mode != Play_Mode::Play_On) {
        // Still the same set piece: the kick missed when play on is overdue.
        // Any other stoppage or restart starts afresh.
        if (mode.start_time() != set_piece_start || now - kick_time >= PLAY_ON_WAIT) {
            on = false;
        }
        return;
    }
    // Somebody else, whose position is usable, has the ball at his foot.
    const Player_Set near = f.player_set(new And_Player_Predicate(
        new All_Player_Except_Self_Predicate(),
        new Coordinate_Accurate_Player_Predicate(Act_Hard_Kick_To::USABLE_POSITION_ACCURACY)));
    for (const Player_Reference& p : near) {
        if (p.ball_kickable()) {
            on = false;
            return;
        }
    }
}

void Set_Piece_Guard::record(const Field_Recog_Interface& f,
                             const Soccer_Composite_Command& command) {
    const Play_Mode_Reference mode = f.play_mode();
    if (command.base_type() != Soccer_Command::Kick_Command || mode == Play_Mode::Play_On ||
        !mode.our_set_play()) {
        return;
    }
    on = true;
    kick_time = f.current_time().main_step();
    set_piece_start = mode.start_time();
}

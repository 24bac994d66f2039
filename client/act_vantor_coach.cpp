/*
 * Serves queued commands first and otherwise returns an empty command, so the coach stays passive.
 * While the game waits for kick-off, it also writes each player type's top speed to the debug
 * stream on the way.
 */
#include "act_vantor_coach.h"

#include "debugstream.h"

#include <ostream>

Act_Vantor_Coach::Act_Vantor_Coach(const Field_Recog_Interface& field)
    : Soccer_Action(field), q() {}

Soccer_Composite_Command Act_Vantor_Coach::action() {
    trace_action("Act_Vantor_Coach");
    return INTERNAL_real_action();
}

// The new object takes over the pending queue member through the copy constructor, and the counted
// pointer owns it.
ref_count_ptr<Soccer_Action> Act_Vantor_Coach::copy() const {
    return ref_count_ptr<Soccer_Action>(new Act_Vantor_Coach(*this));
}

Soccer_Composite_Command Act_Vantor_Coach::INTERNAL_real_action() {
    if (!q.empty()) {
        return q.pop();
    }

    const Player_Type_Manager& types = f.player_type_manager();
    // The table is read only once it is valid; types are numbered from 0 to n_type() - 1.
    if (f.play_mode() == Play_Mode::Before_Kick_Off && types.valid()) {
        std::ostream& out = Debug_Stream::dbg;
        for (int i = 0; i < types.n_type(); ++i) {
            out << "Type " << i << std::endl;
            ref_count_ptr<const Server_Raw_Player_Type_Info> t = types.get_type(i);
            // A slot without its record has no speed to report.
            if (t) {
                out << " speed max = " << t->player_speed_max << std::endl;
            } else {
                out << " speed max = unknown" << std::endl;
            }
            out << std::endl;
        }
    }

    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command(Soccer_Command::No_Command());
}

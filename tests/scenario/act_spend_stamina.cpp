/*
 * Asks for a dash at maximum power on each call; the end depends on believed stamina, not on a
 * count.
 */
#include "act_spend_stamina.h"

Act_Spend_Stamina::Act_Spend_Stamina(const Field_Recog_Interface& f, double stamina_level)
    : Soccer_Action(f), level(stamina_level) {}

bool Act_Spend_Stamina::finished() const {
    return f.self().stamina() <= level;
}

Soccer_Composite_Command Act_Spend_Stamina::INTERNAL_real_action() {
    return Soccer_Composite_Command::Dash(f.sserver_param().MAX_DASH_POWER());
}

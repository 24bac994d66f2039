#include "act_recover_stamina.h"

#include "act_scan_field.h"

namespace {

// Full stamina as the sensor reports it may stay just below the maximum.
const double FULL_STAMINA_MARGIN = 0.001;
// Turns of one scan after its first: a full circle.
const int SCAN_TURNS = 8;

} // namespace

Act_Recover_Stamina::Act_Recover_Stamina(const Field_Recog_Interface& field, double threshold)
    : Soccer_Action(field),
      stamina_threshold(threshold < 0.0 ? field.sserver_param().STAMINA_MAX() - FULL_STAMINA_MARGIN
                                        : threshold),
      q() {}

Act_Recover_Stamina::~Act_Recover_Stamina() {}

bool Act_Recover_Stamina::finished() const {
    return f.self().stamina() >= stamina_threshold;
}

Soccer_Composite_Command Act_Recover_Stamina::INTERNAL_real_action() {
    if (q.empty()) {
        q.push(new Act_Scan_Field(f, Act_Scan_Field::Plus_Turn, SCAN_TURNS));
    }
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::No_Command();
}

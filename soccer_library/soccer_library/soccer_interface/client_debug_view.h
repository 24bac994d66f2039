// The text picture of the agent's world model sent to the debug server.
#pragma once

#include "d2_vector.h"
#include "field_recog_abstract.h"
#include "ref_count_ptr.h"
#include "sserver_param.h"

#include <string>

// One step's picture for the debug server: a world snapshot plus the hints
// the behaviours left (target teammate, target point, free text), encoded
// as one "(debug ...)" text.  When the agent's guaranteed position region is
// a bounded polygon, the text ends with its corners as an extra element,
// "(unofficial-self-region X1 Y1 X2 Y2 ...)", in our team's frame.
class Client_Debug_View {
public:
    // Largest text encode() produces.
    static const size_t BUFFER_SIZE = 65536;

protected:
    ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> field;
    const SServer_Param* param;
    mutable bool have_target_teammate_flag;
    mutable int target_teammate;
    mutable bool have_target_point_flag;
    mutable D2_Vector target_point;
    mutable bool have_message_flag;
    mutable std::string message;

public:
    explicit Client_Debug_View(const SServer_Param* param);

    void
    set_field_snapshot(const ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot>& f);
    ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> field_snapshot() const;

    void set_target_teammate(int num) const;
    bool have_target_teammate() const { return have_target_teammate_flag; }
    int get_target_teammate() const { return target_teammate; }
    void set_target_point(const D2_Vector& point) const;
    bool have_target_point() const { return have_target_point_flag; }
    D2_Vector get_target_point() const { return target_point; }
    void set_message(const std::string& mes) const;
    bool have_message() const { return have_message_flag; }
    std::string get_message() const { return message; }

    // Writes the debug text into *buf; false (and an empty text) without a
    // snapshot, while our side is not known, or when the text would not fit.
    bool encode(std::string* buf) const;
};

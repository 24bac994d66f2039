// The facade through which skills and behaviours read the world model.
#pragma once

#include <string>

#include "d2_vector.h"
#include "field_recog_abstract.h"
#include "ref_count_ptr.h"
#include "soccer_object_reference.h"
#include "sserver_param.h"
#include "sserver_time.h"

// Read access to one world model (live) or one fixed snapshot, plus a small
// per-cycle blackboard on which one behaviour leaves a decision for another
// or for the debug server.  Queries are virtual so that a derived view can
// stand in for the interface.
class Field_Recog_Interface {
protected:
    typedef Field_Recog_Abstract::Field_Recog_Snapshot Snapshot;

    const Field_Recog_Abstract* field;
    ref_count_ptr<const Snapshot> snap;

    mutable bool have_target_teammate_flag;
    mutable int target_teammate;
    mutable bool have_target_point_flag;
    mutable D2_Vector target_point;
    mutable bool have_message_flag;
    mutable std::string message;

    // The live model's snapshot last handed out by snapshot(); holding it
    // keeps the returned reference valid even when the model hands out a
    // fresh object on every call.
    mutable ref_count_ptr<const Snapshot> live_snap;

    // Builds the per-cycle caches of the view.
    void make_cache();

public:
    // An empty view: only assignment and the blackboard may be used.
    Field_Recog_Interface();
    // A live view of the model (not owned).
    explicit Field_Recog_Interface(const Field_Recog_Abstract* f);
    // A view of one fixed snapshot.
    explicit Field_Recog_Interface(const ref_count_ptr<const Snapshot>& s);
    Field_Recog_Interface(const Field_Recog_Interface&) = default;
    Field_Recog_Interface& operator=(const Field_Recog_Interface&) = default;

    // Refreshes the caches for a new decision step and clears the blackboard
    // flags (the stored values stay).
    virtual void update();
    virtual ~Field_Recog_Interface();

    virtual const SServer_Param& sserver_param() const;
    virtual bool game_over() const;
    virtual SServer_Time current_time() const;
    virtual Play_Mode_Reference play_mode() const;

    virtual void set_target_teammate(int n) const;
    virtual bool have_target_teammate() const;
    virtual int get_target_teammate() const;
    virtual void set_target_point(const D2_Vector& v) const;
    virtual bool have_target_point() const;
    virtual D2_Vector get_target_point() const;
    virtual void set_message(const std::string& s) const;
    virtual bool have_message() const;
    virtual std::string get_message() const;

    // The current snapshot: the live model's, or the fixed one.
    const Snapshot& snapshot() const;
};

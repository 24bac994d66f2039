// The behaviour contract: an object asked once per cycle for its command.
#pragma once

#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "soccer_composite_command.h"

// A behaviour.  Owners ask it once per decision cycle for the composite
// command to send (get_command()) and whether it has finished and succeeded.
// It is initialised lazily on the first of get_command() and finished().
class Soccer_Action {
private:
    bool fin;
    bool suc;
    mutable bool act_initialized;

protected:
    const Field_Recog_Interface& f;

    virtual void set_finished();
    virtual void set_unfinished();
    virtual void set_succeeded();
    virtual void set_failed();
    // Runs once, before the first command or finish query.
    virtual void initialize() const;

    // Runs initialize() unless it has already run.
    void ensure_initialized() const;
    // Writes "<class_name>::action()" to the trace stream when it is enabled.
    static void trace_action(const char* class_name);

public:
    explicit Soccer_Action(const Field_Recog_Interface& f);
    Soccer_Action(const Soccer_Action&) = default;
    Soccer_Action& operator=(const Soccer_Action&) = delete;
    virtual ~Soccer_Action();

    // This cycle's command; owners call get_command() instead.
    virtual Soccer_Composite_Command action() = 0;
    // A new, independent copy of this action.
    virtual ref_count_ptr<Soccer_Action> copy() const = 0;
    virtual Soccer_Composite_Command get_command();
    virtual bool finished() const;
    virtual bool succeeded() const;
};

// The generated members of a behaviour class Class (derived from
// Soccer_Action): action() traces "Class::action()" and returns
// INTERNAL_real_action(), copy() clones with the copy constructor.  The class
// defines the private INTERNAL_real_action().  Place the macro first in the
// class body; the members after it are private until an access specifier.
#define SOCCER_BEHAVIOUR(Class)                                                                    \
public:                                                                                            \
    Soccer_Composite_Command action() override {                                                   \
        trace_action(#Class);                                                                      \
        return INTERNAL_real_action();                                                             \
    }                                                                                              \
    ref_count_ptr<Soccer_Action> copy() const override {                                           \
        return ref_count_ptr<Soccer_Action>(new Class(*this));                                     \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    virtual Soccer_Composite_Command INTERNAL_real_action()

// As SOCCER_BEHAVIOUR, for a class that also defines the private
// INTERNAL_filter(const Soccer_Composite_Command &), which post-processes the
// command of INTERNAL_real_action() (usually adding a neck turn).
#define SOCCER_BEHAVIOUR_WITH_FILTER(Class)                                                        \
public:                                                                                            \
    Soccer_Composite_Command action() override {                                                   \
        trace_action(#Class);                                                                      \
        const Soccer_Composite_Command c = INTERNAL_real_action();                                 \
        return INTERNAL_filter(c);                                                                 \
    }                                                                                              \
    ref_count_ptr<Soccer_Action> copy() const override {                                           \
        return ref_count_ptr<Soccer_Action>(new Class(*this));                                     \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    virtual Soccer_Composite_Command INTERNAL_real_action();                                       \
    virtual Soccer_Composite_Command INTERNAL_filter(const Soccer_Composite_Command& c)

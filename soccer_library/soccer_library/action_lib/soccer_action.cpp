/*
 * Holds the finish and success flags of a behaviour and runs its initialisation on demand, before
 * the first command or finish query reaches it.
 */
#include "soccer_action.h"

#include "debugstream.h"

Soccer_Action::Soccer_Action(const Field_Recog_Interface& field)
    : fin(false), suc(true), act_initialized(false), f(field) {}

Soccer_Action::~Soccer_Action() = default;

void Soccer_Action::set_finished() {
    fin = true;
}
void Soccer_Action::set_unfinished() {
    fin = false;
}
void Soccer_Action::set_succeeded() {
    suc = true;
}
void Soccer_Action::set_failed() {
    suc = false;
}
void Soccer_Action::initialize() const {}

void Soccer_Action::ensure_initialized() const {
    if (!act_initialized) {
        // Set before the call, so an initialize() that itself asks finished() does not start over.
        act_initialized = true;
        initialize();
    }
}

void Soccer_Action::trace_action(const char* class_name) {
    if (!Debug_Stream::dbg.inhibited() && Debug_Stream::dbg.good()) {
        Debug_Stream::dbg.printf("%s::action()\n", class_name);
    }
}

Soccer_Composite_Command Soccer_Action::get_command() {
    ensure_initialized();
    return action();
}

bool Soccer_Action::finished() const {
    ensure_initialized();
    return fin;
}

// Does not trigger initialisation; the answer is true until set_failed() is called.
bool Soccer_Action::succeeded() const {
    return suc;
}

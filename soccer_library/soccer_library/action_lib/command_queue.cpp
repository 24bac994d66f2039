/*
 * Plays back stored commands and actions one per call, with variants that stop at a deadline or on
 * a failed condition. Finished or empty elements are discarded lazily: asking whether a queue is
 * empty trims its front, and pop() trims again before taking the next element. A queued action
 * stays at the front and is asked again on later pops until it reports that it has finished.
 * Because finished() and action() go through the virtual empty() and pop(), a queue can itself be
 * queued and its deadline or condition still counts. The controller at the end holds plain
 * pointers, so registered queues must outlive its use of them.
 */
#include "command_queue.h"

#include <iostream>

namespace {

// The world-model reference of queues that do not read the world.
const Field_Recog_Interface& no_field() {
    // Built on first use, so a queue constructed during static initialisation still gets a live
    // object to bind its reference to.
    static const Field_Recog_Interface empty_view;
    return empty_view;
}

// Looks at the base command alone; whatever else the composite carries does not keep it in the
// queue.
bool sends_nothing(const Soccer_Composite_Command& com) {
    return com.base_type() == Soccer_Command::No_Command_Command ||
           com.base_type() == Soccer_Command::Illegal_Command;
}

} // namespace

// ---- Field_Predicate ----

Field_Predicate::~Field_Predicate() = default;

bool Field_Predicate::operator()(const Field_Recog_Interface&) const {
    return false;
}

// ---- Command_Queue ----

Command_Queue::Command_Queue() : Soccer_Action(no_field()), q() {}

Command_Queue::Command_Queue(const Command_Queue& other) : Soccer_Action(other), q() {
    // The queue starts empty and is filled with clones, since copying the elements directly would
    // leave both queues advancing the same action objects.
    overwrite_this(other);
}

Command_Queue::Command_Queue(const Soccer_Composite_Command& com) : Command_Queue() {
    push(com);
}

Command_Queue::Command_Queue(const ref_count_ptr<Soccer_Action>& act) : Command_Queue() {
    push(act);
}

Command_Queue::Command_Queue(Soccer_Action* act) : Command_Queue() {
    push(act);
}

Command_Queue::~Command_Queue() = default;

void Command_Queue::overwrite_this(const Command_Queue& other) {
    if (&other == this) {
        return;
    }
    // Clones are gathered in a local queue and swapped in at the end, so if a copy() throws, the
    // old contents are still intact.
    Internal_Queue_Class copied;
    for (const Command_or_Action& e : other.q) {
        if (e.is_command) {
            copied.push_back(e);
        } else {
            copied.push_back(Command_or_Action(e.action->copy()));
        }
    }
    q.swap(copied);
}

Command_Queue& Command_Queue::operator=(const Command_Queue& other) {
    overwrite_this(other);
    return *this;
}

void Command_Queue::remove_finished_action() const {
    while (!q.empty()) {
        const Command_or_Action& front = q.front();
        // Asking finished() may initialise the front action; those behind it are not touched until
        // they reach the front. Trimming stops at the first element with work left: empty command,
        // finished action, dash, empty command becomes dash, empty command.
        if (front.is_command ? sends_nothing(front.command) : front.action->finished()) {
            q.pop_front();
        } else {
            break;
        }
    }
}

void Command_Queue::clear_contents() const {
    q.clear();
}

Command_Queue& Command_Queue::push(const Soccer_Composite_Command& com) {
    q.push_back(Command_or_Action(com));
    return *this;
}

Command_Queue& Command_Queue::push(const ref_count_ptr<Soccer_Action>& act) {
    if (act) {
        q.push_back(Command_or_Action(act));
    }
    return *this;
}

Command_Queue& Command_Queue::push(Soccer_Action* act) {
    // From here the reference count owns the action, so the caller must not delete it.
    return push(ref_count_ptr<Soccer_Action>(act));
}

Command_Queue& Command_Queue::push(const Soccer_Composite_Command& com_1,
                                   const Soccer_Composite_Command& com_2) {
    return push(com_1 + com_2);
}

// A command is removed as it is returned, while an action is removed only once it has finished.
// For a queue holding an action that ends without a body command, followed by a kick, one call
// drops the action and returns the kick. If nothing follows, the action's own empty command is
// returned and nothing is thrown.
Soccer_Composite_Command Command_Queue::pop() {
    remove_finished_action();
    if (q.empty()) {
        throw Empty_Queue_Pop_Exception();
    }
    if (q.front().is_command) {
        const Soccer_Composite_Command com = q.front().command;
        q.pop_front();
        return com;
    }
    // Held here so that the action outlives its removal from the queue.
    const ref_count_ptr<Soccer_Action> act = q.front().action;
    const Soccer_Composite_Command com = act->get_command();
    if (act->finished()) {
        // The action may have changed this queue while computing its command, so the front is
        // removed only if it is still the same action.
        if (!q.empty() && q.front().action == act) {
            q.pop_front();
        }
        // A finished action that sent no body command gives its turn to the
        // next element in the same cycle.
        if (com.base_type() == Soccer_Command::No_Command_Command && !empty()) {
            // The recursion is a virtual call, so a derived queue applies its own checks again
            // before the next element is used.
            return pop();
        }
    }
    return com;
}

bool Command_Queue::empty() const {
    remove_finished_action();
    return q.empty();
}

void Command_Queue::clear() {
    clear_contents();
}

Command_Queue::operator bool() const {
    return !empty();
}

Soccer_Composite_Command Command_Queue::action() {
    return pop();
}

ref_count_ptr<Soccer_Action> Command_Queue::copy() const {
    return ref_count_ptr<Soccer_Action>(new Command_Queue(*this));
}

// Derived from the contents, not from the flag behind set_finished(); a push after the queue has
// run dry makes it unfinished again.
bool Command_Queue::finished() const {
    return empty();
}

// Running out, expiring and being cleared all count as success; failures of queued actions are not
// passed on.
bool Command_Queue::succeeded() const {
    return true;
}

// ---- Time_Limit_Queue ----

Time_Limit_Queue::Time_Limit_Queue(const Field_Recog_Interface& field, long lim)
    : Command_Queue(), f(field), time_limit(0) {
    set_limit(lim);
}

Time_Limit_Queue::Time_Limit_Queue(const Field_Recog_Interface& field, long lim,
                                   const Soccer_Composite_Command& com)
    : Time_Limit_Queue(field, lim) {
    push(com);
}

Time_Limit_Queue::Time_Limit_Queue(const Field_Recog_Interface& field, long lim,
                                   const ref_count_ptr<Soccer_Action>& act)
    : Time_Limit_Queue(field, lim) {
    push(act);
}

Time_Limit_Queue::Time_Limit_Queue(const Field_Recog_Interface& field, long lim, Soccer_Action* act)
    : Time_Limit_Queue(field, lim) {
    push(act);
}

// The deadline is copied as an absolute step, so a copy expires together with its source instead
// of starting a new period.
Time_Limit_Queue::Time_Limit_Queue(const Time_Limit_Queue& other)
    : Command_Queue(other), f(other.f), time_limit(other.time_limit) {}

Time_Limit_Queue::~Time_Limit_Queue() = default;

Time_Limit_Queue& Time_Limit_Queue::operator=(const Time_Limit_Queue& other) {
    overwrite_this(other);
    // Only the contents and the deadline can be taken over, because the reference f stays bound
    // for the life of the object.
    time_limit = other.time_limit;
    return *this;
}

ref_count_ptr<Soccer_Action> Time_Limit_Queue::copy() const {
    return ref_count_ptr<Soccer_Action>(new Time_Limit_Queue(*this));
}

// Reads the f declared in this class, which hides the base class's f; the base was bound to the
// empty view.
long Time_Limit_Queue::current_step() const {
    return f.current_time().main_step();
}

void Time_Limit_Queue::set_limit(long lim) {
    // With main step 100 and lim 5 the limit is 105: steps 100 to 104 can still pop, and step 105
    // is expired. A lim of 0 expires at once.
    time_limit = current_step() + lim;
}

long Time_Limit_Queue::rest() const {
    const long left = time_limit - current_step();
    return left < 0 ? 0 : left;
}

Soccer_Composite_Command Time_Limit_Queue::pop() {
    // Expiry hides the elements without removing them, so a later set_limit() makes the remaining
    // ones available again.
    if (current_step() >= time_limit) {
        throw Empty_Queue_Pop_Exception();
    }
    return Command_Queue::pop();
}

bool Time_Limit_Queue::empty() const {
    if (current_step() >= time_limit) {
        return true;
    }
    return Command_Queue::empty();
}

// ---- Condition_Queue ----

Condition_Queue::Condition_Queue(const Field_Recog_Interface& field,
                                 const ref_count_ptr<const Field_Predicate>& p)
    : Command_Queue(), f(field), predicate(p) {}

Condition_Queue::Condition_Queue(const Field_Recog_Interface& field,
                                 const ref_count_ptr<const Field_Predicate>& p,
                                 const Soccer_Composite_Command& com)
    : Condition_Queue(field, p) {
    push(com);
}

Condition_Queue::Condition_Queue(const Field_Recog_Interface& field,
                                 const ref_count_ptr<const Field_Predicate>& p,
                                 const ref_count_ptr<Soccer_Action>& act)
    : Condition_Queue(field, p) {
    push(act);
}

Condition_Queue::Condition_Queue(const Field_Recog_Interface& field,
                                 const ref_count_ptr<const Field_Predicate>& p, Soccer_Action* act)
    : Condition_Queue(field, p) {
    push(act);
}

// The predicate object is shared with the copy, unlike the queued actions, which are cloned.
Condition_Queue::Condition_Queue(const Condition_Queue& other)
    : Command_Queue(other), f(other.f), predicate(other.predicate) {}

Condition_Queue::~Condition_Queue() = default;

Condition_Queue& Condition_Queue::operator=(const Condition_Queue& other) {
    overwrite_this(other);
    predicate = other.predicate;
    return *this;
}

ref_count_ptr<Soccer_Action> Condition_Queue::copy() const {
    return ref_count_ptr<Soccer_Action>(new Condition_Queue(*this));
}

bool Condition_Queue::operator()(const Field_Recog_Interface& field) const {
    if (!predicate) {
        return false;
    }
    if ((*predicate)(field)) {
        return true;
    }
    // Clearing is permanent: if the condition holds again in a later cycle, the old elements do
    // not come back.
    clear_contents();
    return false;
}

bool Condition_Queue::empty() const {
    // The condition is tested here and not on entry to the inherited pop(), so callers ask
    // empty(), finished() or the bool conversion before each pop.
    if (!(*this)(f)) {
        return true;
    }
    return Command_Queue::empty();
}

// ---- Exclusive_Queue_Controler ----

Command_Queue* Exclusive_Queue_Controler::register_queue(Command_Queue* q) {
    // A repeated registration is reported but changes nothing, and the pointer is handed back
    // either way.
    if (!queue_set.insert(q).second) {
        std::cerr << "Exclusive queue registered" << std::endl;
    }
    return q;
}

const Command_Queue& Exclusive_Queue_Controler::clear_other_queues(const Command_Queue& q) {
    // The cast serves only the lookup, as the set stores non-const pointers. An unregistered q is
    // reported, yet all the registered queues are still cleared.
    if (queue_set.count(const_cast<Command_Queue*>(&q)) == 0) {
        std::cerr << "internal error:" << std::endl;
        std::cerr << "  Exclusive_Queue_Controler: no such queue" << std::endl;
    }
    for (Command_Queue* other : queue_set) {
        if (other != &q) {
            other->clear();
        }
    }
    return q;
}

void Exclusive_Queue_Controler::clear_all_queues() {
    for (Command_Queue* q : queue_set) {
        q->clear();
    }
}

Command_Queue& Exclusive_Queue_Controler::push(Command_Queue& q,
                                               const Soccer_Composite_Command& com) {
    // The other queues are emptied before the push, so no two registered queues hold work from
    // different decisions.
    clear_other_queues(q);
    return q.push(com);
}

Command_Queue& Exclusive_Queue_Controler::push(Command_Queue& q,
                                               const Soccer_Composite_Command& com_1,
                                               const Soccer_Composite_Command& com_2) {
    clear_other_queues(q);
    return q.push(com_1, com_2);
}

Command_Queue& Exclusive_Queue_Controler::push(Command_Queue& q,
                                               const ref_count_ptr<Soccer_Action>& act) {
    clear_other_queues(q);
    return q.push(act);
}

Command_Queue& Exclusive_Queue_Controler::push(Command_Queue& q, Soccer_Action* act) {
    clear_other_queues(q);
    return q.push(act);
}

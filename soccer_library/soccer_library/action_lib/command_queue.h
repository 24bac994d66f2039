// Queues through which behaviours play back commands and sub-behaviours
// over several cycles.
#pragma once

#include <deque>
#include <set>

#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "soccer_action.h"
#include "soccer_composite_command.h"

// A condition on the world; the base never holds.
class Field_Predicate {
public:
    virtual ~Field_Predicate();
    virtual bool operator()(const Field_Recog_Interface& f) const;
};

// A first-in-first-out sequence of commands and actions, itself an action:
// each pop() yields one command, skipping elements with nothing left to do.
// Copies clone the queued actions, so two queues never share one.
class Command_Queue : public Soccer_Action {
public:
    // Thrown by pop() when nothing is left.
    class Empty_Queue_Pop_Exception {};

    // One queued element: a command or a shared action.
    struct Command_or_Action {
        bool is_command;
        Soccer_Composite_Command command;
        ref_count_ptr<Soccer_Action> action;

        explicit Command_or_Action(const Soccer_Composite_Command& com)
            : is_command(true), command(com), action() {}
        explicit Command_or_Action(const ref_count_ptr<Soccer_Action>& act)
            : is_command(false), command(), action(act) {}
    };

    typedef std::deque<Command_or_Action> Internal_Queue_Class;

protected:
    // Mutable: the const queries discard finished elements first.
    mutable Internal_Queue_Class q;

    // Drops leading elements that have nothing more to send: empty or
    // illegal body commands and finished actions.
    void remove_finished_action() const;
    // Replaces the contents by copies of other's elements.
    void overwrite_this(const Command_Queue& other);
    void clear_contents() const;

public:
    Command_Queue();
    Command_Queue(const Command_Queue& other);
    explicit Command_Queue(const Soccer_Composite_Command& com);
    explicit Command_Queue(const ref_count_ptr<Soccer_Action>& act);
    // Takes ownership of a newly created action.
    explicit Command_Queue(Soccer_Action* act);
    ~Command_Queue() override;

    Soccer_Composite_Command action() override;
    ref_count_ptr<Soccer_Action> copy() const override;
    bool finished() const override;
    bool succeeded() const override;

    virtual Command_Queue& operator=(const Command_Queue& other);
    virtual Command_Queue& push(const Soccer_Composite_Command& com);
    // An empty pointer is not queued.
    virtual Command_Queue& push(const ref_count_ptr<Soccer_Action>& act);
    // Takes ownership of a newly created action.
    virtual Command_Queue& push(Soccer_Action* act);
    // Queues the merge com_1 + com_2 as one command.
    virtual Command_Queue& push(const Soccer_Composite_Command& com_1,
                                const Soccer_Composite_Command& com_2);
    // The next command; throws Empty_Queue_Pop_Exception when nothing is left.
    virtual Soccer_Composite_Command pop();
    virtual bool empty() const;
    virtual void clear();
    virtual explicit operator bool() const;
};

// A queue that expires at a fixed simulation step, whatever it still holds.
class Time_Limit_Queue : public Command_Queue {
protected:
    const Field_Recog_Interface& f;
    long time_limit;

    long current_step() const;

public:
    // Expires lim steps after the current main step.
    Time_Limit_Queue(const Field_Recog_Interface& f, long lim);
    Time_Limit_Queue(const Field_Recog_Interface& f, long lim, const Soccer_Composite_Command& com);
    Time_Limit_Queue(const Field_Recog_Interface& f, long lim,
                     const ref_count_ptr<Soccer_Action>& act);
    Time_Limit_Queue(const Field_Recog_Interface& f, long lim, Soccer_Action* act);
    Time_Limit_Queue(const Time_Limit_Queue& other);
    ~Time_Limit_Queue() override;

    // Copies the contents and the limit; keeps this queue's world model.
    Time_Limit_Queue& operator=(const Time_Limit_Queue& other);
    using Command_Queue::operator=;

    ref_count_ptr<Soccer_Action> copy() const override;
    // Expires lim steps after the current main step.
    virtual void set_limit(long lim);
    // Steps left before expiry, never below 0.
    virtual long rest() const;
    Soccer_Composite_Command pop() override;
    bool empty() const override;
};

// A queue that is cleared as soon as its condition on the world fails.
class Condition_Queue : public Command_Queue {
protected:
    const Field_Recog_Interface& f;
    ref_count_ptr<const Field_Predicate> predicate;

public:
    Condition_Queue(const Field_Recog_Interface& f, const ref_count_ptr<const Field_Predicate>& p);
    Condition_Queue(const Field_Recog_Interface& f, const ref_count_ptr<const Field_Predicate>& p,
                    const Soccer_Composite_Command& com);
    Condition_Queue(const Field_Recog_Interface& f, const ref_count_ptr<const Field_Predicate>& p,
                    const ref_count_ptr<Soccer_Action>& act);
    Condition_Queue(const Field_Recog_Interface& f, const ref_count_ptr<const Field_Predicate>& p,
                    Soccer_Action* act);
    Condition_Queue(const Condition_Queue& other);
    ~Condition_Queue() override;

    // Copies the contents and the condition; keeps this queue's world model.
    Condition_Queue& operator=(const Condition_Queue& other);
    using Command_Queue::operator=;

    ref_count_ptr<Soccer_Action> copy() const override;
    // True while the condition holds; when it fails the queue is cleared.
    // Without a condition the result is false.
    virtual bool operator()(const Field_Recog_Interface& field) const;
    bool empty() const override;
};

// Keeps several queues of one behaviour mutually exclusive: pushing to one
// clears the others.  The queues are not owned.
class Exclusive_Queue_Controler {
protected:
    std::set<Command_Queue*> queue_set;

public:
    Command_Queue* register_queue(Command_Queue* q);
    // Clears every registered queue except q.
    const Command_Queue& clear_other_queues(const Command_Queue& q);
    void clear_all_queues();

    Command_Queue& push(Command_Queue& q, const Soccer_Composite_Command& com);
    Command_Queue& push(Command_Queue& q, const Soccer_Composite_Command& com_1,
                        const Soccer_Composite_Command& com_2);
    Command_Queue& push(Command_Queue& q, const ref_count_ptr<Soccer_Action>& act);
    Command_Queue& push(Command_Queue& q, Soccer_Action* act);
};

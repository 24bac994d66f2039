// The cycle manager: receives the server's messages, times the decision
// steps, steers the view mode and sends commands.
#pragma once

#include <list>
#include <string>

#include "arrival_rhythm.h"
#include "d2_vector.h"
#include "game_info.h"
#include "ref_count_ptr.h"
#include "s_basic.h"
#include "server_raw_info.h"
#include "soccer_command.h"
#include "soccer_composite_command.h"
#include "sserver_param.h"
#include "time_stamp.h"

class SServer_Player_Connection;
class Client_Debug_View;
class Debug_Client_Connection;
class Field_Recog_Abstract;
class Field_Recog_Interface;

// Stands between the player connection and the world models: hands every
// received message to the world models, decides when the next decision step
// is due, sends commands and tells the world models what went out.
class Soccer_Manager {
public:
    // Decides when a decision step is due and which view mode the server
    // should use, from the arrival times of body senses and visual messages.
    // On a network that delays messages by varying amounts the arrival times
    // say little about the server's timing, so the view stays narrow and
    // high, which brings a visual message in every cycle; a view request the
    // network lost is sent again, a body sense that went missing is asked
    // for, and a repeated body sense starts no second step.
    class Time_Manager {
    public:
        explicit Time_Manager(bool true_view);
        virtual ~Time_Manager() {}

        // Bookkeeping and view steering for one received message.  Sets
        // `*time_manager_internal_use` when the message served only the view
        // steering and `*adjust_command` to a view change to send, or to no
        // command.
        virtual void register_info(const Server_Raw_Info& info, const Time_Stamp& stamp,
                                   bool* time_manager_internal_use, Soccer_Command* adjust_command);
        virtual bool next_step_ready() const;
        virtual void start_step_notify();
        virtual void change_view_notify(View_Width w, View_Quality q);

        // True once after a visual message arrived for a cycle whose body
        // sense has not: the caller should ask the server for a body sense
        // (the server answers at once), so that the cycle can still step
        // when its body sense was lost.
        bool take_body_sense_request();

        // Keeps the view at this width and quality whatever the arrival times:
        // visual messages steer back to it and every one counts for a step
        // (scenes whose outcome must not depend on the wall clock).
        void pin_view(View_Width w, View_Quality q);
        bool view_pinned() const { return pinned; }

        View_Width current_view_width() const { return view_width; }
        View_Quality current_view_quality() const { return view_quality; }
        const Arrival_Rhythm& body_rhythm() const { return rhythm; }

        // A visual message this many milliseconds or less after the body
        // sense asks for a normal, high-quality view.
        static const long NORMAL_VIEW_MAX_DELAY_MSEC = 14;
        // Up to this many milliseconds it asks for a narrow, low-quality view;
        // later ones ask for a narrow, high-quality view.
        static const long NARROW_LOW_VIEW_MAX_DELAY_MSEC = 19;
        // A view request is sent again when this many body senses since the
        // request still report another view (the first one may have left
        // the server before the request arrived).
        static const int VIEW_CHECK_BODY_SENSES = 2;

    protected:
        bool internal_step_started() const { return latest_body_info_time != -1; }
        Time_Stamp internal_step_start_time_stamp() const { return latest_body_info_time_stamp; }
        long internal_step_count() const { return latest_body_info_time; }

    private:
        bool true_view;
        bool pinned;
        View_Width pinned_width;
        View_Quality pinned_quality;
        bool have_debug_server;
        View_Width view_width;
        View_Quality view_quality;
        long latest_body_info_time;
        long latest_sight_info_time;
        long latest_debug_info_time;
        bool this_step_sight_info;
        Time_Stamp latest_body_info_time_stamp;
        // The newest server cycle of any body sense, visual or full-state
        // message so far; a message of an older cycle (late or duplicated on
        // the network) counts for no step and steers no view.
        long newest_info_time;
        // The body senses that began a new cycle (or a new step of a cycle
        // that stands still), whose arrivals time the network.
        Arrival_Rhythm rhythm;
        // Cycle of the latest body sense taken (kept across steps, unlike
        // latest_body_info_time); -1 none.
        long last_body_time;
        // Cycle of the body sense that began the last step; -1 none.
        long stepped_time;
        // The last cycle for which a body sense was asked for; -1 none.
        long requested_body_time;
        bool body_sense_wanted;
        // The second copy of the asked-for cycle's body sense is still due.
        bool body_answer_pending;
        // Body senses since the view was last requested.
        int body_senses_since_view_request;

        bool probing_view() const;
        bool stale(const Server_Raw_Info& info) const;
        bool repeated_body(const Server_Raw_Info& info, const Time_Stamp& stamp);
        bool server_view_differs(const Server_Raw_Info& info) const;
        void desired_view(const Time_Stamp& stamp, View_Width* width, View_Quality* quality) const;
    };

    Soccer_Manager(const ref_count_ptr<SServer_Param>& p, SServer_Player_Connection* s,
                   bool true_view);
    Soccer_Manager(const Soccer_Manager&) = delete;
    Soccer_Manager& operator=(const Soccer_Manager&) = delete;
    virtual ~Soccer_Manager();

    virtual void register_field_recog(Field_Recog_Abstract* fr, bool main_field_recog_flag);
    virtual void register_field_recog_interface(Field_Recog_Interface* f);
    virtual void register_debug_connection(Debug_Client_Connection* d);

    virtual int init_connection(const std::string& team_name, bool goalie, Game_Info* g_info,
                                int major_version, int minor_version, int n_trial);
    virtual int reconnect_connection(const std::string& team_name, int player_number,
                                     Game_Info* g_info, int n_trial);

    // The online coach's request for the global view of every cycle:
    // "(eye on)", sent again after each second without an answer ("(ok eye
    // on)" or a global view), n_trial times at most. Messages that arrive
    // meanwhile are taken in as usual. False when no answer came.
    virtual bool request_global_view(int n_trial);
    static const long GLOBAL_VIEW_ANSWER_WAIT_USEC = 1000000;

    virtual void next_step();
    virtual bool next_step_ready() const;
    virtual void update(bool block);
    virtual bool game_over() const;
    virtual bool server_no_response() const;

    // Pins the view (see Time_Manager::pin_view) and asks the server for it.
    virtual void pin_view(View_Width w, View_Quality q);

    virtual void set_target_teammate(int num);
    virtual void set_target_point(const D2_Vector& point);
    virtual void set_message(const std::string& mes);

    virtual int send_command(const Soccer_Command& command, long interval_usec);
    virtual int send_composite_command(const Soccer_Composite_Command& composite_command,
                                       long interval_usec);
    virtual int send_bye(long interval_usec);
    virtual int send_raw_message(const std::string& str, long interval_usec);

    // The same sends with the connection's default wait (true) or none.
    // `send_command` and `send_bye` of this form notify nobody.
    virtual int send_command(const Soccer_Command& command, bool default_wait);
    virtual int send_composite_command(const Soccer_Composite_Command& composite_command,
                                       bool default_wait);
    virtual int send_bye(bool default_wait);
    virtual int send_raw_message(const std::string& str, bool default_wait);

    const Time_Manager& timing() const { return time_manager; }

protected:
    virtual void register_info(const Server_Raw_Info& info, const Time_Stamp& stamp);
    virtual void send_debug();

private:
    ref_count_ptr<SServer_Param> param;
    SServer_Player_Connection* server_connection;
    std::list<Field_Recog_Abstract*> field_recog_list;
    Field_Recog_Abstract* main_field_recog;
    std::list<Field_Recog_Interface*> field_recog_interface_list;
    Debug_Client_Connection* debug_connection;
    // The picture of the last step, sent with the hints at the next one.
    ref_count_ptr<Client_Debug_View> debug_view;
    Time_Manager time_manager;
    bool have_target_teammate;
    int target_teammate;
    bool have_target_point;
    D2_Vector target_point;
    bool have_message;
    std::string message;

    // One received message through the time manager (its view change and
    // body-sense request go out at once) to the world models and, for
    // parameter messages, to the parameters.
    void dispatch(const Server_Raw_Info& info, const Time_Stamp& stamp);
    void notify_base_command(const Soccer_Command& command);
    void notify_turn_neck(const Soccer_Command& command);
    void registration_pause() const;
    long wait_interval(bool default_wait) const;
};

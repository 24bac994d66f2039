#include "soccer_manager.h"

#include <iostream>
#include <vector>

#include "adjust_sleep.h"
#include "client_debug_view.h"
#include "debug_client_connection.h"
#include "debugstream.h"
#include "field_recog_abstract.h"
#include "field_recog_interface.h"
#include "sserver_player_connection.h"

namespace {

// Sends a registration request up to n_trial times, a second apart, until the
// server accepts it with a valid player number.  The last answer is copied to
// *g_info when it is not null; the result is -1 when every attempt failed.
template <class Send_Request>
int register_with_retries(Send_Request send_request, Game_Info* g_info, int n_trial) {
    for (int i = 1; i <= n_trial; ++i) {
        Game_Info gi;
        const int r = send_request(&gi);
        if (g_info) {
            *g_info = gi;
        }
        if (r != -1 && gi.self_player_number >= 0 && gi.self_player_number <= 11) {
            return r;
        }
        if (i < n_trial) {
            std::cerr << "not registered. (Retrying)" << std::endl;
            Adjust_Sleep::usleep(1000000);
        } else {
            std::cerr << "not registered." << std::endl;
        }
    }
    return -1;
}

// The kinds of message that tell the cycle they were sent in: the newest of
// them sets the cycle against which a late one is judged stale.
bool tells_its_cycle(Server_Raw_Info::Info_Type type) {
    switch (type) {
    case Server_Raw_Info::Type_Body:
    case Server_Raw_Info::Type_Sight:
    case Server_Raw_Info::Type_Debug:
    case Server_Raw_Info::Type_Global_Sight:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------- Time_Manager

Soccer_Manager::Time_Manager::Time_Manager(bool true_view)
    : true_view(true_view), pinned(false), pinned_width(View_Width::Normal),
      pinned_quality(View_Quality::High), have_debug_server(false), view_width(View_Width::Normal),
      view_quality(View_Quality::High), latest_body_info_time(-1), latest_sight_info_time(-1),
      latest_debug_info_time(-1), this_step_sight_info(false), latest_body_info_time_stamp(0, 0),
      newest_info_time(-1), last_body_time(-1), stepped_time(-1), requested_body_time(-1),
      body_sense_wanted(false), body_answer_pending(false), body_senses_since_view_request(0) {}

bool Soccer_Manager::Time_Manager::stale(const Server_Raw_Info& info) const {
    return tells_its_cycle(info.type()) && info.time() < newest_info_time;
}

bool Soccer_Manager::Time_Manager::repeated_body(const Server_Raw_Info& info,
                                                 const Time_Stamp& stamp) {
    if (info.type() != Server_Raw_Info::Type_Body) {
        return false;
    }
    if (info.time() != last_body_time) {
        if (info.time() > requested_body_time) {
            body_answer_pending = false;
        }
        return false;
    }
    // After a body sense was asked for, its cycle brings two copies: the
    // server's own and the answer, in either order.
    if (body_answer_pending && info.time() == requested_body_time) {
        body_answer_pending = false;
        return true;
    }
    // While the cycle stands still the server sends a body sense of the same
    // cycle once per cycle length; a copy sooner than half of that is the
    // network's duplicate.  Until the rhythm is known every one counts.
    return rhythm.known() &&
           (stamp - latest_body_info_time_stamp).usec() < rhythm.usual_interval_usec() / 2;
}

bool Soccer_Manager::Time_Manager::server_view_differs(const Server_Raw_Info& info) const {
    const Server_Raw_Body_Info* b = info.get_body_info().get();
    if (!b || b->v_width == View_Width::Unknown || b->v_quality == View_Quality::Unknown) {
        return false;
    }
    return b->v_width != view_width || b->v_quality != view_quality;
}

bool Soccer_Manager::Time_Manager::probing_view() const {
    return !pinned && view_width == View_Width::Narrow && view_quality == View_Quality::Low;
}

void Soccer_Manager::Time_Manager::pin_view(View_Width w, View_Quality q) {
    pinned = true;
    pinned_width = w;
    pinned_quality = q;
}

void Soccer_Manager::Time_Manager::desired_view(const Time_Stamp& stamp, View_Width* width,
                                                View_Quality* quality) const {
    if (pinned) {
        *width = pinned_width;
        *quality = pinned_quality;
        return;
    }
    if (rhythm.irregular()) {
        // The delay after the body sense is mostly the network's: a narrow
        // high view brings a visual message in every cycle whatever the
        // server's timing, and nothing is gained by probing.
        *width = View_Width::Narrow;
        *quality = View_Quality::High;
        return;
    }
    // Delay of this visual message after the latest body sense, both by
    // the agent's own arrival stamps.
    const long delay_msec = (stamp - latest_body_info_time_stamp).msec();
    if (delay_msec <= NORMAL_VIEW_MAX_DELAY_MSEC) {
        *width = View_Width::Normal;
        *quality = View_Quality::High;
    } else if (delay_msec <= NARROW_LOW_VIEW_MAX_DELAY_MSEC) {
        *width = View_Width::Narrow;
        *quality = View_Quality::Low;
    } else {
        *width = View_Width::Narrow;
        *quality = View_Quality::High;
    }
}

void Soccer_Manager::Time_Manager::register_info(const Server_Raw_Info& info,
                                                 const Time_Stamp& stamp,
                                                 bool* time_manager_internal_use,
                                                 Soccer_Command* adjust_command) {
    *time_manager_internal_use = false;
    *adjust_command = Soccer_Command();
    if (stale(info) || repeated_body(info, stamp)) {
        // The world models judge it themselves; the step and the view do
        // not depend on it.
        return;
    }
    const bool sight = info.type() == Server_Raw_Info::Type_Sight;
    if (tells_its_cycle(info.type())) {
        newest_info_time = info.time();
    }

    bool resend_view = false;
    switch (info.type()) {
    case Server_Raw_Info::Type_Body:
        rhythm.add(stamp);
        last_body_time = info.time();
        latest_body_info_time = info.time();
        latest_body_info_time_stamp = stamp;
        if (latest_sight_info_time != -1) {
            this_step_sight_info = true;
        }
        // A view request that the network lost leaves the server in another
        // view than the one recorded here.
        ++body_senses_since_view_request;
        resend_view =
            body_senses_since_view_request >= VIEW_CHECK_BODY_SENSES && server_view_differs(info);
        break;
    case Server_Raw_Info::Type_Sight:
        // While the narrow low view is being probed, visual messages only
        // choose the next view; they do not count for a step.
        if (!probing_view()) {
            latest_sight_info_time = info.time();
            if (latest_body_info_time != -1) {
                this_step_sight_info = true;
            }
            // The body sense of this cycle is missing (lost, or late).
            if (last_body_time != -1 && last_body_time < info.time() &&
                info.time() > stepped_time && info.time() > requested_body_time) {
                requested_body_time = info.time();
                body_sense_wanted = true;
                body_answer_pending = true;
            }
        }
        break;
    case Server_Raw_Info::Type_Global_Sight:
        // The online coach gets neither body senses nor visual messages: his
        // global view of the cycle stands for both and starts his step.
        latest_body_info_time = info.time();
        latest_body_info_time_stamp = stamp;
        latest_sight_info_time = info.time();
        this_step_sight_info = true;
        break;
    case Server_Raw_Info::Type_Debug:
        have_debug_server = true;
        latest_debug_info_time = info.time();
        break;
    default:
        break;
    }

    View_Width width = view_width;
    View_Quality quality = view_quality;
    if (sight) {
        desired_view(stamp, &width, &quality);
    }

    *time_manager_internal_use = sight && probing_view();

    if (resend_view || width != view_width || quality != view_quality) {
        *adjust_command = Soccer_Command::Change_View(width, quality);
    }
}

bool Soccer_Manager::Time_Manager::take_body_sense_request() {
    const bool r = body_sense_wanted;
    body_sense_wanted = false;
    return r;
}

bool Soccer_Manager::Time_Manager::next_step_ready() const {
    if (latest_body_info_time == -1) {
        return false;
    }
    if (probing_view()) {
        return false;
    }
    if (true_view && have_debug_server && latest_debug_info_time == latest_body_info_time) {
        return true;
    }
    if (latest_sight_info_time == -1 || latest_sight_info_time != latest_body_info_time ||
        !this_step_sight_info ||
        (have_debug_server && latest_sight_info_time != latest_debug_info_time)) {
        return false;
    }
    return true;
}

void Soccer_Manager::Time_Manager::start_step_notify() {
    if (Debug_Stream::dbg) {
        Time_Stamp now;
        now.set_current_time();
        Debug_Stream::dbg << "thinking time = " << 100 - (now - latest_body_info_time_stamp).msec()
                          << std::endl;
    }
    stepped_time = latest_body_info_time;
    latest_body_info_time = -1;
    latest_sight_info_time = -1;
    latest_debug_info_time = -1;
    this_step_sight_info = false;
}

void Soccer_Manager::Time_Manager::change_view_notify(View_Width w, View_Quality q) {
    view_width = w;
    view_quality = q;
    body_senses_since_view_request = 0;
}

// -------------------------------------------------------------- Soccer_Manager

namespace {

Time_Stamp now_stamp() {
    Time_Stamp t;
    t.set_current_time();
    return t;
}

// Commands that take the body slot of a cycle; the world models are told of
// them whether or not the connection sent anything.
bool is_base_command(Soccer_Command::Command_Type t) {
    switch (t) {
    case Soccer_Command::Move_Command:
    case Soccer_Command::Dash_Command:
    case Soccer_Command::Kick_Command:
    case Soccer_Command::Turn_Command:
    case Soccer_Command::Catch_Ball_Command:
    case Soccer_Command::Wait_Command:
    case Soccer_Command::No_Command_Command:
    case Soccer_Command::Change_Player_Type_Command:
    case Soccer_Command::Bye_Command:
    case Soccer_Command::Illegal_Command:
        return true;
    default:
        return false;
    }
}

// Body commands that travel to the server; a wait, no command or illegal
// command never leaves the agent.
bool goes_out(Soccer_Command::Command_Type t) {
    return t != Soccer_Command::Wait_Command && t != Soccer_Command::No_Command_Command &&
           t != Soccer_Command::Illegal_Command;
}

} // namespace

Soccer_Manager::Soccer_Manager(const ref_count_ptr<SServer_Param>& p, SServer_Player_Connection* s,
                               bool true_view)
    : param(p), server_connection(s), main_field_recog(nullptr), debug_connection(nullptr),
      debug_view(new Client_Debug_View(p.get())), time_manager(true_view),
      have_target_teammate(false), target_teammate(-1), have_target_point(false),
      target_point(0.0, 0.0), have_message(false) {}

Soccer_Manager::~Soccer_Manager() {}

void Soccer_Manager::register_field_recog(Field_Recog_Abstract* fr, bool main_field_recog_flag) {
    field_recog_list.push_back(fr);
    if (main_field_recog_flag) {
        main_field_recog = fr;
    }
}

void Soccer_Manager::register_field_recog_interface(Field_Recog_Interface* f) {
    field_recog_interface_list.push_back(f);
}

void Soccer_Manager::register_debug_connection(Debug_Client_Connection* d) {
    debug_connection = d;
}

void Soccer_Manager::registration_pause() const {
    // Spreads the registrations of a team started all at once over 0-299 ms.
    const Time_Stamp now = now_stamp();
    Adjust_Sleep::usleep(static_cast<unsigned int>((now.usec() % 300) * 1000));
}

int Soccer_Manager::init_connection(const std::string& team_name, bool goalie, Game_Info* g_info,
                                    int major_version, int minor_version, int n_trial) {
    if (!goalie) {
        registration_pause();
    }
    return register_with_retries(
        [&](Game_Info* gi) {
            return server_connection->send_init(team_name, goalie, gi, major_version,
                                                minor_version);
        },
        g_info, n_trial);
}

int Soccer_Manager::reconnect_connection(const std::string& team_name, int player_number,
                                         Game_Info* g_info, int n_trial) {
    registration_pause();
    return register_with_retries(
        [&](Game_Info* gi) {
            return server_connection->send_reconnect(team_name, player_number, gi, true);
        },
        g_info, n_trial);
}

bool Soccer_Manager::request_global_view(int n_trial) {
    for (int i = 0; i < n_trial; ++i) {
        // The first request keeps the usual pause after the registration.
        server_connection->send_eye(true, i == 0);
        const Time_Stamp start = now_stamp();
        for (;;) {
            if (!server_connection->responsive()) {
                return false;
            }
            const long left = GLOBAL_VIEW_ANSWER_WAIT_USEC - (now_stamp() - start).usec();
            if (left <= 0) {
                break;
            }
            Server_Raw_Info info;
            if (!server_connection->recv_info(&info, left)) {
                continue;
            }
            dispatch(info, server_connection->arrival_time());
            static const std::string EYE_ON_ANSWER = "(ok eye on)";
            const std::string* text = info.raw_message().get();
            if (info.type() == Server_Raw_Info::Type_Global_Sight ||
                (info.type() == Server_Raw_Info::Type_OK && text != nullptr &&
                 text->compare(0, EYE_ON_ANSWER.size(), EYE_ON_ANSWER) == 0)) {
                return true;
            }
        }
    }
    return false;
}

void Soccer_Manager::update(bool block) {
    if (!server_connection->responsive()) {
        return;
    }
    Server_Raw_Info info;
    if (!server_connection->recv_info(&info, block)) {
        return;
    }
    dispatch(info, server_connection->arrival_time());
}

void Soccer_Manager::dispatch(const Server_Raw_Info& info, const Time_Stamp& stamp) {
    Soccer_Command adjust;
    bool internal = false;
    time_manager.register_info(info, stamp, &internal, &adjust);
    if (adjust.type() != Soccer_Command::No_Command_Command) {
        send_command(adjust, 0L);
    }
    if (time_manager.take_body_sense_request()) {
        send_command(Soccer_Command::Sense_Body(), 0L);
    }
    if (!internal) {
        register_info(info, stamp);
    }

    if (info.type() == Server_Raw_Info::Type_Server_Param && info.get_server_param_info()) {
        param->overwrite_server_param(*info.get_server_param_info());
    } else if (info.type() == Server_Raw_Info::Type_Player_Param && info.get_player_param_info()) {
        param->overwrite_player_param(*info.get_player_param_info());
    }
}

bool Soccer_Manager::next_step_ready() const {
    return time_manager.next_step_ready();
}

void Soccer_Manager::next_step() {
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << std::endl << std::endl;
    }
    send_debug();
    have_target_teammate = false;
    have_target_point = false;
    have_message = false;

    for (;;) {
        if (!server_connection->responsive()) {
            break;
        }
        if (time_manager.next_step_ready()) {
            time_manager.start_step_notify();
            break;
        }
        update(true);
    }

    for (Field_Recog_Abstract* fr : field_recog_list) {
        fr->update();
    }
    for (Field_Recog_Interface* f : field_recog_interface_list) {
        f->update();
    }

    if (debug_connection) {
        debug_view = ref_count_ptr<Client_Debug_View>(new Client_Debug_View(param.get()));
        if (main_field_recog) {
            debug_view->set_field_snapshot(main_field_recog->snapshot());
        }
    }
}

bool Soccer_Manager::game_over() const {
    if (!main_field_recog) {
        return false;
    }
    const ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> s =
        main_field_recog->snapshot();
    if (!s) {
        return false;
    }
    return s->game_state.game_over_flag;
}

bool Soccer_Manager::server_no_response() const {
    return !server_connection->responsive();
}

void Soccer_Manager::pin_view(View_Width w, View_Quality q) {
    time_manager.pin_view(w, q);
    send_command(Soccer_Command::Change_View(w, q), 0L);
}

void Soccer_Manager::set_target_teammate(int num) {
    have_target_teammate = true;
    target_teammate = num;
}

void Soccer_Manager::set_target_point(const D2_Vector& point) {
    have_target_point = true;
    target_point = point;
}

void Soccer_Manager::set_message(const std::string& mes) {
    have_message = true;
    message = mes;
}

void Soccer_Manager::notify_base_command(const Soccer_Command& command) {
    const Time_Stamp stamp = now_stamp();
    for (Field_Recog_Abstract* fr : field_recog_list) {
        fr->base_command_sent(command, stamp);
    }
}

void Soccer_Manager::notify_turn_neck(const Soccer_Command& command) {
    const Time_Stamp stamp = now_stamp();
    for (Field_Recog_Abstract* fr : field_recog_list) {
        fr->turn_neck_sent(command.turn_neck_direction(), stamp);
    }
}

int Soccer_Manager::send_command(const Soccer_Command& command, long interval_usec) {
    const int r = server_connection->send_command(command, interval_usec);
    const Soccer_Command::Command_Type t = command.type();
    if (is_base_command(t)) {
        notify_base_command(command);
    } else if (t == Soccer_Command::Turn_Neck_Command) {
        notify_turn_neck(command);
    } else if (t == Soccer_Command::Change_View_Command) {
        time_manager.change_view_notify(command.change_view_view_width(),
                                        command.change_view_view_quality());
    }
    return r;
}

int Soccer_Manager::send_composite_command(const Soccer_Composite_Command& composite_command,
                                           long interval_usec) {
    // The body command and the optional parts of the cycle go out in one
    // datagram, as the server reads them: fewer sends, and no part can
    // arrive in another cycle than the body command.
    const Soccer_Command& base = composite_command.base_command();
    const bool base_reported = is_base_command(base.type());
    const bool base_sendable = base_reported && goes_out(base.type());
    // An illegal body command takes the cycle's other parts with it.
    const bool legal = base.type() != Soccer_Command::Illegal_Command;
    const ref_count_ptr<Soccer_Command> neck = composite_command.turn_neck();
    const ref_count_ptr<Soccer_Command> view = composite_command.change_view();
    const ref_count_ptr<Soccer_Command> sense = composite_command.sense_body();
    const ref_count_ptr<Soccer_Command> say = composite_command.say();
    const Soccer_Command* commands[5];
    size_t n = 0;
    if (base_sendable) {
        commands[n++] = &base;
    }
    if (legal) {
        for (const ref_count_ptr<Soccer_Command>* part : {&neck, &view, &sense, &say}) {
            if (*part) {
                commands[n++] = part->get();
            }
        }
    }
    const int sent = n == 0 ? -1 : server_connection->send_commands(commands, n, interval_usec);

    if (base_reported) {
        notify_base_command(base);
    }
    if (legal) {
        if (neck) {
            notify_turn_neck(*neck);
        }
        if (view) {
            time_manager.change_view_notify(view->change_view_view_width(),
                                            view->change_view_view_quality());
        }
    }

    // Whatever arrived meanwhile is left to the next step's wait, which
    // follows at once and takes it the same way; a poll here found nothing
    // in nearly every cycle and cost a system call each time.
    return base_sendable ? sent : -1;
}

int Soccer_Manager::send_bye(long interval_usec) {
    return server_connection->send_bye(interval_usec);
}

int Soccer_Manager::send_raw_message(const std::string& str, long interval_usec) {
    return server_connection->send_with_interval(str, interval_usec);
}

long Soccer_Manager::wait_interval(bool default_wait) const {
    return default_wait ? server_connection->default_wait() : 0L;
}

int Soccer_Manager::send_command(const Soccer_Command& command, bool default_wait) {
    return server_connection->send_command(command, default_wait);
}

int Soccer_Manager::send_composite_command(const Soccer_Composite_Command& composite_command,
                                           bool default_wait) {
    return send_composite_command(composite_command, wait_interval(default_wait));
}

int Soccer_Manager::send_bye(bool default_wait) {
    return server_connection->send_bye(default_wait);
}

int Soccer_Manager::send_raw_message(const std::string& str, bool default_wait) {
    return send_raw_message(str, wait_interval(default_wait));
}

void Soccer_Manager::register_info(const Server_Raw_Info& info, const Time_Stamp& stamp) {
    for (Field_Recog_Abstract* fr : field_recog_list) {
        fr->register_info(info, stamp);
    }
}

void Soccer_Manager::send_debug() {
    if (!debug_connection) {
        return;
    }
    if (have_target_teammate) {
        debug_view->set_target_teammate(target_teammate);
    }
    if (have_target_point) {
        debug_view->set_target_point(target_point);
    }
    if (have_message) {
        debug_view->set_message(message);
    }
    std::string s;
    if (debug_view->encode(&s)) {
        debug_connection->send(s);
    }
}

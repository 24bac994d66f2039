/*
 * Talks to the soccer simulation server for one client: it registers, sends command texts over a
 * UDP channel and turns received text into Server_Raw_Info records. SServer_Message_Translator
 * builds and parses the texts, while this class supplies the timing and the identity. Registration
 * comes first, because send_init or send_reconnect stores the team name, side and player number
 * that parse_received later hands to the parser. Commands other than init pass through
 * send_with_interval, which spaces them by the shared send_time.
 */
#include "sserver_player_connection.h"

#include <iostream>

#include "adjust_sleep.h"
#include "sserver_message_translator.h"

// Until a registration is answered, our_side is Unknown and self_player_number is -1, so messages
// parsed before then are read without a known side. A default_wait_time of -1 means that
// wait_time() derives the wait from the server parameters.
SServer_Player_Connection::SServer_Player_Connection(const SServer_Param& param,
                                                     const std::string& host, int port,
                                                     long max_response, long default_wait_time,
                                                     Parse_Policy parse_policy)
    : Communication_Cannel<UDP_Connection>(host, port, true,
                                           SServer_Param::SSERVER_MAX_MESSAGE_LENGTH, max_response),
      param(param), our_side(S_Side_LR::Unknown), self_player_number(-1),
      default_wait_time(default_wait_time), parse_policy(parse_policy) {
    // Gives send_with_interval a valid starting point: the first paced command measures its gap
    // from construction.
    send_time.set_current_time();
}

int SServer_Player_Connection::fd() const {
    return con.fd();
}

// The result is in microseconds, as send_with_interval expects. Only -1 selects the derived value;
// a configured 0 is returned as it is and so switches the pacing off.
long SServer_Player_Connection::wait_time() const {
    if (default_wait_time != -1) {
        return default_wait_time;
    }
    // The factor 1000 takes the step from milliseconds to microseconds, so a step of 100 gives
    // 100000 times DEFAULT_WAIT_TIME_STEP. The cast drops any fraction of a microsecond.
    return static_cast<long>(param.SIMULATOR_STEP() * 1000 * DEFAULT_WAIT_TIME_STEP);
}

long SServer_Player_Connection::default_wait() const {
    return wait_time();
}

// Keeps at least usec microseconds between the end of the previous paced send and this one,
// blocking the caller for whatever remains. With usec 20000 and 5000 already elapsed it sleeps
// 15000; with 25000 elapsed it sends at once. A usec of 0 skips the clock check altogether.
int SServer_Player_Connection::send_with_interval(const std::string& mes, long usec) {
    if (usec != 0) {
        Time_Stamp now;
        now.set_current_time();
        long elapsed = (now - send_time).usec();
        if (elapsed < usec) {
            Adjust_Sleep::usleep(static_cast<unsigned int>(usec - elapsed));
        }
    }
    int n = send(mes);
    // Taken after the send, and also when the send failed, so a retry is paced like any other
    // command.
    send_time.set_current_time();
    // A short count is reported as -1 too, so callers see either the full length or a failure.
    return n == static_cast<int>(mes.size()) ? n : -1;
}

// Waits for the server's answer to init or reconnect and stores the identity it yields. It reads
// con directly instead of using recv_info, because parse_message needs the side that is only being
// learnt here. The loop ends with the first non-empty message or when the server stops being
// responsive; in the second case the stored identity is unchanged.
int SServer_Player_Connection::await_registration(int send_result, const std::string& name,
                                                  Game_Info* g_info, bool reconnect,
                                                  int player_number) {
    for (;;) {
        ref_count_ptr<std::string> answer;
        con.recv(&answer, true, true);
        if (!answer->empty()) {
            // The parsers report no failure: an answer that does not match leaves the number at
            // -1. The return value is then still send_result, so a caller has to look at the
            // player number to know whether it was accepted.
            Game_Info result;
            if (reconnect) {
                SServer_Message_Translator::parse_reconnect_message(&result, answer, player_number);
            } else {
                SServer_Message_Translator::parse_init_message(&result, answer);
            }
            team_name = name;
            our_side = result.our_side;
            self_player_number = result.self_player_number;
            // g_info is optional; the members above are set either way.
            if (g_info != nullptr) {
                *g_info = result;
            }
            return send_result;
        }
        // Reached only after an empty read, so an answer that has arrived is used before
        // responsiveness is judged.
        if (!responsive()) {
            return -1;
        }
    }
}

int SServer_Player_Connection::send_init(const std::string& name, bool goalie, Game_Info* g_info,
                                         int major_version, int minor_version) {
    int n =
        send(SServer_Message_Translator::init_command(name, goalie, major_version, minor_version));
    // The -1 is a placeholder, since the player number is used only for a reconnect.
    return await_registration(n, name, g_info, false, -1);
}

int SServer_Player_Connection::send_init(const std::string& name, bool goalie, Game_Info* g_info) {
    return send_init(name, goalie, g_info, SSERVER_DEFAULT_MAJOR_VERSION,
                     SSERVER_DEFAULT_MINOR_VERSION);
}

// Only the sending is paced by usec; the wait for the answer that follows is bounded by
// responsive(). The known player number goes to the parser along with the answer.
int SServer_Player_Connection::send_reconnect(const std::string& name, int player_number,
                                              Game_Info* g_info, long usec) {
    int n = send_with_interval(SServer_Message_Translator::reconnect_command(name, player_number),
                               usec);
    return await_registration(n, name, g_info, true, player_number);
}

int SServer_Player_Connection::send_bye(long usec) {
    return send_with_interval(SServer_Message_Translator::bye_command(), usec);
}

int SServer_Player_Connection::send_move(double x, double y, long usec) {
    return send_with_interval(SServer_Message_Translator::move_command(x, y), usec);
}

int SServer_Player_Connection::send_dash(double power, long usec) {
    return send_with_interval(SServer_Message_Translator::dash_command(power), usec);
}

int SServer_Player_Connection::send_kick(double power, const Angle& direction, long usec) {
    return send_with_interval(SServer_Message_Translator::kick_command(power, direction), usec);
}

int SServer_Player_Connection::send_turn(const Angle& moment, long usec) {
    return send_with_interval(SServer_Message_Translator::turn_command(moment), usec);
}

int SServer_Player_Connection::send_catch(const Angle& direction, long usec) {
    return send_with_interval(SServer_Message_Translator::catch_command(direction), usec);
}

int SServer_Player_Connection::send_change_player_type(int player_number, int player_type,
                                                       long usec) {
    return send_with_interval(
        SServer_Message_Translator::change_player_type_command(player_number, player_type), usec);
}

int SServer_Player_Connection::send_say(const std::string& message, long usec) {
    return send_with_interval(SServer_Message_Translator::say_command(message), usec);
}

int SServer_Player_Connection::send_change_view(View_Width width, View_Quality quality, long usec) {
    return send_with_interval(SServer_Message_Translator::change_view_command(width, quality),
                              usec);
}

int SServer_Player_Connection::send_sense_body(long usec) {
    return send_with_interval(SServer_Message_Translator::sense_body_command(), usec);
}

int SServer_Player_Connection::send_eye(bool on, long usec) {
    return send_with_interval(SServer_Message_Translator::eye_command(on), usec);
}

int SServer_Player_Connection::send_turn_neck(const Angle& direction, long usec) {
    return send_with_interval(SServer_Message_Translator::turn_neck_command(direction), usec);
}

// Maps a command to its text without sending it, so that send_command and send_commands share one
// mapping. Each case reads only the accessors that belong to its own type; a new command type
// needs a case here before either of them can send it.
std::string SServer_Player_Connection::command_text(const Soccer_Command& command) {
    using T = SServer_Message_Translator;
    switch (command.type()) {
    case Soccer_Command::Move_Command:
        return T::move_command(command.move_x(), command.move_y());
    case Soccer_Command::Dash_Command:
        return T::dash_command(command.dash_power());
    case Soccer_Command::Kick_Command:
        return T::kick_command(command.kick_power(), command.kick_direction());
    case Soccer_Command::Turn_Command:
        return T::turn_command(command.turn_moment());
    case Soccer_Command::Catch_Ball_Command:
        return T::catch_command(command.catch_direction());
    case Soccer_Command::Turn_Neck_Command:
        return T::turn_neck_command(command.turn_neck_direction());
    case Soccer_Command::Change_View_Command:
        return T::change_view_command(command.change_view_view_width(),
                                      command.change_view_view_quality());
    case Soccer_Command::Sense_Body_Command:
        return T::sense_body_command();
    case Soccer_Command::Say_Command:
        return T::say_command(command.say_message());
    case Soccer_Command::Change_Player_Type_Command:
        return T::change_player_type_command(command.change_player_type_player_number(),
                                             command.change_player_type_player_type());
    case Soccer_Command::Bye_Command:
        return T::bye_command();
    default:
        // The empty string means "no text for this type", and both callers test for it.
        return std::string();
    }
}

int SServer_Player_Connection::send_command(const Soccer_Command& command, long usec) {
    const std::string text = command_text(command);
    if (text.empty()) {
        // Nothing is sent here, so there is no sleep and send_time keeps its value.
        return -1;
    }
    return send_with_interval(text, usec);
}

// Joins the commands in array order into one datagram, so the interval is waited once for the
// whole batch. Every one of the n pointers must be non-null. The result counts the joined bytes:
// stripped texts of 10 and 12 bytes return 22.
int SServer_Player_Connection::send_commands(const Soccer_Command* const* commands, size_t n,
                                             long usec) {
    std::string datagram;
    for (size_t i = 0; i < n; ++i) {
        std::string text = command_text(*commands[i]);
        // A command sent alone may end in a line feed; inside a datagram of
        // several the commands follow each other directly.
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        // A command without a text adds nothing, and the others still go out.
        datagram += text;
    }
    // True for n equal to 0 as well as for a batch in which no command has a text.
    if (datagram.empty()) {
        return -1;
    }
    return send_with_interval(datagram, usec);
}

// The overloads from here on take a flag in place of a time, and interval() turns it into
// microseconds. It has to yield a long, as a bool would select the same overload again. Callers
// must mind the type too: an int such as 0 converts equally well to long and bool, which makes the
// call ambiguous, so write 0L or false.
int SServer_Player_Connection::send_reconnect(const std::string& name, int player_number,
                                              Game_Info* g_info, bool default_wait_flag) {
    return send_reconnect(name, player_number, g_info, interval(default_wait_flag));
}

int SServer_Player_Connection::send_bye(bool default_wait_flag) {
    return send_bye(interval(default_wait_flag));
}

int SServer_Player_Connection::send_move(double x, double y, bool default_wait_flag) {
    return send_move(x, y, interval(default_wait_flag));
}

int SServer_Player_Connection::send_dash(double power, bool default_wait_flag) {
    return send_dash(power, interval(default_wait_flag));
}

int SServer_Player_Connection::send_kick(double power, const Angle& direction,
                                         bool default_wait_flag) {
    return send_kick(power, direction, interval(default_wait_flag));
}

int SServer_Player_Connection::send_turn(const Angle& moment, bool default_wait_flag) {
    return send_turn(moment, interval(default_wait_flag));
}

int SServer_Player_Connection::send_catch(const Angle& direction, bool default_wait_flag) {
    return send_catch(direction, interval(default_wait_flag));
}

int SServer_Player_Connection::send_change_player_type(int player_number, int player_type,
                                                       bool default_wait_flag) {
    return send_change_player_type(player_number, player_type, interval(default_wait_flag));
}

int SServer_Player_Connection::send_say(const std::string& message, bool default_wait_flag) {
    return send_say(message, interval(default_wait_flag));
}

int SServer_Player_Connection::send_change_view(View_Width width, View_Quality quality,
                                                bool default_wait_flag) {
    return send_change_view(width, quality, interval(default_wait_flag));
}

int SServer_Player_Connection::send_sense_body(bool default_wait_flag) {
    return send_sense_body(interval(default_wait_flag));
}

int SServer_Player_Connection::send_eye(bool on, bool default_wait_flag) {
    return send_eye(on, interval(default_wait_flag));
}

int SServer_Player_Connection::send_turn_neck(const Angle& direction, bool default_wait_flag) {
    return send_turn_neck(direction, interval(default_wait_flag));
}

int SServer_Player_Connection::send_command(const Soccer_Command& command, bool default_wait_flag) {
    return send_command(command, interval(default_wait_flag));
}

// Uses the identity stored at registration, and Fast_Parse selects the parser's danger_parse mode.
// A message of unknown format is only reported on std::cerr; info stays filled for the caller to
// inspect.
void SServer_Player_Connection::parse_received(Server_Raw_Info* info,
                                               const ref_count_ptr<std::string>& text) {
    SServer_Message_Translator::parse_message(info, text, our_side, team_name, self_player_number,
                                              parse_policy == Fast_Parse);
    if (info->type() == Server_Raw_Info::Type_Unknown) {
        std::cerr << "Unknown format: [" << *info->raw_message() << "]" << std::endl;
    }
}

// The result comes from the parsed record, not from the channel's recv: the text is parsed
// whatever that call returned, and false means that info holds no information.
bool SServer_Player_Connection::recv_info(Server_Raw_Info* info, bool block) {
    ref_count_ptr<std::string> text;
    Communication_Cannel<UDP_Connection>::recv(&text, block);
    parse_received(info, text);
    return !info->no_info();
}

// Differs from the overload above only in passing a time to the channel's recv. The argument must
// be a long, since a bool selects the blocking flag instead.
bool SServer_Player_Connection::recv_info(Server_Raw_Info* info, long usec) {
    ref_count_ptr<std::string> text;
    Communication_Cannel<UDP_Connection>::recv(&text, usec);
    parse_received(info, text);
    return !info->no_info();
}

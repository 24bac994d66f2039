// The agent's connection to the simulation server.
#pragma once

#include <string>
#include <vector>

#include "angle.h"
#include "communication_cannel.h"
#include "game_info.h"
#include "s_basic.h"
#include "server_raw_info.h"
#include "soccer_command.h"
#include "sserver_param.h"
#include "time_stamp.h"

// The UDP channel to the simulation server: registration, command texts
// with optional pacing, and parsing of every received message.
class SServer_Player_Connection : public Communication_Cannel<UDP_Connection> {
public:
    // Which visual scanner parses "(see ...)" messages.
    enum Parse_Policy { Strict_Parse = 0, Fast_Parse = 1 };

    static constexpr int SSERVER_DEFAULT_MAJOR_VERSION = 7;
    static constexpr int SSERVER_DEFAULT_MINOR_VERSION = 0;
    static constexpr double DEFAULT_WAIT_TIME_STEP = 1.1;

    SServer_Player_Connection(const SServer_Param& param, const std::string& host, int port,
                              long max_response, long default_wait_time, Parse_Policy parse_policy);

    virtual int fd() const;
    virtual long default_wait() const;
    virtual int send_with_interval(const std::string& mes, long usec);
    virtual int send_init(const std::string& team_name, bool goalie, Game_Info* g_info,
                          int major_version, int minor_version);
    virtual int send_init(const std::string& team_name, bool goalie, Game_Info* g_info);

    virtual int send_reconnect(const std::string& team_name, int player_number, Game_Info* g_info,
                               long usec);
    virtual int send_bye(long usec);
    virtual int send_move(double x, double y, long usec);
    virtual int send_dash(double power, long usec);
    virtual int send_kick(double power, const Angle& direction, long usec);
    virtual int send_turn(const Angle& moment, long usec);
    virtual int send_catch(const Angle& direction, long usec);
    virtual int send_change_player_type(int player_number, int player_type, long usec);
    virtual int send_say(const std::string& message, long usec);
    virtual int send_change_view(View_Width width, View_Quality quality, long usec);
    virtual int send_sense_body(long usec);
    virtual int send_eye(bool on, long usec);
    virtual int send_turn_neck(const Angle& direction, long usec);
    virtual int send_command(const Soccer_Command& command, long usec);
    // Several commands of one cycle in one datagram, written one after the
    // other as the server reads them ("(dash 80)(turn_neck 30)"); -1 when
    // none of them is ever sent or the datagram did not go out.
    virtual int send_commands(const Soccer_Command* const* commands, size_t n, long usec);

    // The text a command travels as, or an empty text for the commands that
    // are never sent (wait, no command, illegal).
    static std::string command_text(const Soccer_Command& command);

    virtual int send_reconnect(const std::string& team_name, int player_number, Game_Info* g_info,
                               bool default_wait_flag);
    virtual int send_bye(bool default_wait_flag);
    virtual int send_move(double x, double y, bool default_wait_flag);
    virtual int send_dash(double power, bool default_wait_flag);
    virtual int send_kick(double power, const Angle& direction, bool default_wait_flag);
    virtual int send_turn(const Angle& moment, bool default_wait_flag);
    virtual int send_catch(const Angle& direction, bool default_wait_flag);
    virtual int send_change_player_type(int player_number, int player_type, bool default_wait_flag);
    virtual int send_say(const std::string& message, bool default_wait_flag);
    virtual int send_change_view(View_Width width, View_Quality quality, bool default_wait_flag);
    virtual int send_sense_body(bool default_wait_flag);
    virtual int send_eye(bool on, bool default_wait_flag);
    virtual int send_turn_neck(const Angle& direction, bool default_wait_flag);
    virtual int send_command(const Soccer_Command& command, bool default_wait_flag);

    virtual bool recv_info(Server_Raw_Info* info, bool block);
    virtual bool recv_info(Server_Raw_Info* info, long usec);

    // Datagrams dropped because they did not come from the server.
    unsigned long n_dropped() const { return con.n_dropped(); }
    // When the message the latest receive returned arrived.
    virtual Time_Stamp arrival_time() const { return con.last_arrival(); }

protected:
    const SServer_Param& param;
    std::string team_name;
    S_Side_LR our_side;
    int self_player_number;
    long default_wait_time;
    Parse_Policy parse_policy;
    Time_Stamp send_time;

private:
    long wait_time() const;
    long interval(bool default_wait_flag) const { return default_wait_flag ? wait_time() : 0; }
    // Waits for the answer to a registration request and reads it.
    int await_registration(int send_result, const std::string& name, Game_Info* g_info,
                           bool reconnect, int player_number);
    void parse_received(Server_Raw_Info* info, const ref_count_ptr<std::string>& text);
};

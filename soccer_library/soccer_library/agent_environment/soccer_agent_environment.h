// The agent's environment: builds every long-lived component and runs the
// main loop.
#pragma once

#include <list>
#include <set>

#include "debug_client_connection.h"
#include "field_recog.h"
#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "soccer_action.h"
#include "soccer_composite_command.h"
#include "soccer_manager.h"
#include "soccer_option_analyser.h"
#include "sserver_param.h"
#include "sserver_player_connection.h"

// Owns the server parameters, the player connection, the cycle manager, the
// optional debug connection, the world model and its query interface, and
// runs one decision step per turn of the main loop until the game is over or
// the server has fallen silent.
class Soccer_Agent_Environment {
public:
    explicit Soccer_Agent_Environment(const Soccer_Option_Analyser& opt);
    Soccer_Agent_Environment(const Soccer_Agent_Environment&) = delete;
    Soccer_Agent_Environment& operator=(const Soccer_Agent_Environment&) = delete;

    virtual bool valid() const;
    virtual std::list<int> fd_list() const;
    virtual bool next_step_ready() const;
    virtual void update(bool block);
    virtual void next_step();
    virtual int send_composite_command(const Soccer_Composite_Command& command);
    virtual ~Soccer_Agent_Environment();
    virtual Field_Recog_Interface& field_recog_interface() const;
    virtual void set_action(const ref_count_ptr<Soccer_Action>& act);
    // Keeps the view at this width and quality instead of steering it by the
    // arrival times of the server's messages (scenes run faster than real
    // time, where those times mean nothing).  Not a command-line option.
    virtual void pin_view(View_Width w, View_Quality q);
    // The dash powers the server executes, for servers whose range differs
    // from today's [0, 100] (older ones execute backward dashes); no
    // parameter message announces it.  Not a command-line option.
    virtual void set_dash_power_range(double min_dash_power, double max_dash_power);
    virtual void run();

    // Installed for SIGHUP, SIGINT and SIGQUIT: says "(bye)" on every player
    // connection of the process and ends it with status 0.
    static void signal_handler(int);

private:
    mutable bool valid_flag;
    ref_count_ptr<SServer_Param> param;
    ref_count_ptr<SServer_Player_Connection> server;
    ref_count_ptr<Soccer_Manager> manager;
    ref_count_ptr<Debug_Client_Connection> debug;
    ref_count_ptr<Field_Recog> field_recog;
    ref_count_ptr<Field_Recog_Interface> field;
    ref_count_ptr<Soccer_Action> action;

    static Field_Recog_Interface dummy_field_recog;
    static std::set<ref_count_ptr<SServer_Player_Connection>> server_set;

    void construct(const Soccer_Option_Analyser& opt);
    void register_with_server(const Soccer_Option_Analyser& opt, Game_Info* gi);
};

// Translation between the simulation server's text messages and records.
#pragma once

#include <cstddef>
#include <string>

#include "angle.h"
#include "game_info.h"
#include "lisp_lex.h"
#include "ref_count_ptr.h"
#include "s_basic.h"
#include "server_raw_info.h"

// Static operations that parse server messages into Server_Raw_Info records
// and build the text of the agent's commands.
class SServer_Message_Translator {
public:
    // The longest message text; sizes the word buffers of the parsers.
    static const size_t SSERVER_MAX_MESSAGE_LENGTH;

    // Fills `info` from one message.  The text ends at its first NUL byte.
    static void parse_message(Server_Raw_Info* info, const ref_count_ptr<const std::string>& mes,
                              S_Side_LR our_side, const std::string& team_name,
                              int self_player_number, bool danger_parse);

    // The play mode a referee word names, relative to our_side; Unknown for
    // a word that is no play mode.
    static Play_Mode string_to_play_mode(const std::string& mode, S_Side_LR our_side);
    // What one referee word (a play mode or a decision without a number)
    // means for play, relative to our_side: its judgement, the side it
    // names and the mode it starts (see Server_Raw_Whistle_Info).  False for
    // a word the table does not hold, or a word with a side while our_side
    // is unknown.
    static bool referee_word(const std::string& word, S_Side_LR our_side,
                             Server_Raw_Whistle_Info* w);

    static bool str_to_real(double* num, const std::string& str);
    static bool str_to_int(int* num, const std::string& str);
    static bool str_to_long(long* num, const std::string& str);

    // Registration answers (they never fail; a mismatch leaves number -1).
    static void parse_init_message(Game_Info* g_info, const ref_count_ptr<const std::string>& mes);
    static void parse_reconnect_message(Game_Info* g_info,
                                        const ref_count_ptr<const std::string>& mes,
                                        int player_number);

    // Command texts.
    static std::string init_command(const std::string& team_name, bool goalie, int major_version,
                                    int minor_version);
    static std::string reconnect_command(const std::string& team_name, int player_number);
    static std::string bye_command();
    static std::string move_command(double x, double y);
    static std::string dash_command(double power);
    static std::string kick_command(double power, const Angle& direction);
    static std::string turn_command(const Angle& moment);
    static std::string catch_command(const Angle& direction);
    static std::string change_player_type_command(int player_number, int player_type);
    static std::string say_command(const std::string& message);
    static std::string change_view_command(View_Width width, View_Quality quality);
    static std::string sense_body_command();
    // The online coach's request for the global view of every cycle.
    static std::string eye_command(bool on);
    static std::string turn_neck_command(const Angle& direction);

protected:
    static bool server_str_to_dir(Angle* dir, const std::string& str);
    static S_Side lr_to_side(char l_or_r, S_Side_LR our_side);
    static S_Side lr_to_side(const std::string& l_or_r, S_Side_LR our_side);

    static bool analyze_sight_info_brief(Server_Raw_Info* info, const std::string& mes,
                                         S_Side_LR our_side, const std::string& team_name);
    static bool analyze_sight_info_danger(Server_Raw_Info* info, const std::string& mes,
                                          S_Side_LR our_side, const std::string& team_name);
    // Fills the relative data of one seen object from its n numbers.
    static bool analyze_sight_info_brief_get_relative(Raw_SObject_Locational_Info* rel,
                                                      const double* num, int n);
    // Classifies one seen object by its k name tokens and stores it.
    static bool analyze_sight_info_brief_get_obj_info(Server_Raw_Sight_Info* sight,
                                                      char* const* tokens, int k,
                                                      const Raw_SObject_Locational_Info& rel,
                                                      S_Side_LR our_side,
                                                      const std::string& team_name);
    static bool analyze_audio_info_brief(Server_Raw_Info* info, const std::string& mes,
                                         S_Side_LR our_side);
    static bool analyze_body_info_brief(Server_Raw_Info* info, const std::string& mes);
    static bool analyze_error_info(Server_Raw_Info* info, const Lisp_Lexical_Object& mes);
    static bool analyze_debug_info(Server_Raw_Info* info, const std::string& mes,
                                   S_Side_LR our_side, int self_player_number);
    static bool analyze_server_param_info_brief(Server_Raw_Info* info, const std::string& mes);
    static bool analyze_player_param_info_brief(Server_Raw_Info* info, const std::string& mes);
    static bool analyze_player_type_info_brief(Server_Raw_Info* info, const std::string& mes);
    static bool analyze_change_player_type_info(Server_Raw_Info* info, const std::string& mes);
    static bool analyze_global_sight_time(Server_Raw_Info* info, const std::string& mes);
};

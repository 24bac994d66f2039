// The parameter messages in the named form that monitors receive and the
// game log begins with:
//
//   (server_param (NAME VALUE)(NAME VALUE)...)
//   (player_param (NAME VALUE)...)
//   (player_type (id N)(NAME VALUE)...)   one per type
//
// Names in the public server's order (alphabetical), every value the
// simulator has taken from its configuration; settings it does not have are
// announced with the public server's defaults.
#pragma once

#include "core/sim_config.h"

#include <string>
#include <vector>

std::string sim_named_server_param(const Sim_Config& config);
std::string sim_named_player_param(const Sim_Config& config);
std::string sim_named_player_type(const Sim_Config& config, int id);
// All of them in sending order: server_param, player_param, player_type 0..
std::vector<std::string> sim_named_parameter_messages(const Sim_Config& config);
